/*
 * Turns the application's state into rows that are ready to draw, with texts and colours already
 * chosen, so the regions need not know the state itself. The builders keep nothing between calls:
 * word and tag counts walk through all notes each time. The two clock texts depend on nothing but
 * the time they are given.
 */
#include "screens/decoy/ConsoleReadouts.h"

#include "platform/Dates.h"
#include "platform/Text.h"
#include "screens/decoy/ConsolePalette.h"
#include "state/AppState.h"

namespace penvar::ConsoleReadouts {

namespace {

qsizetype countWords(QStringView text)
{
    qsizetype words = 0;
    // Starting inside a gap makes a word at the very beginning count.
    bool inGap = true;
    char16_t previous = 0;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // Without branches, which the ends of words would have guessed wrong millions of times.
        const bool isGap = (unit == ' ') | (unit == '\t') | ((unit == '\n') & (previous != '\r'));
        // Adds 1 only where a gap ends, so a run of spaces counts once: "ab  c" gives 2, and an
        // empty text gives 0. "a\nb" gives 2 as well, but "a\r\nb" gives 1.
        words += inGap & !isGap;
        inGap = isGap;
        previous = unit;
    }
    return words;
}

// Without a vault the row reads AUS in orange, with a locked one GESPERRT in rose, and with an
// unlocked one AKTIV in blue.
ReadoutRow encryptionRow(const AppState& state)
{
    const bool hasVault = state.e2eeState() != E2EEState::notSetUp;
    const bool unlocked = state.e2eeUnlocked();
    const QString withVault = unlocked ? "AKTIV" : "GESPERRT";
    const QColor withoutKey = hasVault ? LC::rose : LC::orange;
    return {"5802", "90", "E2EE", hasVault ? withVault : "AUS", unlocked ? LC::blue : withoutKey};
}

ReadoutRow storageRow(const AppState& state)
{
    constexpr double megabyte = 1 << 20;
    constexpr double nearlyFull = 0.85;
    // This is the row for a missing limit. The branches below replace only what differs, so BEREIT
    // stays orange.
    ReadoutRow row{"2260", "34", "R2 · SPEICHER", "AUS", LC::orange};
    const double used = state.cloudUsed() / megabyte;
    const double limit = state.cloudLimit() / megabyte;
    // The check also guards the division below. With 9 of 10 MB used, the row reads "9.0/10 MB" in
    // red, since 0.9 is above 0.85.
    if (limit > 0) {
        row.value = QString::asprintf("%.1f/%.0f MB", used, limit);
        row.color = used / limit > nearlyFull ? LC::red : LC::blue;
    } else if (state.cloudEmail() && state.e2eeUnlocked()) {
        row.value = "BEREIT";
    }
    return row;
}

QString syncWord(const DAVSyncStatus& status)
{
    using enum DAVSyncStatus::State;
    switch (status.state) {
    case idle: return "—";
    case syncing: return "SYNC…";
    case ok: return "OK";
    case failed: return "FEHLER";
    }
    // The switch has no default, so a new state needs its own case; reaching this point is
    // undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

qsizetype wordsN(const NoteCache& notes)
{
    qsizetype words = 0;
    for (const Note& note : notes.all())
        words += countWords(note.body);
    return words;
}

qsizetype tagsN(const NoteCache& notes)
{
    // Tags are compared in normalized form, so spellings that normalize to the same text count
    // once.
    QSet<QString> tags;
    for (const Note& note : notes.all()) {
        for (const QString& tag : note.tags)
            tags << Text::normalized(tag);
    }
    return tags.size();
}

QList<CounterRow> counters(const AppState& state)
{
    return {
        {state.notes.size(), "0", "NOTIZEN", "07-062", true},
        {state.notebooks().size(), "90", "NOTIZBÜCHER", "06-909"},
        {wordsN(state.notes), "80", "WÖRTER", "04-583"},
        {state.events().size() + state.calEvents().size(), "56", "TERMINE", "08-063", true},
        {tagsN(state.notes), "5", "TAGS", "02-093"},
    };
}

QList<ReadoutRow> subsysteme(const AppState& state)
{
    const bool signedIn = state.cloudEmail().has_value();
    return {
        {"7200", "0", "CLOUD", signedIn ? "ONLINE" : "LOKAL", signedIn ? LC::blue : LC::rose},
        encryptionRow(state),
        {"4410", "12", "D1 · DATENBANK", signedIn ? "ONLINE" : "OFFLINE", signedIn ? LC::blue : LC::red},
        storageRow(state),
        {"90", "0", "SYNC", syncWord(state.cloudStatus()), LC::blue},
        {"3069", "80", "OFFENE AUFGABEN", QString::number(state.openTodosCount()), LC::orange},
        {"630", "56", "PLANER", QString::number(state.events().size()), LC::text},
        {"62", "32", "KALENDER", QString::number(state.calEvents().size()), LC::text},
    };
}

QList<ReadoutRow> penvarStatus(const AppState& state)
{
    // The tasks read as done, a dash and the total, such as "3-7".
    return {
        {"632", "0", "NOTIZBÜCHER", QString::number(state.notebooks().size()), LC::text},
        {"290", "68", "AUFGABEN", QString("%1-%2").arg(state.doneCount()).arg(state.todos().size()), LC::orange},
        {"5850", "59", "SPRACHE", rawValue(state.language()).left(3).toUpper(), LC::blue},
        {"65", "3", "STIL", rawValue(state.skin()).toUpper(), LC::orange},
        {"2983", "5", "HEISENBERG-KOMP.", "AUTO", LC::text},
        {"28", "62", "DOPPLER-KOMP.", "AKTIV", LC::blue},
        {"209", "96", "DIAGNOSE", "PASS", LC::text},
    };
}

QList<MeterRow> notebookBars(const AppState& state)
{
    constexpr QColor colors[]{LC::orange, LC::gold, LC::blue};
    const auto count = [&state](const Notebook& notebook) { return state.notes.count(notebook.id); };
    QList<Notebook> ranked = state.notebooks();
    // Largest first. The sort is stable, so notebooks with equal counts keep their order from the
    // state, and it works on a copy.
    std::ranges::stable_sort(ranked, std::greater(), count);

    QList<MeterRow> bars;
    // mid returns fewer when there are fewer notebooks, so the index into `colors` stays in range,
    // and with none the loop never reaches first().
    for (const Notebook& notebook : ranked.mid(0, std::ssize(colors))) {
        // Shares are relative to the largest notebook: counts of 8, 4 and 2 give 1, 0.5 and 0.25.
        // The floor of 1 avoids dividing by zero when all are empty.
        const double largest = std::max<double>(1, count(ranked.first()));
        bars << MeterRow{
            notebook.name.toUpper(), count(notebook) / largest, colors[bars.size()], QString::number(count(notebook))};
    }
    return bars;
}

QString stardate(const QDateTime& time)
{
    // Noon on 1 February gives 51000 + 32 + 0.5, shown as 51032.5. The single decimal moves on
    // every 2.4 hours.
    const int seconds = QTime(0, 0).secsTo(time.time());
    return QString::number(51'000 + time.date().dayOfYear() + seconds / Dates::secondsPerDay, 'f', 1);
}

QString shipTime(const QDateTime& time)
{
    return time.time().toString("HH:mm:ss");
}

} // namespace penvar::ConsoleReadouts
