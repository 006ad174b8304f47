/*
 * Draws and measures Qt's own controls in the colours of the theme and leaves the rest to Fusion.
 * The style stores no colours: its drawing methods read `theme()` at each call, while the size
 * methods fix the room that the drawing methods rely on. `installStyle` sets the style and then
 * registers the handlers that pass palette, fonts, locale and Qt's translation on to the
 * application.
 */
#include "ui/kit/Style.h"

#include "ui/kit/Paint.h"
#include "ui/theme/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>

namespace penvar {

namespace {

class ThemedStyle : public QProxyStyle {
public:
    ThemedStyle()
        : QProxyStyle("fusion")
    {
    }

    using QProxyStyle::polish;

    // This overload would hide the ones for palettes and the application, which is why the base
    // class names are brought in above.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QScrollBar*>(widget)) {
            // Only the thumb is painted, so Qt must not take the bar for opaque; otherwise what
            // lies behind the thumb would not be redrawn and old pixels could remain.
            widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
            widget->setContextMenuPolicy(Qt::NoContextMenu);
        }
    }

    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        switch (hint) {
        // Scroll bars lie over the content, so that nothing moves when one appears.
        case SH_ScrollBar_Transient: return true;
        // Pictures are taken offscreen, and must not catch a fade halfway.
        case SH_Widget_Animation_Duration: return QGuiApplication::platformName() == "offscreen" ? 0 : 160;
        case SH_UnderlineShortcut:
        case SH_EtchDisabledText:
        case SH_MenuBar_AltKeyNavigation:
        case SH_DialogButtonBox_ButtonsHaveIcons: return false;
        case SH_LineEdit_PasswordCharacter: return u'•';
        default: return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        // The overlap equals the extent, so a scroll area sets aside 10 - 10 = 0 pixels for its
        // bar. Change both together, or the content becomes narrower when a bar appears.
        case PM_ScrollBarExtent:
        case PM_ScrollView_ScrollBarOverlap: return 10;
        case PM_ScrollBarSliderMin: return 32;
        case PM_MenuHMargin:
        case PM_MenuVMargin: return 6;
        case PM_MenuBarHMargin: return 8;
        case PM_MenuBarVMargin: return 2;
        case PM_MenuBarItemSpacing: return 2;
        case PM_ToolTipLabelFrameWidth: return 5;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override
    {
        // Null when the option is missing or of another type, hence the test of `item` before it
        // is read.
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuBarItem)
            return {size.width() + 18, 22};
        // A text 100 wide gives an entry of 156 by 30. Of the 56 extra pixels `drawMenuItem`
        // leaves 20 empty at the sides; the other 36 keep the name apart from what stands on the
        // right. A separator asks for a width of 1, so it never widens the menu.
        if (type == CT_MenuItem && item)
            return item->menuItemType == QStyleOptionMenuItem::Separator ? QSize(1, 9) : QSize(size.width() + 56, 30);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    // Naming `QCommonStyle` skips Fusion for scroll bars. `drawComplexControl` takes its thumb
    // from here too, so the painted thumb follows the same geometry.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override
    {
        // With a transient bar, the common style leaves the arrow buttons out.
        return control == CC_ScrollBar ? QCommonStyle::subControlRect(control, option, part, widget)
                                       : QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const bool active = option->state & (State_MouseOver | State_Sunken);
        // In a vertical bar 10 wide, the thumb is 10 - 2 * 2.5 = 5 wide at rest and 10 - 2 * 1.5 =
        // 7 under the mouse or while pressed.
        const qreal margin = active ? 1.5 : 2.5;
        const QRectF thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        paintPlate(*painter, thumb.adjusted(margin, margin, -margin, -margin), capsule,
            Color::faded(theme().textMute, active ? 0.85 : 0.45));
    }

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_PanelMenu || element == PE_PanelTipLabel) {
            // The border is a full fill of which the second fill, one pixel smaller on each side,
            // leaves only the rim. The order matters.
            painter->fillRect(option->rect, theme().border);
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), theme().surface);
            return;
        }
        if (element == PE_PanelButtonCommand || element == PE_PanelButtonTool)
            return drawButtonPanel(*option, *painter);
        if (element == PE_FrameLineEdit || element == PE_Frame) {
            // Only line edits show the focus in their frame; a plain `PE_Frame` keeps the border
            // colour even when it has the focus.
            const bool isTypedInto = element == PE_FrameLineEdit && option->state.testFlag(State_HasFocus);
            return paintPlate(*painter, option->rect, 4, {}, isTypedInto ? theme().primary : theme().border);
        }
        // A line edit with `setFrame(false)`, such as the one inside `TextFieldView`, reports a
        // line width of 0. It gets no background, so the box around it shows through.
        // `PE_FrameMenu` is left out because the menu panel above already has its border.
        const bool isBareField = element == PE_PanelLineEdit && frame && frame->lineWidth == 0;
        if (!isBareField && element != PE_FrameMenu && element != PE_PanelScrollAreaCorner)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // The helpers change the pen, and Qt may go on using the same painter for the next item,
        // so its state is put back at the end.
        painter->save();
        // Comes before the item itself, so that the canvas colour shows around the rounded corners
        // of a selected entry.
        if (element == CE_MenuBarEmptyArea || element == CE_MenuBarItem)
            painter->fillRect(option->rect, theme().canvas);
        // Combo boxes can also ask for `CE_MenuItem`; without a `QMenu` as the widget, such items
        // go to Fusion. Splitters and the empty part of the menu bar match no drawing branch and
        // get nothing further.
        if (element == CE_MenuBarItem && item)
            drawMenuBarItem(*item, *painter);
        else if (element == CE_MenuItem && item && qobject_cast<const QMenu*>(widget))
            drawMenuItem(*item, *painter);
        else if (element == CE_HeaderSection || element == CE_HeaderEmptyArea)
            painter->fillRect(option->rect, theme().surface);
        else if (element != CE_MenuBarEmptyArea && element != CE_Splitter)
            QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }

