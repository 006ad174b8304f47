/*
 * Searches the text of the editor and steps through the matches. Each search remembers the query
 * and the text it ran on, and the later calls compare against these to tell whether the match
 * ranges still hold. Showing a match moves the selection, while followFindMatches searches again
 * without moving it.
 */
#include "state/AppState.h"

namespace penvar {

bool AppState::showFindBar()
{
    if (!editorTextView)
        return false;
    const TextRange selection = editorTextView->selection();
    const QString selected = editorTextView->text().mid(selection.location, selection.length);
    if (!selected.isEmpty() && !selected.contains(u'\n'))
        findQuery = selected;
    findVisible = true;
    // Needed even if the query stays the same: findQueryAssigned skips an unchanged query,
    // although the text may have changed.
    recomputeFindMatches();
    findFocusRequest = findFocusRequest.peek() + 1;
    return true;
}

void AppState::closeFindBar()
{
    findVisible = false;
    findMatches = QList<TextRange>();
    findIndex = 0;
    if (editorTextView)
        editorTextView->takeFocus();
}

void AppState::recomputeFindMatches()
{
    searchEditorText();
    // Relies on a search without an editor finding nothing, since the editor is not checked again
    // here.
    if (!findMatches().isEmpty())
        editorTextView->showMatch(findMatches()[findIndex()]);
}

void AppState::followFindMatches()
{
    // The selection has moved with the characters, so the match that it shows stays the current one.
    if (findVisible() && editorTextView)
        searchEditorText();
}

void AppState::searchEditorText()
{
    m_searchedQuery = findQuery();
    m_searchedText = editorTextView ? editorTextView->text() : QString();
    findMatches = Text::findAll(m_searchedText, m_searchedQuery);
    findIndex = 0;
    if (findMatches().isEmpty())
        return;
    // The first match at or after the caret, wrapping to the start. With matches at 5, 20 and 40,
    // a caret at 25 gives index 2, and one at 50 gives 3 % 3 = 0.
    const auto fromCaret =
        std::ranges::lower_bound(findMatches(), editorTextView->selection().location, {}, &TextRange::location);
    findIndex = (fromCaret - findMatches().begin()) % findMatches().size();
}

void AppState::findNext()
{
    stepMatch(1);
}

void AppState::findPrev()
{
    stepMatch(-1);
}

QString AppState::findStatus() const
{
    if (findQuery().isEmpty())
        return {};
    if (findMatches().isEmpty())
        return loc("0 Treffer", "0 matches");
    return QString("%1/%2").arg(findIndex() + 1).arg(findMatches().size());
}

void AppState::findQueryAssigned()
{
    if (findVisible() && findQuery() != m_searchedQuery)
        recomputeFindMatches();
}

void AppState::stepMatch(int step)
{
    if (!editorTextView || !findVisible())
        return;
    if (editorTextView->text() != m_searchedText) {
        // The ranges are those of an older text. The new search stops at the next match, which may be step enough.
        const TextRange before = editorTextView->selection();
        recomputeFindMatches();
        if (step > 0 && editorTextView->selection() != before)
            return;
    }
    const qsizetype count = findMatches().size();
    if (count == 0)
        return;
    // Adding count keeps the sum from going negative: of 3 matches, a step back from index 0 gives
    // (0 - 1 + 3) % 3 = 2.
    findIndex = (findIndex() + step + count) % count;
    editorTextView->showMatch(findMatches()[findIndex()]);
}

} // namespace penvar
