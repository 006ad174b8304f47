/*
 * Shows the search field over a pane and slides it in and out. The query, the matches and the
 * visibility live in AppState: the buttons and keys call it, and observers bring its changes back
 * here. One animated number from 0 to 1 drives position, opacity and visibility: slide() sets its
 * direction, and place() turns it into geometry at each step. makeWayFor() changes the resting
 * height that place() aims for.
 */
#include "screens/notes/FindBar.h"

#include "state/AppState.h"
#include "ui/editor/SourceEditor.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QStyle>

namespace penvar {

namespace {

constexpr int fullWidth = 330;
constexpr QMargins inset(14, 8, 14, 0);

View barButton(const QString& symbol, Caption help, Action action)
{
    return button(Sym(symbol, 12, onHover(&Theme::text, &Theme::textDim)), std::move(action))
        .plate({.radius = 6, .fill = onHover(&Theme::surface3)})
        .size(22, 22)
        .help(std::move(help));
}

} // namespace

FindBar::FindBar(AppState& state, QWidget* pane, const SourceEditor& editor)
    : QWidget(pane)
    , m_state(state)
    , m_top(inset.top())
{
    setObjectName("findBar");
    const auto hasMatches = [&state] { return !state.findMatches().isEmpty(); };
    // In whole numbers 330 * 3 / 4 is 247, so the magnifying glass shows from a width of 248
    // pixels on and otherwise leaves its room to the field.
    const auto hasRoom = [width = widthOf(this)] { return width() > fullWidth * 3 / 4; };
    row({.spacing = 6, .padding = {10, 6, 6, 6}}, Sym("magnifyingglass", 12, &Theme::textMute).visible(hasRoom),
        textField(state.findQuery, {"In Notiz suchen", "Find in note"}).name("findField").as(m_field),
        label([&state] { return state.findStatus(); })
            .font(Fonts::mono, 11)
            .color(&Theme::textMute)
            .keepWidth()
            .name("findStatus"),
        row({.spacing = 0},
            barButton("chevron.up", {"Vorheriger Treffer", "Previous match"}, [&state] { state.findPrev(); })
                .enabled(hasMatches),
            barButton("chevron.down", {"Nächster Treffer", "Next match"}, [&state] { state.findNext(); })
                .enabled(hasMatches),
            barButton("xmark", {"Schließen", "Close"}, [&state] { state.closeFindBar(); })))
        .plate({.radius = 10, .fill = &Theme::surface2, .stroke = &Theme::border})
        .attachTo(this);

    // place() casts the widget's effect to this type without a check, so it has to be set before
    // the first call and must not be exchanged for another kind. The widget owns it.
    setGraphicsEffect(new QGraphicsOpacityEffect);
    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    m_entrance.setDuration(140);
    m_entrance.setEasingCurve(QEasingCurve::OutQuad);
    connect(&m_entrance, &QVariantAnimation::valueChanged, this, &FindBar::place);
    onEvent(this, pane, {QEvent::Resize}, [this](QEvent&) { place(); });
    watch(
        this, [&state] { return state.findVisible(); }, [this](bool isVisible) { slide(isVisible); });

    // Watched apart from the visibility, so that a new request can bring the keyboard back to a
    // bar that is already open.
    onChange(
        this, [&state] { return state.findFocusRequest(); },
        [this] {
            m_field->setFocus();
            m_field->selectAll();
        });
    // Matches are positions in the text of one note and mean nothing in the next, so they are
    // computed anew, but not while the bar is closed.
    onChange(
        this, [&state] { return state.selectedNoteID(); },
        [&state] {
            if (state.findVisible())
                state.recomputeFindMatches();
        });
    observe(this, [this, &editor] { makeWayFor(editor); });
    // Escape reaches the pane from the editor, and also from the search field, as a key that is
    // not accepted travels up through the parents. It is consumed only if it closed the bar.
    onEvent(this, pane, {QEvent::KeyPress}, [&state](QEvent& event) {
        const bool closes = static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape && state.findVisible();
        if (closes)
            state.closeFindBar();
        return closes;
    });
}

// Start() does nothing to a running animation, so a change of mind halfway turns it round where it
// is: closed 60 ms after opening, the bar goes back from there. With the pane hidden, or a style
// that has animations turned off, it jumps to the end. The last call to place() covers the case
// where the value has not changed and no signal comes.
void FindBar::slide(bool in)
{
    m_entrance.setDirection(in ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (parentWidget()->isVisible() && style()->styleHint(QStyle::SH_Widget_Animation_Duration) > 0)
        m_entrance.start();
    else
        m_entrance.setCurrentTime(in ? m_entrance.duration() : 0);
    place();
}

void FindBar::place()
{
    // For a bar 40 pixels high with m_top at 8, the top edge goes from -40, just out of sight,
    // through -16 halfway to 8. The width is 330, or what the insets leave in a narrower pane: 272
    // of 300.
    const qreal arrived = m_entrance.currentValue().toReal();
    const QRect room = parentWidget()->rect() - inset;
    QRect frame(0, 0, std::min(fullWidth, room.width()), sizeHint().height());
    frame.moveTopRight({room.right(), qRound(std::lerp(-frame.height(), m_top, arrived))});
    setGeometry(frame);

    auto* fade = static_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    fade->setOpacity(arrived);
    // Once the bar has arrived, the effect is turned off and it is painted directly.
    fade->setEnabled(arrived < 1);
    // The progress keeps the bar visible while it slides out, after findVisible has become false.
    // The flag counts at the start, when the progress is still 0.
    setVisible(arrived > 0 || m_state.findVisible.peek());
}

void FindBar::makeWayFor(const SourceEditor& editor)
{
    // The test below is made against the usual place at the top, not the current one. A bar that
    // has already moved down no longer overlaps the match, and would otherwise jump back up and
    // hide it again.
    m_top = inset.top();
    // Without matches, value() returns a default range instead of failing.
    const TextRange match = m_state.findMatches().value(m_state.findIndex());
    // The bar moves only while the match is what the editor has selected. Once the selection is
    // elsewhere, it returns to the top.
    if (match.length > 0 && match == editor.selection()) {
        // This is a copy, so moving it leaves the editor's caret alone. The rectangles at the
        // match's start and at the caret are united and mapped from the viewport to the pane,
        // where the bar has its coordinates.
        QTextCursor start = editor.textCursor();
        start.setPosition(int(match.location));
        const QRect covered = (editor.cursorRect(start) | editor.cursorRect())
                                  .translated(editor.viewport()->mapTo(parentWidget(), QPoint()));
        if (covered.intersects({x(), m_top, width(), height()}))
            m_top = covered.bottom() + inset.top();
    }
    place();
}

// Gets the keys that the field does not keep for itself. Those other than Return and Enter are
// marked as ignored so that they go on to the pane, where Escape is handled.
void FindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        event->ignore();
    else if (event->modifiers().testFlag(Qt::ShiftModifier))
        m_state.findPrev();
    else
        m_state.findNext();
}

} // namespace penvar
