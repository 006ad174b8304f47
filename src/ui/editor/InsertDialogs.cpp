#include "ui/editor/InsertDialogs.h"

#include "state/AppState.h"
#include "ui/editor/MarkdownView.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Popover.h"

#include <QShortcut>

namespace penvar {

namespace {

constexpr int maxDepth = 4;

View dialogCaption(Caption text)
{
    return label(std::move(text)).font(Fonts::mono, 10.5).tracking(0.4).color(&Theme::textMute);
}

View dialogField(const QString& name, const Caption& caption, Caption placeholder, Observed<QString>& text)
{
    TextFieldView field = textField(text, std::move(placeholder)).name(name);
    field.accessibleName(caption);
    return column({.spacing = 4}, dialogCaption(caption), field.boxed({10, 7}));
}

/// Insert is also pressed by Return, and is disabled while there is nothing to insert.
View dialogButtons(AppState& state, const Bound<QString>& markdown, bool isBlock)
{
    const auto insert = [&state, markdown, isBlock] {
        if (markdown().isEmpty())
            return;
        Popover::dismiss();
        state.insertMarkdownText(markdown(), isBlock);
    };
    const View buttons = row(spacer(),
        button(label({"Abbrechen", "Cancel"}).color(&Theme::textDim), Popover::dismiss)
            .padding(12, 7)
            .plate({.radius = 8, .stroke = &Theme::border})
            .name("cancel"),
        button(label({"Einfügen", "Insert"}).font(Fonts::text, 13, QFont::DemiBold).color(Qt::white), insert)
            .padding(14, 7)
            .plate({.radius = 8, .fill = &Theme::gradient})
            .enabled([markdown] { return !markdown().isEmpty(); })
            .name("insert"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(key, buttons.widget(), insert);
    return buttons;
}

View dialog(Caption title, View first, View second, View buttons)
{
    return column({.spacing = 12, .padding = 16, .align = Align::fill},
        label(std::move(title)).font(Fonts::display, 14, QFont::Bold), first, second, buttons)
        .background(&Theme::surface)
        .width(320);
}

View depthButton(Observed<int>& chosen, int depth)
{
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
    const auto markdown = [this] { return MarkdownEdits::linkMarkdown(m_url(), m_description()); };
    dialog({"Link einfügen", "Insert link"},
        dialogField("address", {"ADRESSE", "ADDRESS"}, "https://…", m_url),
        dialogField("description", {"BESCHREIBUNG (OPTIONAL)", "DESCRIPTION (OPTIONAL)"}, {"Linktext", "Link text"}, m_description),
        dialogButtons(state, markdown, false))
        .attachTo(this);
    findChild<QWidget*>("address")->setFocus();
}

ListDialog::ListDialog(AppState& state)
{
    const auto markdown = [this] { return MarkdownEdits::listMarkdown(m_depth()); };
    Views depths{dialogCaption({"TIEFE", "DEPTH"}), spacer()};
    for (int depth = 1; depth <= maxDepth; ++depth)
        depths.push_back(depthButton(m_depth, depth));
    const View sample = View(new MarkdownView({.markdown = markdown, .baseSize = [] { return 13; }}))
                            .padding(10)
                            .plate({.radius = 8, .fill = &Theme::surface2, .stroke = &Theme::border});

    dialog({"Liste einfügen", "Insert list"}, row({}, depths),
        column({.spacing = 4, .align = Align::fill}, dialogCaption({"VORSCHAU", "PREVIEW"}), sample),
        dialogButtons(state, markdown, true))
        .attachTo(this);
}

} // namespace penvar