private:
    static void drawButtonPanel(const QStyleOption& option, QPainter& painter)
    {
        // Null for tool buttons, which come with another option type; they are therefore never
        // drawn as the default button.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        const bool enabled = option.state.testFlag(State_Enabled);
        const bool isDefault = enabled && button && button->features.testFlag(QStyleOptionButton::DefaultButton);
        // `State_On` keeps a checked button lit after the mouse has left. A disabled button is
        // never lit.
        const bool lit = enabled && (option.state & (State_MouseOver | State_Sunken | State_On));
        paintPlate(painter, option.rect, 6, lit ? theme().surface3 : theme().surface,
            isDefault ? theme().primary : theme().border);
    }

    static void drawMenuBarItem(const QStyleOptionMenuItem& item, QPainter& painter)
    {
        const bool selected = item.state.testFlag(State_Selected);
        if (selected)
            paintPlate(painter, item.rect, 6, theme().surface3);
        painter.setPen(selected ? theme().text : theme().textDim);
        // `TextHideMnemonic` removes the `&` that marks a shortcut letter and draws no underline,
        // in keeping with `SH_UnderlineShortcut` above.
        painter.drawText(item.rect, Qt::AlignCenter | Qt::TextHideMnemonic, item.text);
    }

    static void drawMenuItem(const QStyleOptionMenuItem& item, QPainter& painter)
    {
        if (item.menuItemType == QStyleOptionMenuItem::Separator) {
            painter.fillRect(item.rect.x(), item.rect.center().y(), item.rect.width(), 1, theme().border);
            return;
        }
        const bool enabled = item.state.testFlag(State_Enabled);
        if (enabled && item.state.testFlag(State_Selected))
            paintPlate(painter, item.rect, 7, theme().surface3);
        const QRect line = item.rect.adjusted(10, 0, -10, 0);
        // The arrow of a submenu takes precedence over a check mark; an item shows at most one of
        // them.
        const QString mark = item.menuItemType == QStyleOptionMenuItem::SubMenu ? "›" : item.checked ? "✓" : "";
        painter.setPen(enabled ? theme().text : theme().textMute);
        // Qt joins name and shortcut with a tab: `Open\tCtrl+O` puts `Open` on the left and
        // `Ctrl+O` on the right, with the mark straight after it. Without a tab the right side
        // holds only the mark.
        painter.drawText(line, Qt::AlignVCenter | Qt::TextHideMnemonic, item.text.section('\t', 0, 0));
        painter.setPen(theme().textMute);
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, item.text.section('\t', 1) + mark);
    }
};

QPalette paletteOf(const Theme& theme)
{
    QPalette palette(theme.surface, theme.canvas);
    // Setting a role without a group writes it to all groups, so the disabled colour has to come
    // second or it would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, theme.text);
        palette.setColor(QPalette::Disabled, role, theme.textMute);
    }
    palette.setColor(QPalette::Base, theme.canvas);
    palette.setColor(QPalette::AlternateBase, theme.surface2);
    palette.setColor(QPalette::ToolTipBase, theme.surface);
    palette.setColor(QPalette::PlaceholderText, theme.textMute);
    // Selected text keeps the ordinary text colour, so the highlight is a blend with the canvas
    // rather than the full primary colour.
    palette.setColor(QPalette::Highlight, Color::mixed(theme.canvas, theme.primary, theme.isDark() ? 0.45 : 0.28));
    palette.setColor(QPalette::HighlightedText, theme.text);
    palette.setColor(QPalette::Link, theme.cyan);
    return palette;
}

} // namespace

void installStyle()
{
    // `QApplication` takes ownership of the style.
    QApplication::setStyle(new ThemedStyle);
    observe(qApp, [] {
        QApplication::setPalette(paletteOf(theme()));
        // Tooltips keep a palette of their own. It is copied from the application's, so that one
        // has to be set first.
        QToolTip::setPalette(QApplication::palette());
    });
    watch(
        qApp, [] { return Fonts::text(13); },
        [](const QFont& font) {
            // Tooltips also have their own font, one size smaller than the application's 13.
            QApplication::setFont(font);
            QToolTip::setFont(Fonts::text(12));
        });

    // Qt's own widgets take the default locale, such as the file dialog for the names of file types. Nothing of ours
    // reads it: our texts ask for `LocState::locale()` or a fixed pattern. Qt wants no other thread to read it while it
    // changes; the language changes in the settings, which an open file dialog, with its reading thread, keeps shut.
    watch(qApp, &LocState::locale, &QLocale::setDefault);
    // One translator, owned by the application, serves every change of language, so the handler
    // can hold a plain pointer to it.
    auto* german = new QTranslator(qApp);
    watch(
        qApp, [] { return LocState::effective(); },
        [german](Loc language) {
            // Qt's built-in texts are English, so removing the translator is enough for that
            // language. Any other value of `Loc` loads the German file, and if loading fails
            // nothing is installed.
            if (language == Loc::en)
                QApplication::removeTranslator(german);
            else if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QApplication::installTranslator(german);
        });
}

} // namespace penvar
