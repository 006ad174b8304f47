#pragma once

#include "ui/kit/View.h"
#include "ui/theme/Fonts.h"

class QLineEdit;

namespace penvar {

/// A bare line of input in `Fonts::text` at 13, which takes the width that it is offered. Its widget is a `QLineEdit`.
class TextFieldView : public View {
public:
    TextFieldView(Binding<QString> text, Caption placeholder);

    TextFieldView& font(Fonts::Maker maker, qreal size, QFont::Weight weight = QFont::Normal);
    TextFieldView& secure(Bound<bool> hidden = true);
    TextFieldView& onSubmit(Action action);
    /// Names the field itself, also when a box is put around it afterwards.
    TextFieldView& name(const QString& name);
    /// Puts the field into the input box.
    View boxed(Insets padding = 10);

private:
    QLineEdit* m_edit;
};

inline TextFieldView textField(Binding<QString> text, Caption placeholder = {})
{
    return {std::move(text), std::move(placeholder)};
}

/// Several bare lines of input, at least `minHeight` high. Its widget is a `QPlainTextEdit`.
View textArea(Binding<QString> text, int minHeight);

/// The box around an input. It is outlined in the accent while an input inside has the focus, and a click on its
/// padding gives the focus to the first one.
View inputBox(View content, Insets padding = 10);

} // namespace penvar
