/*
 * Shows the formatting commands in a card at the caret while the editor keeps the focus. An event
 * filter on the whole application catches the editor's keys, which move the highlight, choose a
 * command or close the panel, and closes it on clicks, wheel turns and shortcuts. The widget is
 * larger than its card by the room for the shadow, so `card` and `paintEvent` both have to allow
 * for `shadowRoom`. Choosing hands the format to the callback; the panel does not change any text
 * itself.
 */
#include "ui/editor/FormatPanel.h"

#include "ui/theme/Color.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Glow.h"
#include "ui/theme/Glyphs.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace penvar {

namespace {

constexpr int rowCount = allMarkdownFormats.size();
constexpr int rowHeight = 29;
constexpr int rowPitch = rowHeight + 1;
constexpr int padding = 5;
constexpr int corner = 12;
// The last row has no gap after it, hence the -1: ten rows would need 10 + 300 - 1 = 309 pixels.
constexpr QSize cardSize(232, 2 * padding + rowCount * rowPitch - 1);
constexpr int shadowRadius = 18;
constexpr int shadowDrop = 8;
constexpr QMargins shadowRoom = QMargins(0, 0, 0, shadowDrop) + glowReach(shadowRadius);

/// Below the caret, or above it where there is no room, and always inside the window.
QPoint placeCard(const QRect& caret, const QSize& window)
{
    constexpr int caretDistance = 6;
    constexpr int edgeDistance = 4;
    const int rightmost = window.width() - cardSize.width() - edgeDistance;
    const int lowest = window.height() - cardSize.height() - edgeDistance;
    const int below = caret.top() + caret.height() + caretDistance;
    // With a card 309 high in a window of 600, `lowest` is 287. A caret at 100 with a height of 20
    // puts the card at 126. For a caret at 400, 426 is too low, so the card goes above it, to 400
    // - 6 - 309 = 85. Where neither side has enough room, the bounds in the next line decide.
    const int y = below <= lowest ? below : caret.top() - caretDistance - cardSize.height();
    return {std::min(std::max(caret.left(), edgeDistance), rightmost), std::max(std::min(y, lowest), edgeDistance)};
}

bool isModifier(int key)
{
    // Relies on Qt numbering the keys from Shift to ScrollLock in one run: Shift, Control, Meta,
    // Alt, CapsLock, NumLock, ScrollLock. The other three lie outside it.
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R;
}

} // namespace

QChar glyphOf(MarkdownFormat format)
{
    // Without a default, the compiler can warn when a new format is missing here. The end of the
    // function must never be reached.
    switch (format) {
    case MarkdownFormat::bold: return u'\ue238';
    case MarkdownFormat::italic: return u'\ue23f';
    case MarkdownFormat::code: return u'\ue86f';
    case MarkdownFormat::heading1:
    case MarkdownFormat::heading2:
    case MarkdownFormat::heading3: return u'\ue264';
    case MarkdownFormat::link: return u'\ue157';
    case MarkdownFormat::quote: return u'\ue244';
    case MarkdownFormat::list: return u'\ue241';
    case MarkdownFormat::checkbox: return u'\ue834';
    }
    Q_UNREACHABLE();
}

QString headingMarker(MarkdownFormat format)
{
    switch (format) {
    case MarkdownFormat::heading1: return "#";
    case MarkdownFormat::heading2: return "##";
    case MarkdownFormat::heading3: return "###";
    // `paintRow` takes the empty string as the sign to draw a glyph instead.
    default: return {};
    }
}

FormatPanel::FormatPanel(
    QWidget& editor, const QRect& caret, bool hasSelection, std::function<void(MarkdownFormat)> onChoose)
    : QWidget(editor.window())
    , m_editor(&editor)
    , m_hasSelection(hasSelection)
    , m_onChoose(std::move(onChoose))
{
    setObjectName("formatPanel");
    // The panel deletes itself, so it has to be created with `new`.
    setAttribute(Qt::WA_DeleteOnClose);
    // The pointer goes through to the widgets beneath; clicks are dealt with in the event filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(placeCard(caret, editor.window()->size()), cardSize) + shadowRoom);
    qApp->installEventFilter(this);
    // `m_editor` is a plain pointer and would dangle if the panel outlived the editor.
    connect(&editor, &QObject::destroyed, this, &QWidget::close);

    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    m_entrance.setDuration(200);
    // This curve runs a little past 1 before it settles, which `paintEvent` has to cope with.
    m_entrance.setEasingCurve(QEasingCurve::OutBack);
    connect(&m_entrance, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_entrance.start();
    show();
}

bool FormatPanel::isToggle(const QKeyEvent& key)
{
    return key.key() == Qt::Key_L && key.modifiers() == Qt::ControlModifier;
}

QRect FormatPanel::card() const
{
    return geometry() - shadowRoom;
}

bool FormatPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Closing only schedules the deletion, so events can still arrive here until it happens. They
    // belong to the editor again.
    if (isHidden())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return watched == m_editor && handleKey(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress: {
        // What lies under the card is hidden, so it must not be clicked.
        const QPointF point = static_cast<QMouseEvent*>(event)->globalPosition();
        close();
        // A press on the card is swallowed; one beside it closes the panel and still reaches what
        // was clicked.
        return card().contains(window()->mapFromGlobal(point).toPoint());
    }
    case QEvent::Shortcut:
    case QEvent::Wheel: close(); return false;
    case QEvent::FocusOut:
    case QEvent::InputMethod:
    case QEvent::Resize:
        if (watched == m_editor)
            close();
        return false;
    default: return false;
    }
}

