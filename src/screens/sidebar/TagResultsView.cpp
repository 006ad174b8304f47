/*
 * Lists the notes that carry one tag, under a header with the tag and their number. The view holds
 * the computed ids, and the painted rows take their count, height and text from them, so the
 * header, the empty text and the list change together. A click dismisses the popover and then
 * selects the note in the app state.
 */
#include "screens/sidebar/TagResultsView.h"

#include "ui/kit/Kit.h"
#include "ui/kit/PaintedItems.h"
#include "ui/kit/Popover.h"

namespace penvar {

namespace {

constexpr int popoverWidth = 260;
constexpr int tallestList = 260;
constexpr QMargins rowPadding(14, 8, 14, 8);
constexpr int lineSpacing = 2;

QFont titleFont()
{
    return Fonts::text(13, QFont::DemiBold);
}

QFont notebookFont()
{
    return Fonts::mono(10);
}

// The ids are a reference to the view's computed list and not a copy. Rows have one common height,
// so a row's place is its index times that height.
class NoteRows : public PaintedItems {
public:
    NoteRows(AppState& state, const Computed<QStringList>& ids)
        : PaintedItems(7)
        , m_state(state)
        , m_ids(ids)
    {
        View(this).width(popoverWidth).height([this] { return int(count()) * m_rowHeight(); });
    }

    qsizetype count() const override { return m_ids().size(); }
    QRect itemRect(qsizetype index) const override { return {0, int(index) * m_rowHeight(), width(), m_rowHeight()}; }
    QSize sizeHint() const override { return minimumSize(); }

private:
    void paintItem(QPainter& painter, qsizetype index, bool) override
    {
        // The ids are computed from the same notes in which they are looked up here, and the
        // result is used without a check.
        const Note* note = m_state.notes.find(m_ids()[index]);
        QRect line = itemRect(index).marginsRemoved(rowPadding);
        line.setHeight(lineHeight(titleFont()));
        paintText(painter, line, note->title, titleFont(), theme().text);
        line.translate(0, line.height() + lineSpacing);
        line.setHeight(lineHeight(notebookFont()));
        paintText(painter, line, m_state.notebookName(note->notebookID), notebookFont(), theme().textMute);
    }

    void activate(qsizetype index) override
    {
        // The id is copied out before the popover that holds the list is dismissed.
        const QString id = m_ids()[index];
        Popover::dismiss();
        // Tagged notes can come from different notebooks, so no notebook stays selected.
        m_state.selectedNotebookID = std::nullopt;
        m_state.showNote(id);
        m_state.cmdOpen = false;
    }

    AppState& m_state;
    const Computed<QStringList>& m_ids;
    // With line heights of 16 and 12, for example, a row is 8 + 16 + 2 + 12 + 8 = 46 high.
    // paintItem() steps down by the same parts.
    Computed<int> m_rowHeight{[] {
        return rowPadding.top() + lineHeight(titleFont()) + lineSpacing + lineHeight(notebookFont())
            + rowPadding.bottom();
    }};
};

} // namespace

TagResultsView::TagResultsView(AppState& state, const QString& tag)
    : m_noteIDs([&state, tag] { return state.notes.idsTagged(tag); })
{
    column({.spacing = 0, .align = Align::fill},
        row({.spacing = 6, .padding = {14, 12, 14, 8}}, label("#" + tag).font(Fonts::mono, 12).color(&Theme::cyan),
            label([this] { return QString("· %1").arg(m_noteIDs().size()); })
                .font(Fonts::mono, 11)
                .color(&Theme::textMute)
                .keepWidth()),
        divider(), label({"Keine Notizen", "No notes"}).color(&Theme::textMute).padding(14).visible([this] {
            return m_noteIDs().isEmpty();
        }),
        scrolling(View(new NoteRows(state, m_noteIDs)).name("taggedNotes")).maxHeight(tallestList).visible([this] {
            // The opposite of the condition of the empty text, so just one of the two shows.
            return !m_noteIDs().isEmpty();
        }))
        .width(popoverWidth)
        .attachTo(this);
}

} // namespace penvar
