/*
 * Runs any text through the Markdown readers, then checks the ranges that formatting and search
 * give back. The selection and the search word come from a checksum of the input, so a failure can
 * be repeated.
 */
#include "Targets.h"
#include "markdown/MarkdownFormat.h"
#include "markdown/MarkdownInline.h"
#include "markdown/MarkdownParser.h"
#include "model/Note.h"

namespace penvar::Fuzz {
namespace {

void checkFormatting(const QString& text, TextRange selection)
{
    for (const MarkdownFormat format : allMarkdownFormats) {
        const TextEdit edit = MarkdownEdits::format(format, text, selection);
        // The new selection counts in the edited text, so that text has to be put together first.
        const QString edited = text.first(edit.range.location) + edit.replacement + text.sliced(edit.range.end());
        expect(edit.selection.location >= 0 && edit.selection.end() <= edited.size(), "a selection lies in its text");
        if (wrapsSelection(format) && selection.length > 0) {
            expect(edited.mid(edit.selection.location, edit.selection.length)
                    == text.mid(selection.location, selection.length),
                "formatting keeps the selected words");
        }
    }
}

} // namespace

void markdown(const QByteArray& input)
{
    const Note note{.body = QString::fromUtf8(input)};
    const QString& text = note.body;
    MarkdownParser::parse(text);
    MarkdownInline::scan(text);
    note.excerpt();
    note.taskProgress();
    note.allTags();

    const auto hash = qsizetype(qChecksum(input));
    // The added 1 lets the selection start at the end and avoids a division by zero for an empty
    // text. With 10 characters and a hash of 25, start is 3 and the length is 4.
    const qsizetype start = hash % (text.size() + 1);
    checkFormatting(text, {start, std::min(hash % 7, text.size() - start)});
    for (const TextRange match : Text::findAll(text, text.mid(start, 3)))
        expect(match.length > 0 && match.end() <= text.size(), "a match lies in its text");
}

} // namespace penvar::Fuzz
