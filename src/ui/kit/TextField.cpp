#include "ui/kit/TextField.h"

#include "platform/Difference.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/TextBlock.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace penvar {

namespace {

/// A line edit without a frame or a background, as high as its text.
class BareLineEdit : public QLineEdit {
public:
    BareLineEdit()
    {
        setFrame(false);
        // The default would silently cut a long text.
        setMaxLength(std::numeric_limits<int>::max());
        // Takes back the margin that Qt adds, so that the text lines up with labels.
        setTextMargins(-2, 0, 0, 0);
        observe(this, [this] { setFont(typeface()()); });
    }

    QSize sizeHint() const override { return {QLineEdit::sizeHint().width(), lineHeight(font()) + 2}; }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    Observed<Bound<QFont>> typeface{[] { return Fonts::text(13); }};

private:
    /// A text that is too long ends in an ellipsis until it is edited.
    void paintEvent(QPaintEvent* event) override
    {
        if (hasFocus() || hasSelectedText() || echoMode() != Normal || textWidth(text(), font()) <= width())
            return QLineEdit::paintEvent(event);
        QPainter painter(this);
        paintText(painter, rect(), text(), font(), palette().color(QPalette::Text));
    }
};

/// Asks for no more than its minimum height.
class TextArea : public QPlainTextEdit {
    QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), minimumHeight()}; }
};

/// `toPlainText` would turn no-break spaces into spaces.
QString exactText(const QPlainTextEdit* edit)
{
    return edit->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

/// Another version of the field's text, from outside. Where the user is typing, the caret and the selection move
/// through the difference as if it had been typed there, so that the next key lands where the user meant it.
void showOtherText(QLineEdit& edit, const QString& text)
{
    if (!edit.hasFocus()) {
        edit.setText(text);
        edit.setCursorPosition(0);
        return;
    }
    const qsizetype position = edit.cursorPosition();
    const qsizetype anchor = !edit.hasSelectedText() ? position
        : position == edit.selectionStart()          ? edit.selectionEnd()
                                                     : edit.selectionStart();
    const SelectionEnds moved = selectionThrough(differenceInCharacters(edit.text(), text), {anchor, position});
    edit.setText(text);
    edit.setCursorPosition(int(moved.position));
    if (moved.anchor != moved.position)
        edit.setSelection(int(moved.anchor), int(moved.position - moved.anchor));
}

} // namespace

TextFieldView::TextFieldView(Binding<QString> text, Caption placeholder)
    : View(new BareLineEdit)
    , m_edit(static_cast<QLineEdit*>(widget()))
{
    observe(m_edit, [edit = m_edit, get = text.get] {
        // Setting the same text would move the caret and clear the undo history.
        if (const QString value = get(); value != edit->text())
            showOtherText(*edit, value);
    });
    QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, text.set);
    watch(m_edit, placeholder, std::bind_front(&QLineEdit::setPlaceholderText, m_edit));
    accessibleName(placeholder);
}

TextFieldView& TextFieldView::font(Fonts::Maker maker, qreal size, QFont::Weight weight)
{
    static_cast<BareLineEdit*>(m_edit)->typeface = [=] { return maker(size, weight); };
    m_edit->setFont(maker(size, weight));
    return *this;
}

TextFieldView& TextFieldView::secure(Bound<bool> hidden)
{
    watch(m_edit, std::move(hidden),
        [edit = m_edit](bool isHidden) { edit->setEchoMode(isHidden ? QLineEdit::Password : QLineEdit::Normal); });
    return *this;
}

TextFieldView& TextFieldView::onSubmit(Action action)
{
    QObject::connect(m_edit, &QLineEdit::returnPressed, m_edit, std::move(action));
    return *this;
}

TextFieldView& TextFieldView::name(const QString& name)
{
    m_edit->setObjectName(name);
    return *this;
}

View TextFieldView::boxed(Insets padding)
{
    return inputBox(*this, padding);
}

View textArea(Binding<QString> text, int minHeight)
{
    auto* edit = new TextArea;
    edit->setFrameShape(QFrame::NoFrame);
    edit->setTabChangesFocus(true);
    edit->viewport()->setAutoFillBackground(false);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setMinimumHeight(minHeight);
    observe(edit, [edit] { edit->setFont(Fonts::text(13)); });
    observe(edit, [edit, get = text.get] {
        if (const QString value = get(); value != exactText(edit)) {
            const QSignalBlocker notAnEdit(edit);
            edit->setPlainText(value);
        }
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, set = text.set] { set(exactText(edit)); });
    return edit;
}

View inputBox(View content, Insets padding)
{
    const auto focused = std::make_shared<Observed<bool>>();
    View box = row({.padding = padding, .align = Align::fill, .uniform = true}, content);
    box.plate({.radius = 8,
        .fill = &Theme::surface2,
        .stroke = when([focused] { return (*focused)(); }, faded(&Theme::primary, 0.7), &Theme::border)});

    QList<QWidget*> inputs = box.widget()->findChildren<QWidget*>();
    inputs.removeIf([](const QWidget* widget) { return !widget->testAttribute(Qt::WA_InputMethodEnabled); });
    for (QWidget* input : inputs) {
        onEvent(input, input, {QEvent::FocusIn, QEvent::FocusOut},
            [focused](QEvent& event) { *focused = event.type() == QEvent::FocusIn; });
    }
    if (QWidget* first = inputs.value(0))
        onEvent(first, box.widget(), {QEvent::MouseButtonPress}, [first](QEvent&) {
            first->setFocus();
            return true;
        });
    return box;
}

} // namespace penvar
