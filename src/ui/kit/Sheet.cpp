/*
 * Assembles the sheets' common frame and supplies its captions, error line and buttons. The header
 * and footer stay outside the scroll area, so they remain in view while the form moves. A save or
 * delete ends in `closeIfStored`, which either dismisses the modal window or writes to an observed
 * text; an error line bound to that text then appears.
 */
#include "ui/kit/Sheet.h"

#include "ui/kit/Button.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Scroll.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/TextField.h"

namespace penvar {

View sheet(QSize size, View header, const Views& form, const Views& footer)
{
    // The form carries the width itself, because `scrolling` works out a height for wrapped text
    // only from content whose minimum and maximum width agree.
    const View fields = column({.spacing = 16, .padding = 20, .align = Align::fill}, form).width(size.width());
    return column({.spacing = 0, .align = Align::fill}, row({.padding = {20, 16}}, header.fillWidth()), divider(),
        scrolling(fields), divider(), row({.padding = {20, 14}}, footer))
        .background(&Theme::canvas)
        .width(size.width())
        .minHeight(size.height());
}

LabelView sheetTitle(Caption title)
{
    return label(std::move(title)).font(Fonts::display, 16, QFont::ExtraBold);
}

View sheetHeader(Caption title, Paint dotColor)
{
    return row(sheetTitle(std::move(title)), spacer(), dot(12, std::move(dotColor)));
}

View sheetHeader(const QString& symbol, Caption title)
{
    return row({.spacing = 10}, Sym(symbol, 18, &Theme::cyan), sheetTitle(std::move(title)));
}

LabelView fieldCaption(Caption caption)
{
    return label(std::move(caption)).font(Fonts::mono, 10).upper().tracking(0.8).color(&Theme::textMute);
}

View field(Caption caption, View control)
{
    const View result = column({.spacing = 6}, fieldCaption(caption), control);
    // Searches the whole column, so the control itself is found as well as anything nested in it.
    // A line edit takes the caption even if it already has a name. Other focusable widgets take it
    // only when they have none, so a named button beside the input keeps its own.
    for (QWidget* input : result.widget()->findChildren<QWidget*>()) {
        if (input->focusPolicy() != Qt::NoFocus && (input->inherits("QLineEdit") || input->accessibleName().isEmpty()))
            View(input).accessibleName(caption);
    }
    return result;
}

View noteLine(const QString& symbol, Caption text)
{
    // Aligned to the start, so the symbol stays at the first line when the text wraps.
    return row({.spacing = 6, .align = Align::start}, Sym(symbol, 10, &Theme::textMute),
        label(std::move(text)).font(Fonts::mono, 10).color(&Theme::textMute).wrap());
}

View titleField(Binding<QString> text, Caption placeholder, const QString& name)
{
    return textField(std::move(text), std::move(placeholder)).font(Fonts::text, 15, QFont::DemiBold).name(name).boxed();
}

View errorLine(Caption text)
{
    return row({.spacing = 6, .align = Align::start}, Sym("exclamationmark.triangle", 12, Theme::danger),
        label(text).font(Fonts::text, 12).color(Theme::danger).wrap())
        .visible([text] { return !text().isEmpty(); })
        .name("error");
}

View textButton(Caption title, Action action)
{
    return button(label(std::move(title)).color(onHover(&Theme::text, &Theme::textDim)), std::move(action))
        .padding(14, 8)
        .keepWidth();
}

View cancelButton()
{
    // The button's action needs the button, which does not exist yet. The shared slot is filled by
    // `as` once it is built and read only at the click.
    const auto self = std::make_shared<QWidget*>();
    return textButton({"Abbrechen", "Cancel"}, [self] { ModalWindow::dismiss(*self); }).as(*self).name("cancel");
}

View deleteButton(Action action)
{
    return button(
        label({"Löschen", "Delete"}).font(Fonts::text, 13, QFont::DemiBold).color(Theme::danger), std::move(action))
        .padding(4, 8)
        .name("delete");
}

View saveButton(bool isNew, Action action)
{
    // The wording is chosen once, when the button is built.
    return GradientButton(isNew ? Caption("ANLEGEN", "CREATE") : Caption("SICHERN", "SAVE"), std::move(action))
        .name("save");
}

void closeIfStored(const QWidget* sheet, bool stored, Observed<QString>& error)
{
    if (stored)
        ModalWindow::dismiss(sheet);
    else
        error = storeFailureText();
}

QString storeFailureText()
{
    return loc("Die Änderung konnte nicht gespeichert werden.", "The change could not be saved.");
}

} // namespace penvar
