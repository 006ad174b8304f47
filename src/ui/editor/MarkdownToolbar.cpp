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

Caption titleOf(MarkdownFormat format)
{
    return [format] { return help(format); };
}

Bound<bool> isOffered(AppState& state, MarkdownFormat format)
{
    return [&state, format] { return wrapsSelection(format) || state.editorSelectionLength() == 0; };
}

View toolButton(const Face& face, const Bound<bool>& isOpen, Action action)
{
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

View popoverButton(const Face& face, SecondClick secondClick, std::function<View()> content)
{
    const auto isOpen = std::make_shared<Observed<bool>>();
    Button* anchor = nullptr;
    View view = toolButton(
        face, [isOpen] { return (*isOpen)(); },
        [] {}).as(anchor);
    QObject::connect(anchor, &Button::clicked, anchor, [=] {
        Popover* popover = Popover::show(anchor, content());
        *isOpen = true;
        onEvent(popover, popover, {QEvent::Hide}, [isOpen](QEvent&) { *isOpen = false; });
        onEvent(popover, popover, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}, [=](QEvent& event) {
            const QPointF point = anchor->mapFromGlobal(static_cast<QMouseEvent&>(event).globalPosition());
            return secondClick == SecondClick::isIgnored && anchor->rect().contains(point.toPoint());
        });
    });
    return view;
}

View headingMenu(AppState& state)
{
    Views rows;
    for (const auto format : {MarkdownFormat::heading1, MarkdownFormat::heading2, MarkdownFormat::heading3}) {
        const View content = row({.spacing = 10, .padding = {10, 7}},
            label(headingMarker(format)).font(Fonts::mono, 12, QFont::Bold).color(&Theme::cyan).width(34),
            label(titleOf(format)).fillWidth());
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
