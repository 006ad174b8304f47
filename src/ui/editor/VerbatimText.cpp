#include "ui/editor/VerbatimText.h"

#include "platform/Text.h"
#include "ui/editor/LongLines.h"
#include "ui/editor/Pictures.h"

#include <QTextCharFormat>

namespace penvar::VerbatimText {

namespace {

constexpr int originalCharacter = QTextFormat::UserProperty;
/// On the separator of a long line's break: how many units before it belong to its character, as stand-ins.
constexpr int unitsBefore = QTextFormat::UserProperty + 1;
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

/// Where the character that ends with the separator at `separator` begins, not before `from`, however long it is. A
/// break inside a character, which a line never gets, would keep only a surrogate pair together.
qsizetype characterStart(QStringView text, qsizetype separator, qsizetype from)
{
    if (Text::isGraphemeBoundary(text, separator + 1, from)) {
        for (qsizetype start = separator; start >= from; --start) {
            if (Text::isGraphemeBoundary(text, start, from))
                return start;
        }
    }
    return separator > from && text[separator].isLowSurrogate() && text[separator - 1].isHighSurrogate() ? separator - 1
                                                                                                         : separator;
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
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const LongLines::IsPicture isPicture = picturesOf(cursor.document()->defaultFont());
    const QString before = cursor.block().text().first(cursor.positionInBlock());
    const std::vector<qsizetype> breaks =
        LongLines::blockBreaks(text, LongLines::weightOf(before, isPicture), isPicture);
    // The other units of the character that a break's separator ends enter as stand-ins, and it is drawn whole.
    std::vector<qsizetype> characterStarts;
    for (qsizetype from = 0; const qsizetype at : breaks) {
        characterStarts.push_back(characterStart(text, at, from));
        from = at + 1;
    }
    auto nextBreak = breaks.begin();
    auto nextStart = characterStarts.begin();
    qsizetype inserted = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool breaksLine = nextBreak != breaks.end() && *nextBreak == at;
        const bool isPartBeforeBreak = nextBreak != breaks.end() && *nextStart <= at && at < *nextBreak;
        const auto standIn = breaksLine ? std::nullopt
            : isPartBeforeBreak         ? std::optional(invisible)
                                        : standInFor(QStringView(text).sliced(at));
        if (!breaksLine && !standIn)
            continue;
        QTextCharFormat marked;
        marked.setProperty(originalCharacter, int(text[at].unicode()));
        cursor.insertText(text.mid(inserted, at - inserted), plain);
        if (breaksLine) {
            marked.setProperty(unitsBefore, int(at - *nextStart));
            cursor.insertBlock(cursor.blockFormat(), marked);
            ++nextBreak;
            ++nextStart;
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
    QString whole(*character);
    // Read from the fragments, since a cursor would lay out the block, which asks for this. Equal stand-ins side by
    // side share one.
    qsizetype missing = block.next().charFormat().intProperty(unitsBefore);
    for (auto fragment = block.end(); missing > 0 && fragment != block.begin();) {
        --fragment;
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (!format.hasProperty(originalCharacter))
            break;
        const qsizetype taken = std::min<qsizetype>(missing, fragment.fragment().length());
        whole.prepend(QString(taken, QChar(char16_t(format.intProperty(originalCharacter)))));
        missing -= taken;
    }
    // An edit inside the stand-ins may have left others there.
    return Text::nextGrapheme(whole, 0) == whole.size() ? whole : QString(*character);
}

} // namespace penvar::VerbatimText
