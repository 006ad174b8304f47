/*
 * Lays out a long list of cards piecemeal. `m_tops` holds a position for every row, at first
 * estimated, and `m_cards` holds the finished cards of the rows in view. Changes to the list, a
 * resize, a scroll or an edit that alters a card's height end in `layOut`, which replaces
 * estimates with real heights until the view is filled and then sets the scroll bar. Throughout,
 * an anchor row says which card must not move on screen while rows above it change their height.
 */
#include "screens/notes/CardScroller.h"

#include "state/AppState.h"
#include "ui/kit/Scroll.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace penvar {

namespace {

constexpr int inset = 8;
constexpr int cardGap = 3;
constexpr int scrollStep = 28;

} // namespace

CardScroller::CardScroller(AppState& state)
    : m_state(state)
{
    makeBare(this);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(scrollStep);

    // Only the list and the notebook are to trigger this again. `showNotes` reads the notes
    // themselves, and if that were tracked, each edit would run through the whole list.
    observe(this, [this, shownNotebook = state.selectedNotebookID.peek()]() mutable {
        const QStringList ids = m_state.filteredNoteIDs();
        const bool isAnotherNotebook = shownNotebook != m_state.selectedNotebookID();
        shownNotebook = m_state.selectedNotebookID();
        untracked([&] { showNotes(ids, isAnotherNotebook); });
    });
    watch(
        this, [&state] { return state.selectedNoteID(); },
        [this](const QString& id) {
            // The former selection is needed to tell whether its note still exists.
            const QString before = std::exchange(m_selectedID, id);
            viewport()->update();
            // The selection that replaces a deleted note is not the user's choice, and must not carry them off.
            if (m_state.notes.contains(before))
                reveal(id);
        });
    // Each of these can change the text or the height of any card, so no finished card can be
    // kept.
    onChange(
        this, [&state] { return std::tuple(theme(), LocState::effective(), state.today()); },
        [this] { layOutAgain(); });
    state.notes.onEdited(this, [this](const QString& id) { untracked([&] { refreshCard(id); }); });
}

QStringList CardScroller::idsInView() const
{
    QStringList ids;
    // The map is sorted by row, which gives the order from the top.
    for (const auto& [row, card] : m_cards)
        ids << m_ids[row];
    return ids;
}

QRect CardScroller::cardRect(const QString& id) const
{
    const qsizetype row = rowInView(id);
    return row < 0 ? QRect() : rowRect(row);
}

QString CardScroller::idAt(int y) const
{
    const int place = scrollTop() + y;
    return place < m_tops.back() ? m_ids.value(rowAt(place)) : QString();
}

void CardScroller::reveal(const QString& id)
{
    const qsizetype row = m_ids.indexOf(id);
    if (row < 0)
        return;
    // Laid out first, so that the positions below rest on the real height and not on an estimate.
    layOutRow(row);
    const int showingBottom = m_tops[row + 1] + inset - viewport()->height();
    const int showingTop = m_tops[row] + cardGap - inset;
    // In a viewport of 400, a row from 605 to 705 gives 313 and 600. From 0 the view moves down to
    // 313, from 900 up to 600, and between the two it stays. For a card taller than the view, the
    // top wins.
    layOut(std::min(std::max(scrollTop(), showingBottom), showingTop), row);
}

QPixmap CardScroller::picture(const QString& id) const
{
    const QRect rect({}, cardRect(id).size());
    QPixmap picture(rect.size() * devicePixelRatio());
    picture.setDevicePixelRatio(devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // `at` throws for a card out of view. The card is drawn as a selected one, on a transparent
    // ground.
    m_cards.at(rowInView(id)).paint(painter, rect, true);
    return picture;
}

void CardScroller::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), theme().bg);
    for (const auto& [row, card] : m_cards) {
        if (rowRect(row).intersects(event->rect()))
            card.paint(painter, rowRect(row), m_ids[row] == m_selectedID);
    }
}

void CardScroller::resizeEvent(QResizeEvent*)
{
    untracked([this] { layOutAgain(); });
}

void CardScroller::scrollContentsBy(int, int)
{
    // `layOut` sets the scroll bar itself, which leads back here.
    if (m_isLayingOut)
        return;
    // A card that stays in view moves by exactly the distance scrolled.
    const int top = scrollTop();
    // The first finished card at or below the new top. If it is still in view it becomes the
    // anchor, so rows that are measured above it cannot push it away.
    const auto kept = m_cards.lower_bound(rowAt(top));
    const bool staysInView = kept != m_cards.end() && m_tops[kept->first] < top + viewport()->height();
    layOut(top, staysInView ? kept->first : rowAt(top));
}