bool FormatPanel::handleKey(const QKeyEvent& key)
{
    // Has to come before the switch, which does not look at modifiers and would take Ctrl+L for a
    // step down.
    if (isToggle(key) || key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_L: step(1); return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_K: step(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Period:
        // Closed first, so that events set off by the callback pass through the filter untouched.
        // The members stay valid, as the deletion comes later.
        close();
        m_onChoose(highlighted());
        return true;
    default:
        // Control arrives as a key press of its own before the L of Ctrl+L. If it closed the
        // panel, the toggle would never be seen as one here.
        if (!isModifier(key.key()))
            close();
        return false;
    }
}

bool FormatPanel::offers(MarkdownFormat format) const
{
    // With a selection, only formats that can wrap it are on offer; the others are drawn faded and
    // skipped by `step`.
    return !m_hasSelection || wrapsSelection(format);
}

void FormatPanel::step(int delta)
{
    do
        m_highlighted = (m_highlighted + delta + rowCount) % rowCount;
    while (!offers(highlighted()));
    update();
}

void FormatPanel::paintEvent(QPaintEvent*)
{
    const qreal shown = m_entrance.currentValue().toReal();
    const qreal scale = std::lerp(0.82, 1.0, shown);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The overshoot may enlarge the card for a moment, but opacity must not exceed 1.
    painter.setOpacity(std::min(shown, 1.0));
    // Moved before scaling, so the card grows out of its own top left corner and not out of the
    // shadow's.
    painter.translate(shadowRoom.left(), shadowRoom.top());
    painter.scale(scale, scale);

    const QRectF card({}, cardSize);
    QPainterPath shadow;
    shadow.addRoundedRect(card.translated(0, shadowDrop), corner, corner);
    paintGlow(painter, shadow, "formatPanel", Color::faded(Qt::black, 0.4), shadowRadius);
    painter.setPen(theme().border);
    painter.setBrush(theme().surface);
    // The half pixel puts the one-pixel border on pixel centres, where antialiasing does not blur
    // it.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);

    QRect row(padding, padding, cardSize.width() - 2 * padding, rowHeight);
    for (const MarkdownFormat format : allMarkdownFormats) {
        paintRow(painter, row, format);
        row.translate(0, rowPitch);
    }
}

void FormatPanel::paintRow(QPainter& painter, const QRect& row, MarkdownFormat format) const
{
    constexpr int leadLeft = 9;
    constexpr int titleLeft = leadLeft + 24 + 10;
    constexpr int glyphSize = 16;
    const bool isHighlighted = format == highlighted();
    QColor leadColor = isHighlighted ? theme().primary : theme().textMute;
    QColor titleColor = isHighlighted ? theme().text : theme().textDim;
    if (!offers(format)) {
        leadColor = Color::faded(leadColor, 0.3);
        titleColor = Color::faded(titleColor, 0.4);
    }

    if (isHighlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Color::faded(theme().primary, 0.18));
        painter.drawRoundedRect(row, 7, 7);
    }
    const QRect lead(row.left() + leadLeft, row.top(), glyphSize, row.height());
    if (const QString marker = headingMarker(format); marker.isEmpty()) {
        MI::paintGlyph(painter, lead, glyphOf(format), glyphSize, leadColor);
    } else {
        painter.setFont(Fonts::mono(13, QFont::Bold));
        painter.setPen(leadColor);
        // Three number signs can be wider than the 16 pixels of `lead`, so they may run over into
        // the space before the title.
        painter.drawText(lead, Qt::AlignVCenter | Qt::TextDontClip, marker);
    }
    painter.setFont(Fonts::text(13, isHighlighted ? QFont::DemiBold : QFont::Normal));
    painter.setPen(titleColor);
    painter.drawText(row.adjusted(titleLeft, 0, 0, 0), Qt::AlignVCenter, help(format));
}

} // namespace penvar
