/*
 * Lays out the open note's caption and title, with the mode switch and the actions button to their
 * right and the toolbar beneath. The constructor calls the builder methods once, and titleField()
 * fills m_title, which editTitle() depends on. What is shown follows AppState and the header's own
 * width through bound functions. The two menus are built when they open, and pass their work on to
 * NoteActions, AttachmentActions or AppState.
 */
#include "screens/notes/EditorHeader.h"

#include "screens/notes/AttachmentActions.h"
#include "screens/notes/DateLabel.h"
#include "screens/notes/EditorModeControl.h"
#include "screens/notes/NoteActions.h"
#include "state/AppState.h"
#include "ui/editor/MarkdownToolbar.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Popover.h"

#include <QLineEdit>

namespace penvar {

namespace {

/// In a narrower header the mode switch would leave no room for the title, and joins the toolbar instead.
constexpr int widthForModeTitles = 640;

// One row of the actions menu. With destructive set, the glyph and the title both take the danger
// colour in place of their own.
View actionRow(QChar glyph, const QString& title, Action action, bool destructive = false)
{
    const auto unlessDestructive = [&](Paint color) { return destructive ? Paint(Theme::danger) : color; };
    const View content =
        row({.spacing = 11, .padding = {10, 8}}, MIcon(glyph, 17, unlessDestructive(&Theme::textDim)).width(20),
            label(title).color(unlessDestructive(&Theme::text)).fillWidth());
    // The popover is told to close before the action runs, since the action may open a sheet of
    // its own.
    const auto choose = [action = std::move(action)] {
        Popover::dismiss();
        action();
    };
    return button(content, choose).plate({.radius = 7, .fill = onHover(&Theme::surface2)});
}

} // namespace

EditorHeader::EditorHeader(AppState& state, NoteActions& actions, AttachmentActions& attachments)
    : m_state(state)
    , m_actions(actions)
    , m_attachments(attachments)
{
    // Writes the caption into m_caption whenever something that captionText() reads has changed.
    // The label is bound to m_caption and not to the note, so an edit that leaves the text the
    // same does not touch it.
    observe(this, [this] { m_caption = captionText(); });
    // Two mode switches are built, and this condition shows exactly one: with titles in the upper
    // row from 640 pixels on, with symbols in the toolbar's row below that.
    const auto isWide = [width = widthOf(this)] { return width() >= widthForModeTitles; };
    const auto hasToolbar = [&state] { return state.editorMode() != EditorMode::preview; };

    const View titleRow = row({.spacing = 14, .padding = {30, 0}, .align = Align::start},
        column({.spacing = 7}, captionButton(), titleField()),
        row({.spacing = 14}, editorModeControl(state, ModeLabels::titles).visible(isWide), actionsButton())
            .keepWidth());
    // The toolbar starts further left, so that its first glyph stands under the title.
    const View toolbarRow =
        row({.spacing = 4, .padding = {21, 0, 30, 0}}, View(new MarkdownToolbar(state)).visible(hasToolbar), spacer(),
            editorModeControl(state, ModeLabels::symbols).visible(std::not_fn(isWide)))
            .visible([=] { return hasToolbar() || !isWide(); });

    column({.spacing = 0}, column({.spacing = 14, .padding = {0, 20, 0, 11}}, titleRow, toolbarRow), divider())
        .attachTo(this);
}

void EditorHeader::editTitle()
{
    m_title->setFocus();
    m_title->selectAll();
}

// Joins the notebook's name and the date of the last change, or gives an empty string when no note
// is selected.
QString EditorHeader::captionText() const
{
    const Note* note = m_state.selectedNote();
    if (!note)
        return {};
    return m_state.notebookName(note->notebookID) + " · " + loc("Aktualisiert ", "Updated ")
        + DateLabel::string(note->updated, m_state.today());
}

View EditorHeader::captionButton()
{
    // Runs when the popover opens, so the entries move the note that is selected then. The first
    // entry is disabled and serves as a heading.
    const auto menu = [this] {
        QList<UBItem> items{{.title = loc("Notizbuch wechseln", "Move to notebook"), .disabled = true}};
        std::ranges::move(m_actions.notebookItems(m_state.selectedNoteID()), std::back_inserter(items));
        return UltrabeamMenu::list(items);
    };
    const View caption =
        label(m_caption).font(Fonts::mono, 11).tracking(0.6).upper().color(onHover(&Theme::textDim, &Theme::textMute));
    return popoverButton(caption, menu).name("noteCaption");
}

View EditorHeader::titleField()
{
    // Both halves look up the selected note when they run. A write therefore goes to the note
    // selected at that moment, whatever note the text in the field came from, which is why the
    // field has to be brought up to date before it handles a key.
    const Binding<QString> title([this] { return m_state.selectedNote() ? m_state.selectedNote()->title : QString(); },
        [this](const QString& text) { m_state.updateNoteTitle(m_state.selectedNoteID(), text); });
    const View field =
        textField(title, {"Titel", "Title"}).font(Fonts::display, 26, QFont::ExtraBold).name("noteTitle").as(m_title);

    // Neither undo nor a key that follows the choice of a note at once may bring the last note's title along.
    onChange(
        this, [this] { return m_state.selectedNoteID(); },
        [this] {
            // Setting a QLineEdit's text clears its undo history, even when the text is the same.
            // It also puts the cursor at the end, so the next line brings it back to show the
            // start of a long title.
            m_title->setText(m_title->text());
            m_title->setCursorPosition(0);
        });
    // State changes reach the field through observers that may still be waiting. Flushing them
    // ahead of a key or an input method's text puts the new note's title in place first.
    onEvent(this, m_title, {QEvent::KeyPress, QEvent::InputMethod}, [](QEvent&) { flushObservers(); });
    // The title of a note that the user did not choose.
    onChange(
        this, [this] { return m_state.selectedNoteTakenAway(); },
        [this] {
            // Takes the keyboard away only if the title holds it, so that further typing does not
            // rename the note that has moved up. Focus elsewhere is left alone.
            if (m_title->hasFocus())
                window()->setFocus();
        });
    return field;
}

View EditorHeader::actionsButton()
{
    return popoverButton(
        MIcon(MI::glyph("ellipsis"), 18, onHover(&Theme::text, &Theme::textDim)), [this] { return actionsMenu(); })
        .plate({.radius = 7, .fill = onHover(&Theme::surface2)})
        .size(30, 24)
        .help({"Weitere Aktionen", "More actions"})
        .name("noteActions");
}

View EditorHeader::actionsMenu()
{
    constexpr char16_t helpGlyph = 0xE887;
    // The id and the hidden flag are read once, when the menu opens, and copied into the rows. A
    // click thus acts on the note that the menu was opened for, even if the selection has changed
    // since.
    const QString id = m_state.selectedNoteID();
    const bool hidden = m_state.selectedNote() && m_state.selectedNote()->hidePreview;
    return column({.spacing = 1, .padding = 6},
        actionRow(helpGlyph, loc("Hilfe & Syntax", "Help & syntax"), [this] { m_state.cheatSheetVisible.toggle(); })
            .visible(m_state.editorMode() != EditorMode::source),
        actionRow(MI::glyph("paperclip"), loc("Anhang hinzufügen", "Add attachment"),
            [this, id] { m_attachments.attachFile(id); }),
        actionRow(MI::glyph(hidden ? "eye" : "eye.slash"),
            hidden ? loc("In der Liste zeigen", "Show in list") : loc("Nur Titel anzeigen", "Show title only"),
            [this, id, hidden] { m_state.setNoteHidden(id, !hidden); }),
        actionRow(MI::glyph("square.and.arrow.up"), loc("Teilen", "Share"), [this, id] { m_actions.share(id); }),
        divider().padding(0, 3),
        actionRow(
            MI::glyph("trash"), loc("Notiz löschen", "Delete note"), [this, id] { m_actions.requestDelete(id); }, true))
        .background(&Theme::surface)
        .width(224);
}

} // namespace penvar
