/*
 * Turns formatting commands and dialog input into text edits or Markdown strings, leaving the
 * given text untouched. The table in syntaxOf decides whether a command can wrap; format then
 * either wraps a non-empty selection or has insert put the command's sample in its place. Nothing
 * is kept between calls. A selection must lie within the text passed with it, because its
 * positions index that text directly.
 */
#include "markdown/MarkdownFormat.h"

#include "model/Language.h"

#include <QStringList>

#include <algorithm>

namespace penvar {

namespace {

// With lineStart, the opening goes before the line in which the selection begins, and later
// selected lines get none.
enum class Wrapping { never, bothSides, lineStart };

/// A command's sample is `opening`, `word` and `closing`. The word ends up selected, ready to be typed over.
struct Syntax {
    QStringView opening;
    QStringView word;
    QStringView closing;
    Wrapping wrapping;
    bool isBlock;
};

Syntax syntaxOf(MarkdownFormat format)
{
    switch (format) {
    case MarkdownFormat::bold: return {u"**", u"fett", u"**", Wrapping::bothSides, false};
    case MarkdownFormat::italic: return {u"*", u"kursiv", u"*", Wrapping::bothSides, false};
    case MarkdownFormat::code: return {u"`", u"Code", u"`", Wrapping::bothSides, false};
    case MarkdownFormat::heading1: return {u"# ", u"Überschrift", u"", Wrapping::lineStart, true};
    case MarkdownFormat::heading2: return {u"## ", u"Überschrift", u"", Wrapping::lineStart, true};
    case MarkdownFormat::heading3: return {u"### ", u"Überschrift", u"", Wrapping::lineStart, true};
    case MarkdownFormat::link: return {u"[", u"Text", u"](https://)", Wrapping::never, false};
    case MarkdownFormat::quote: return {u"> ", u"Zitat", u"", Wrapping::lineStart, true};
    case MarkdownFormat::list: return {u"- Punkt\n  - Unterpunkt\n- Punkt", u"", u"", Wrapping::never, true};
    case MarkdownFormat::checkbox: return {u"- [ ] ", u"", u"", Wrapping::never, true};
    }
    // A new enumerator needs a case here and in help, since running past the switch is undefined
    // behaviour.
    Q_UNREACHABLE();
}

QString enclosed(const Syntax& syntax, QStringView content)
{
    return syntax.opening.toString().append(content).append(syntax.closing);
}

TextEdit wrapSelection(const Syntax& syntax, QStringView text, TextRange selection)
{
    // The selected text moves right by the length of the opening: with bold, "ab" at 3 is selected
    // at 5 afterwards.
    const TextRange shifted{selection.location + syntax.opening.size(), selection.length};
    if (syntax.wrapping == Wrapping::bothSides)
        return {selection, enclosed(syntax, text.sliced(selection.location, selection.length)), shifted};

    // Without a line feed before the selection, lastIndexOf gives -1 and the line starts at 0. In
    // "ab\ncd" with the selection at 4 it gives 2, so the line starts at 3.
    const qsizetype lineStart = text.first(selection.location).lastIndexOf(u'\n') + 1;
    return {{lineStart, 0}, syntax.opening.toString(), shifted};
}

TextEdit insertSnippet(const Syntax& syntax, QStringView text, TextRange selection)
{
    TextEdit edit = MarkdownEdits::insert(enclosed(syntax, syntax.word), syntax.isBlock, text, selection);
    // The caret is behind the sample here. Counting back from it works with or without a line feed
    // in front: bold inserted at 0 has its caret at 8, and 8 - 2 - 4 = 2 is where the word begins.
    edit.selection = {edit.selection.location - syntax.closing.size() - syntax.word.size(), syntax.word.size()};
    return edit;
}

} // namespace

QString help(MarkdownFormat format)
{
    switch (format) {
    case MarkdownFormat::bold: return loc("Fett", "Bold");
    case MarkdownFormat::italic: return loc("Kursiv", "Italic");
    case MarkdownFormat::code: return "Code";
    case MarkdownFormat::heading1: return loc("Überschrift 1", "Heading 1");
    case MarkdownFormat::heading2: return loc("Überschrift 2", "Heading 2");
    case MarkdownFormat::heading3: return loc("Überschrift 3", "Heading 3");
    case MarkdownFormat::link: return "Link";
    case MarkdownFormat::quote: return loc("Zitat", "Quote");
    case MarkdownFormat::list: return loc("Liste (2 Ebenen)", "List (2 levels)");
    case MarkdownFormat::checkbox: return loc("Checkbox / Aufgabe", "Checkbox / task");
    }
    Q_UNREACHABLE();
}

bool wrapsSelection(MarkdownFormat format)
{
    return syntaxOf(format).wrapping != Wrapping::never;
}

TextEdit MarkdownEdits::format(MarkdownFormat format, QStringView text, TextRange selection)
{
    // An empty selection has nothing to wrap, so there even bold inserts its sample.
    if (selection.length > 0 && wrapsSelection(format))
        return wrapSelection(syntaxOf(format), text, selection);
    return insertSnippet(syntaxOf(format), text, selection);
}

TextEdit MarkdownEdits::insert(const QString& markdown, bool isBlock, QStringView text, TextRange selection)
{
    // The location is tested first because nothing precedes a selection at 0.
    const bool needsNewLine = isBlock && selection.location > 0 && text[selection.location - 1] != u'\n';
    const QString replacement = needsNewLine ? u'\n' + markdown : markdown;
    return {selection, replacement, {selection.location + replacement.size(), 0}};
}

QString MarkdownEdits::normalizedURL(QStringView address)
{
    const QString url = Text::withoutBlanks(address).toString();
    const bool isComplete =
        url.contains("://") || url.startsWith("mailto:") || url.startsWith("tel:") || url.startsWith('#');
    return url.isEmpty() || isComplete ? url : "https://" + url;
}

QString MarkdownEdits::linkMarkdown(QStringView address, QStringView description)
{
    const QString url = normalizedURL(address);
    if (url.isEmpty())
        return {};
    const QString label = Text::withoutBlanks(description).toString();
    return '[' + (label.isEmpty() ? url : label) + "](" + url + ')';
}

QString MarkdownEdits::listMarkdown(int depth)
{
    const QStringList words{loc("Punkt", "Item"), loc("Unterpunkt", "Sub-item"), "Detail", loc("Ebene 4", "Level 4")};
    const QString outermost = "- " + words.first();
    QStringList lines{outermost};
    // Levels beyond the fourth repeat the last word. Depth 3 gives lines indented by 0, 2, 4 and
    // again 0 spaces, while a depth of 1 or less gives just the two outermost lines.
    for (qsizetype level = 1; level < depth; ++level)
        lines << QString(2 * level, ' ') + "- " + words[std::min(level, words.size() - 1)];
    lines << outermost;
    return lines.join('\n');
}

} // namespace penvar
