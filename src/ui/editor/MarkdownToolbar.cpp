/*
 * Builds the row of buttons that insert Markdown into the live editor. A plain button inserts its
 * format at once, while heading, link and list open a popover whose content is built anew at each
 * click. The open state travels through a shared PopoverAnchor: opening sets it, the popover's
 * Hide event clears it, and the button's colours follow it. Actions and conditions capture
 * AppState by reference, so it has to outlive the toolbar.
 */
#include "ui/editor/MarkdownToolbar.h"

#include "state/AppState.h"
#include "ui/editor/FormatPanel.h"
#include "ui/editor/InsertDialogs.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Popover.h"

namespace penvar {

namespace {

using Face = std::function<View(Paint color)>;

Face glyphFace(MarkdownFormat format)
{
    return [format](Paint color) { return MIcon(glyphOf(format), 17, std::move(color)); };
}

View headingFace(Paint color)
{
    return label("#").font(Fonts::mono, 15, QFont::Bold).color(std::move(color));
}

// Hands out a function instead of a text, so `help` is asked when the caption is read.
Caption titleOf(MarkdownFormat format)
{
    return [format] { return help(format); };
}

// With 5 characters selected, a format that does not wrap a selection is disabled; with a length
// of 0 every format is offered.
Bound<bool> isOffered(AppState& state, MarkdownFormat format)
{
    return [&state, format] { return wrapsSelection(format) || state.editorSelectionLength() == 0; };
}

View toolButton(const Face& face, const Bound<bool>& isOpen, Action action)
{
    // The open look wins over hovering, whose colours apply while `isOpen` is false.
    return button(face(when(isOpen, &Theme::text, onHover(&Theme::text, &Theme::textMute))), std::move(action))
        .plate({.radius = 6, .fill = when(isOpen, &Theme::surface2, onHover(&Theme::surface2))})
        .size(26, 22);
}

View formatButton(AppState& state, MarkdownFormat format)
{
    return toolButton(glyphFace(format), false, [&state, format] { state.insertMarkdown(format); })
        .help(titleOf(format))
        .enabled(isOffered(state, format));
}

enum class SecondClick { closes, isIgnored };

// Shared by the button's look, its click action and the hooks on the popover, so it lives as long
// as the last of them. `widget` has to be set before the first click, because the popover is
// opened at it.
struct PopoverAnchor {
    QWidget* widget = nullptr;
    Observed<bool> isOpen;
};

void openPopover(const std::shared_ptr<PopoverAnchor>& anchor, SecondClick secondClick, View content)
{
    Popover* popover = Popover::show(anchor->widget, content);
    anchor->isOpen = true;
    onEvent(popover, popover, {QEvent::Hide}, [anchor](QEvent&) { anchor->isOpen = false; });
    if (secondClick == SecondClick::closes)
        return;
    // Qt reports the second press of a quick pair as a double click, so both types are listened
    // for.
    onEvent(popover, popover, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}, [anchor](QEvent& event) {
        // The event's own position is relative to the popover, so the way to the button's
        // coordinates leads over the global one.
        const QPoint point = static_cast<QMouseEvent&>(event).globalPosition().toPoint();
        return anchor->widget->rect().contains(anchor->widget->mapFromGlobal(point));
    });
}

View popoverButton(const Face& face, SecondClick secondClick, std::function<View()> content)
{
    const auto anchor = std::make_shared<PopoverAnchor>();
    const auto isOpen = [anchor] { return anchor->isOpen(); };
    return toolButton(face, isOpen, [=] { openPopover(anchor, secondClick, content()); }).as(anchor->widget);
}

View headingMenu(AppState& state)
{
    Views rows;
    for (const auto format : {MarkdownFormat::heading1, MarkdownFormat::heading2, MarkdownFormat::heading3}) {
        const View content = row({.spacing = 10, .padding = {10, 7}},
            label(headingMarker(format)).font(Fonts::mono, 12, QFont::Bold).color(&Theme::cyan).width(34),
            label(titleOf(format)).fillWidth());
        // `format` is captured by value, as the loop's variable is gone by the time of the click.
        rows.push_back(button(content, [&state, format] {
            Popover::dismiss();
            state.insertMarkdown(format);
        }).accessibleName(titleOf(format)));
    }
    return column({.spacing = 1, .padding = 6, .align = Align::fill}, rows).background(&Theme::surface).width(190);
}

View dialogButton(AppState& state, MarkdownFormat format, Caption title, std::function<View()> dialog)
{
    return popoverButton(glyphFace(format), SecondClick::isIgnored, std::move(dialog))
        .help(std::move(title))
        .enabled(isOffered(state, format));
}

} // namespace

MarkdownToolbar::MarkdownToolbar(AppState& state)
{
    setObjectName("markdownToolbar");
    // The heading button is the one without an `enabled` condition, so its menu opens during a
    // selection too.
    row({.spacing = 2}, formatButton(state, MarkdownFormat::bold), formatButton(state, MarkdownFormat::italic),
        formatButton(state, MarkdownFormat::code),
        popoverButton(headingFace, SecondClick::closes, [&state] { return headingMenu(state); })
            .help({"Überschrift", "Heading"}),
        dialogButton(state, MarkdownFormat::link, "Link", [&state] { return new LinkDialog(state); }),
        formatButton(state, MarkdownFormat::quote),
        dialogButton(state, MarkdownFormat::list, {"Liste", "List"}, [&state] { return new ListDialog(state); }),
        formatButton(state, MarkdownFormat::checkbox))
        .attachTo(this);
}

} // namespace penvar
