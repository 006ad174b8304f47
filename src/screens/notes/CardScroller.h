#pragma once

#include "screens/notes/NoteCard.h"

#include <QAbstractScrollArea>

#include <map>

namespace penvar {

/// Shows the cards of the selected notebook's notes, and keeps its place in them when the notes change.
///
/// Only the cards in view are laid out. The others count with the height that they last had, or with the usual one.
/// An item view would have to measure them all.
class CardScroller : public QAbstractScrollArea {
public:
    explicit CardScroller(AppState& state);

    /// The notes whose cards are at least partly in view, from the top.
    QStringList idsInView() const;
    /// In the viewport. Null for a card that is out of view.
    QRect cardRect(const QString& id) const;

protected:
    const QStringList& ids() const { return m_ids; }
    /// Each card owns the gap above it. Empty below the last card.
    QString idAt(int y) const;
    /// Scrolls just far enough for the whole card to be seen.
    void reveal(const QString& id);
    /// Of a card in view.
    QPixmap picture(const QString& id) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    AppState& m_state;

private:
    void showNotes(const QStringList& ids, bool fromTop);
    void refreshCard(const QString& id);
    void layOutAgain();
    /// Lays out the view that begins at `top`. Estimates give way to real heights, but the row `anchor` stands still.
    void layOut(int top, qsizetype anchor);
    /// Returns by how much the row has grown.
    int layOutRow(qsizetype row);

    int scrollTop() const;
    int lowestTop() const;
    /// The nearest one for a place outside the rows, and 0 when there are none.
    qsizetype rowAt(int y) const;
    /// -1 for a card that is out of view.
    qsizetype rowInView(const QString& id) const;
    QRect rowRect(qsizetype row) const;

    QStringList m_ids;
    /// The top of each row, which is a card and the gap above it, and then the bottom of the last.
    std::vector<int> m_tops{0};
    std::map<qsizetype, NoteCard> m_cards;
    QString m_selectedID;
    bool m_isLayingOut = false;
};

} // namespace penvar
