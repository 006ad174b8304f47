#pragma once

#include "ui/kit/Label.h"

// The frame, rows and buttons that the sheets share.

namespace penvar {

/// A header, a form and a footer, with lines between them. The sheet grows beyond its size when the form needs it to,
/// and the form scrolls when the screen is too low for that.
View sheet(QSize size, View header, const Views& form, const Views& footer);

LabelView sheetTitle(Caption title);
/// The title, and a dot of the edited item's colour.
View sheetHeader(Caption title, Paint dotColor);
/// A symbol before the title.
View sheetHeader(const QString& symbol, Caption title);

/// The small upper-case text over a control.
LabelView fieldCaption(Caption caption);
/// A control under its caption, which also becomes the accessible name of the input in it.
View field(Caption caption, View control);

/// A symbol and a small, muted text.
View noteLine(const QString& symbol, Caption text);
/// The boxed line that names the edited item, at the top of its sheet and in larger type than the other fields.
View titleField(Binding<QString> text, Caption placeholder, const QString& name);
/// Named "error", and shown only while the text is not empty.
View errorLine(Caption text);

/// A quiet text button.
View textButton(Caption title, Action action);
/// Named "cancel". It closes the modal window that it is in.
View cancelButton();
/// Named "delete".
View deleteButton(Action action);
/// "CREATE" or "SAVE", named "save".
View saveButton(bool isNew, Action action);

/// What a sheet says when the store has refused its change.
QString storeFailureText();
/// Ends a sheet's save or delete: closes the sheet, or keeps it open and sets the text of its error line.
void closeIfStored(const QWidget* sheet, bool stored, Observed<QString>& error);

} // namespace penvar
