/*
 * Applies Markdown edits to the editor, computed from its current text and selection, and then
 * gives it the focus back. Without an editor nothing happens.
 */
#include "state/AppState.h"

namespace penvar {

void AppState::insertMarkdown(MarkdownFormat format)
{
    if (!editorTextView)
        return;
    lastMarkdownFormat = format;
    editorTextView->apply(MarkdownEdits::format(format, editorTextView->text(), editorTextView->selection()));
    editorTextView->takeFocus();
}

void AppState::insertMarkdownText(const QString& text, bool isBlock)
{
    // Leaves lastMarkdownFormat alone, so repeating still applies the last format and not this
    // text.
    if (!editorTextView)
        return;
    editorTextView->apply(MarkdownEdits::insert(text, isBlock, editorTextView->text(), editorTextView->selection()));
    editorTextView->takeFocus();
}

void AppState::repeatLastMarkdown()
{
    if (editorTextView && editorTextView->isFocused() && lastMarkdownFormat())
        insertMarkdown(*lastMarkdownFormat());
}

} // namespace penvar
