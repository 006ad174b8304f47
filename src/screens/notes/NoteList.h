#pragma once

#include "platform/Delay.h"
#include "screens/notes/CardScroller.h"

namespace penvar {

class NoteActions;

/// The note cards under mouse and keyboard. A click or an arrow key opens a note, and Return goes on to its text.
/// A card is dragged as its note (see `NoteDrag`); dropped on another card, it moves in front of that one.
class NoteList : public CardScroller {
public:
    NoteList(AppState& state, NoteActions& actions);

private:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent*) override { dragTo(std::nullopt); }
    void dropEvent(QDropEvent* event) override;

    /// Opens the note that many cards further down, or the one at the end.
    void step(qsizetype cards);
    void openMenuAtSelection();
    void startDrag(const QString& id);
    void acceptDrop(QDropEvent& event) const;
    void dragTo(std::optional<int> y);
    void scrollUnderDrag();

    NoteActions& m_actions;
    QString m_pressedID;
    QPoint m_pressPosition;
    /// Present while a drag is over the list.
    std::optional<int> m_dragY;
    Delay m_dragScroll{std::chrono::milliseconds(16), [this] { scrollUnderDrag(); }};
    bool m_showsFocus = false;
};

} // namespace penvar