void CardScroller::showNotes(const QStringList& ids, bool fromTop)
{
    if (ids == m_ids && !fromTop)
        return;

    // When notes have come or gone, the view stays with its cards. When they have only changed places, it stays put.
    qsizetype anchor = rowAt(scrollTop());
    const int offset = scrollTop() - m_tops[anchor];
    const bool staysAtTop = fromTop || scrollTop() == 0;
    // The anchor moves to the new row of the first card shown that is still in the list. If B was
    // at the top in row 1 and a note comes in before it, the anchor becomes 2.
    if (ids.size() != m_ids.size()) {
        const auto stays = [&](const auto& shown) { return ids.contains(m_ids[shown.first]); };
        if (const auto kept = std::ranges::find_if(m_cards, stays); kept != m_cards.end())
            anchor = ids.indexOf(m_ids[kept->first]);
    }

    // Replaced only now, because the rows in `m_cards` refer to the old list until this point.
    m_ids = ids;
    m_cards.clear();
    m_tops.resize(ids.size() + 1);
    const int usualPitch = cardGap + NoteCard::usualHeight();
    // All rows go back to the usual height. The first starts at 5, so that its card, after the gap
    // of 3, starts at the inset of 8.
    for (size_t row = 0; row < m_tops.size(); ++row)
        m_tops[row] = inset - cardGap + int(row) * usualPitch;
    if (staysAtTop || ids.isEmpty())
        return layOut(0, 0);
    // The list may have become shorter than the old row number: with 4 notes left, row 7 becomes
    // 3.
    anchor = std::min(anchor, ids.size() - 1);
    // With the usual height, an offset deep into a tall card would land in a later row.
    layOutRow(anchor);
    layOut(m_tops[anchor] + offset, anchor);
}

void CardScroller::refreshCard(const QString& id)
{
    const qsizetype row = rowInView(id);
    // A card out of view needs nothing now, as it is made from the current note when it comes into
    // view.
    if (row < 0 || m_cards.at(row).content() == NoteCard::Content::of(m_state, id))
        return;
    if (layOutRow(row) == 0)
        viewport()->update(rowRect(row));
    else
        layOut(scrollTop(), rowAt(scrollTop()));
}

void CardScroller::layOutAgain()
{
    // The positions stay, so the last heights serve as estimates for the new layout.
    m_cards.clear();
    layOut(scrollTop(), rowAt(scrollTop()));
}

void CardScroller::layOut(int top, qsizetype anchor)
{
    const int height = viewport()->height();
    // At the end of the list the view stays at the end, even when heights change. A list that
    // starts at 0 does not count as being at its end.
    const bool staysAtEnd = top > 0 && top >= lowestTop();
    const auto isInView = [&](qsizetype row) {
        return row >= rowAt(top) && row < m_ids.size() && m_tops[row] < top + height;
    };

    // Each round lays out one more row, which may move others into the view or out of it.
    for (;;) {
        top = staysAtEnd ? lowestTop() : std::clamp(top, 0, lowestTop());
        qsizetype row = rowAt(top);
        while (isInView(row) && m_cards.contains(row))
            ++row;
        // The loop comes to an end because each round adds a card and none is dropped until
        // afterwards.
        if (!isInView(row))
            break;
        const int growth = layOutRow(row);
        // If a row above the anchor grows from 60 to 100, the view moves down by the same 40, and
        // the anchor stays where it was on screen.
        if (row < anchor && top > 0)
            top += growth;
    }
    std::erase_if(m_cards, [&](const auto& shown) { return !isInView(shown.first); });

    // Covers the range too, since a smaller range can change the value and so cause a scroll.
    const QScopedValueRollback layingOut(m_isLayingOut, true);
    verticalScrollBar()->setRange(0, lowestTop());
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setValue(top);
    viewport()->update();
}

int CardScroller::layOutRow(qsizetype row)
{
    NoteCard card(NoteCard::Content::of(m_state, m_ids[row]), rowRect(row).width());
    const int growth = card.height() - rowRect(row).height();
    m_cards.insert_or_assign(row, std::move(card));
    // All later positions shift, including the bottom of the last row, so `m_tops` stays in
    // ascending order.
    if (growth != 0)
        std::for_each(m_tops.begin() + row + 1, m_tops.end(), [growth](int& top) { top += growth; });
    return growth;
}

int CardScroller::scrollTop() const
{
    return verticalScrollBar()->value();
}

int CardScroller::lowestTop() const
{
    return std::max(0, m_tops.back() + inset - viewport()->height());
}

qsizetype CardScroller::rowAt(int y) const
{
    // The last entry is a bottom and not a row, so it is left out. With tops of 5 and 108 and a
    // bottom of 211, 108 gives row 1 and so does 300, while 0 gives row 0.
    const qsizetype next = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y) - m_tops.begin();
    return std::max<qsizetype>(next - 1, 0);
}

qsizetype CardScroller::rowInView(const QString& id) const
{
    const auto found = std::ranges::find_if(m_cards, [&](const auto& shown) { return m_ids[shown.first] == id; });
    return found == m_cards.end() ? -1 : found->first;
}

QRect CardScroller::rowRect(qsizetype row) const
{
    // The gap belongs to the row but not to the card: a row from 5 to 108 has a card that starts
    // at 8 and is 100 high.
    return {inset, m_tops[row] + cardGap - scrollTop(), viewport()->width() - 2 * inset,
        m_tops[row + 1] - m_tops[row] - cardGap};
}

} // namespace penvar
