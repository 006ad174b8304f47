#include "ui/editor/VerbatimText.h"

#include <QTextCharFormat>

#include <optional>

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

} // namespace

void insert(QTextCursor& cursor, const QString& text)
{
    const QTextCharFormat plain;
    QTextCharFormat marked;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype inserted = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const auto standIn = standInFor(QStringView(text).sliced(at))) {
            marked.setProperty(originalCharacter, int(text[at].unicode()));
            cursor.insertText(text.mid(inserted, at - inserted), plain);
            cursor.insertText(*standIn, marked);
            inserted = at + 1;
        }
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
            character = u'\n';
        } else if (character == invisible || character == QChar::LineSeparator) {
            probe.setPosition(position);
            if (const int original = probe.charFormat().intProperty(originalCharacter))
                character = QChar(original);
        }
    }
    return text;
}

} // namespace penvar::VerbatimText
