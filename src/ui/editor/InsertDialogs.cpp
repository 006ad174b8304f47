/*
 * Builds the popovers for inserting a link and a list. Each dialog keeps its input in observed
 * members and hands `buildDialog` a function that makes Markdown from them. That one function
 * decides whether inserting is possible and supplies the text, and in the list dialog it feeds the
 * preview as well. Both the button and the Return key end in `AppState::insertMarkdownText`, after
 * the popover has been dismissed.
 */
#include "ui/editor/InsertDialogs.h"

#include "state/AppState.h"
#include "ui/editor/MarkdownView.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Popover.h"

#include <QKeyEvent>

namespace penvar {

namespace {

constexpr int maxDepth = 4;

View dialogCaption(Caption text)
{
    return label(std::move(text)).font(Fonts::mono, 10.5).tracking(0.4).color(&Theme::textMute);
}

View dialogField(const QString& name, const Caption& caption, Caption placeholder, Observed<QString>& text)
{
    // The name doubles as the key by which `Dialog::focus` finds the field.
    TextFieldView field = textField(text, std::move(placeholder)).name(name);
    // The caption is a separate label, so the field needs its text as a name for assistive
    // technology.
    field.accessibleName(caption);
    return column({.spacing = 4}, dialogCaption(caption), field.boxed({10, 7}));
}

struct Dialog {
    Caption title;
    Views form;
    /// What would be inserted now. While it is empty, nothing can be.
    Bound<QString> markdown;
    bool isBlock = false;
    /// The name of the widget that starts with the focus.
    QString focus;
};

void buildDialog(QWidget* host, AppState& state, const Dialog& dialog)
{
    const auto canInsert = [markdown = dialog.markdown] { return !markdown().isEmpty(); };
    // Copies what it needs from `dialog`, which the constructors pass as a temporary that is gone
    // by the time a button is pressed. `state` is held by reference and must outlive the dialog.
    const auto insert = [&state, markdown = dialog.markdown, isBlock = dialog.isBlock] {
        Popover::dismiss();
        state.insertMarkdownText(markdown(), isBlock);
    };
    column({.spacing = 12, .padding = 16, .align = Align::fill},
        label(dialog.title).font(Fonts::display, 14, QFont::Bold),
        column({.spacing = 12, .align = Align::fill}, dialog.form),
        row(spacer(),
            button(label({"Abbrechen", "Cancel"}).color(&Theme::textDim), Popover::dismiss)
                .padding(12, 7)
                .plate({.radius = 8, .stroke = &Theme::border})
                .name("cancel"),
            button(label({"Einfügen", "Insert"}).font(Fonts::text, 13, QFont::DemiBold).color(Qt::white), insert)
                .padding(14, 7)
                .plate({.radius = 8, .fill = &Theme::gradient})
                .enabled(canInsert)
                .name("insert")))
        .background(&Theme::surface)
        .width(320)
        .attachTo(host);

    // Looked up after `attachTo`, when the widgets exist under `host`. The name in `focus` must
    // belong to one of them, since the result is used without a check.
    onEvent(
        host, host, {QEvent::Show}, [first = host->findChild<QWidget*>(dialog.focus)](QEvent&) { first->setFocus(); });
    // Qt passes a key press up to the host when the focused widget leaves it unhandled. The test
    // of `canInsert` is repeated because this path does not go through the button and its enabled
    // state.
    onEvent(host, host, {QEvent::KeyPress}, [=](QEvent& event) {
        if (isPlainReturn(static_cast<QKeyEvent&>(event)) && canInsert())
            insert();
    });
}

View depthButton(Observed<int>& chosen, int depth)
{
    // Every digit compares its own depth with the one shared value, so choosing 3 marks that
    // button and unmarks the previous one without the buttons knowing of each other. `chosen` must
    // outlive them.
    const auto isChosen = [&chosen, depth] { return chosen() == depth; };
    const View digit = label(QString::number(depth))
                           .font(Fonts::mono, 12, QFont::DemiBold)
                           .color(when(isChosen, Qt::white, &Theme::textDim));
    return checkButton(digit, isChosen, [&chosen, depth] { chosen = depth; })
        .plate({.radius = 7,
            .fill = when(isChosen, &Theme::gradient, &Theme::surface2),
            .stroke = when(isChosen, {}, &Theme::border)})
        .size(30, 26);
}

} // namespace

LinkDialog::LinkDialog(AppState& state)
{
    // Reads both fields anew at each call, so the Insert button follows the typing.
    const auto markdown = [this] { return MarkdownEdits::linkMarkdown(m_url(), m_description()); };
    const View address = dialogField("address", {"ADRESSE", "ADDRESS"}, "https://…", m_url);
    const View description = dialogField(
        "description", {"BESCHREIBUNG (OPTIONAL)", "DESCRIPTION (OPTIONAL)"}, {"Linktext", "Link text"}, m_description);
    buildDialog(this, state,
        {.title = {"Link einfügen", "Insert link"},
            .form = {address, description},
            .markdown = markdown,
            .focus = "address"});
}

ListDialog::ListDialog(AppState& state)
{
    const auto markdown = [this] { return MarkdownEdits::listMarkdown(m_depth()); };
    // The spacer comes before the digits and pushes them to the right edge, away from the caption.
    Views depths{dialogCaption({"TIEFE", "DEPTH"}), spacer()};
    for (int depth = 1; depth <= maxDepth; ++depth)
        depths.push_back(depthButton(m_depth, depth));
    // Gets the same function as the insertion below, so the sample shows the very text that will
    // go into the note.
    const View sample = View(new MarkdownView({.markdown = markdown, .baseSize = [] { return 13; }}))
                            .padding(10)
                            .plate({.radius = 8, .fill = &Theme::surface2, .stroke = &Theme::border});
    const View preview = column({.spacing = 4, .align = Align::fill}, dialogCaption({"VORSCHAU", "PREVIEW"}), sample);
    // The form has no text field, so the focus starts on the Insert button.
    buildDialog(this, state,
        {.title = {"Liste einfügen", "Insert list"},
            .form = {row({}, depths), preview},
            .markdown = markdown,
            .isBlock = true,
            .focus = "insert"});
}

} // namespace penvar
