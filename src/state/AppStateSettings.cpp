/*
 * Stores the state's settings in two places: one JSON record in the database, and a few values in
 * `defaults`, each under its own key. `visitSettings` and `visitDefaults` pair every key with its
 * property, and both loading and saving walk them, so that a key is read and written from the same
 * line. Loading has to come first, since the two persist methods do nothing until their group's
 * loaded flag is set.
 */
#include "model/JsonFields.h"
#include "state/AppState.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar {

// Only the check in `loadSettings` passes two different visitors. The other callers treat both
// groups alike.
void AppState::visitSettings(auto required, auto optional)
{
    required("appearance", appearance);
    required("accent", accent);
    required("glow", glow);
    required("density", density);
    required("editorMode", editorMode);
    required("skin", skin);
    required("selectedNoteID", selectedNoteID);
    required("language", language);
    optional("splitCompanion", splitCompanion);
    optional("cheatSheetVisible", cheatSheetVisible);
    optional("editorSplitFraction", editorSplitFraction);
    optional("cheatSplitFraction", cheatSplitFraction);
    optional("showEditorStatus", showEditorStatus);
    optional("navCollapsed", navCollapsed);
    optional("noteListCollapsed", noteListCollapsed);
    optional("sidebarWidth", sidebarWidth);
    optional("noteListWidth", noteListWidth);
    optional("profileFirstName", profileFirstName);
    optional("profileLastName", profileLastName);
    optional("bossStyle", bossStyle);
}

void AppState::visitDefaults(auto visit)
{
    visit("penvar.editorFontSize", editorFontSize);
    visit("penvar.previewFontSize", previewFontSize);
    visit("penvar.previewAppearance", previewAppearance);
    visit("penvar.confirmDeleteNote", confirmDeleteNote);
    visit("penvar.confirmDeleteNotebook", confirmDeleteNotebook);
}

/// A record that does not decode is ignored as a whole, and so is left for the next write to replace.
AppState::SettingsRead AppState::loadSettings()
{
    lastSavedPath = db.meta(MetaKey::lastDocumentPath);
    const Lookup<QString> text = db.meta(MetaKey::settings);
    const QJsonObject record = QJsonDocument::fromJson(text.value_or(QString()).toUtf8()).object();

    // The first pass decodes into copies, so no property changes before the whole record has
    // proved valid.
    JsonReader check{record};
    visitSettings(
        [&](const char* key, const auto& property) {
            auto value = property.peek();
            check.required(key, value);
        },
        [&](const char* key, const auto& property) {
            auto value = property.peek();
            check.optional(key, value);
        });
    if (check.valid) {
        // Presence was settled by the check, so every key may be read as optional here. The copy
        // starts from the property's present value, and what the reader leaves alone is assigned
        // back unchanged.
        const auto apply = [&](const char* key, auto& property) {
            auto value = property.peek();
            JsonReader{record}.optional(key, value);
            property = value;
        };
        visitSettings(apply, apply);
    }
    // Runs for a rejected record too, so that the effective language matches the property in
    // either case.
    LocState::effective = LocState::resolve(language.peek());
    if (text.failed)
        return SettingsRead::failed;
    return text && check.valid ? SettingsRead::applied : SettingsRead::keptInitial;
}

void AppState::persistSettings()
{
    // Before loading, the properties hold their initial values, and a write would replace the
    // stored record with them.
    if (!m_settingsLoaded)
        return;
    JsonWriter writer;
    const auto write = [&](const char* key, const auto& property) { writer.required(key, property.peek()); };
    visitSettings(write, write);
    // Not worth an alert: the next write carries every setting again.
    std::ignore = db.setMeta(MetaKey::settings, QJsonDocument(writer.json).toJson(QJsonDocument::Compact));
}

// Unlike the settings record, each key has a reader of its own: one bad value leaves its property
// as it is, and the others still load.
void AppState::loadDefaults()
{
    visitDefaults([&](const char* key, auto& property) {
        auto value = property.peek();
        JsonReader reader{{{key, defaults.value(key)}}};
        reader.required(key, value);
        if (reader.valid)
            property = value;
    });
    // Set before the call below, which would otherwise return without writing.
    m_defaultsLoaded = true;
    persistDefaults();
}

void AppState::persistDefaults()
{
    if (!m_defaultsLoaded)
        return;
    JsonWriter writer;
    visitDefaults([&](const char* key, const auto& property) { writer.required(key, property.peek()); });
    defaults.set(writer.json);
}

void AppState::languageAssigned()
{
    constexpr auto key = "AppleLanguages";
    LocState::effective = LocState::resolve(language.peek());
    // macOS reads this key as a list of languages by preference, hence the array of one. Without
    // it the system's own list applies again.
    if (language.peek() == AppLanguage::system)
        defaults.remove(key);
    else
        defaults.set({{key, QJsonArray{rawValue(language.peek())}}});
    persistSettings();
}

} // namespace penvar
