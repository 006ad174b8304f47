#include "ui/editor/VerbatimText.h"

#include "ui/editor/LongLines.h"

#include <QTextCharFormat>

namespace penvar::VerbatimText {

namespace {

constexpr int originalCharacter = QTextFormat::UserProperty;
constexpr QChar invisible = QChar::ByteOrderMark;
constexpr char16_t frameStart = 0xfdd0;
constexpr char16_t frameEnd = 0xfdd1;

/// For the first character of `rest`. What breaks a line elsewhere is shown as a break, but starts no block.
std::optional<QChar> standInFor(QStringView rest)
{
    switch (rest.front().unicode()) {
    case QChar::CarriageReturn: return rest.startsWith(u"\r\n") ? invisible : QChar::LineSeparator;
    case frameStart:
    case frameEnd: return invisible;
    case QChar::ParagraphSeparator: return QChar::LineSeparator;
    default: return std::nullopt;
    }
}

/// A separator that a line feed made has a plain format, and none comes before the first block.
std::optional<QChar> originalBefore(const QTextBlock& block)
{
    const QTextCharFormat format = block.charFormat();
    if (block.position() == 0 || !format.hasProperty(originalCharacter))
        return std::nullopt;
    return QChar(char16_t(format.intProperty(originalCharacter)));
}

} // namespace

void insert(QTextCursor& cursor, const QString& text)
{
    const QTextCharFormat plain;
    QTextCharFormat marked;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const std::vector<qsizetype> breaks = LongLines::blockBreaks(text, cursor.positionInBlock());
    auto nextBreak = breaks.begin();
    qsizetype inserted = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool breaksLine = nextBreak != breaks.end() && *nextBreak == at;
        const bool startsBrokenPair = nextBreak != breaks.end() && *nextBreak == at + 1 && text[at].isHighSurrogate();
        const auto standIn = breaksLine ? std::nullopt
            : startsBrokenPair          ? std::optional(invisible)
                                        : standInFor(QStringView(text).sliced(at));
        if (!breaksLine && !standIn)
            continue;
        marked.setProperty(originalCharacter, int(text[at].unicode()));
        cursor.insertText(text.mid(inserted, at - inserted), plain);
        if (breaksLine) {
            cursor.insertBlock(cursor.blockFormat(), marked);
            ++nextBreak;
        } else {
            cursor.insertText(*standIn, marked);
        }
        inserted = at + 1;
    }
    cursor.insertText(text.mid(inserted), plain);
    cursor.endEditBlock();
}

QString selected(const QTextCursor& cursor)
{
    QString text = cursor.selectedText();
    QTextCursor probe = cursor;
    int position = cursor.selectionStart();
    for (QChar& character : text) {
        ++position;
        if (character == QChar::ParagraphSeparator) {
            character = originalBefore(cursor.document()->findBlock(position)).value_or(u'\n');
        } else if (character == invisible || character == QChar::LineSeparator) {
            probe.setPosition(position);
            if (const int original = probe.charFormat().intProperty(originalCharacter))
                character = QChar(original);
        }
    }
    return text;
}

std::optional<QChar> brokenAfter(const QTextBlock& block)
{
    const QTextBlock next = block.next();
    return next.isValid() ? originalBefore(next) : std::nullopt;
}

QString characterBrokenAfter(const QTextBlock& block)
{
    const auto character = brokenAfter(block);
    if (!character)
        return {};
    if (!character->isLowSurrogate() || block.length() < 2)
        return *character;
    // Read from the fragment, since a cursor would lay out the block, which asks for this.
    auto last = block.end();
    --last;
    const auto first = QChar(char16_t(last.fragment().charFormat().intProperty(originalCharacter)));
    return first.isHighSurrogate() ? QString(first) + *character : QString(*character);
}

} // namespace penvar::VerbatimText
