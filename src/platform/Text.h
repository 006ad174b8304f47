#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace penvar {

/// A stretch of text in UTF-16 code units.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }

    bool operator==(const TextRange&) const = default;
};

/// Text the way people count it. For case mapping use `QString::toUpper` and `toLower`: they follow Unicode's full
/// mapping ("ß" becomes "SS") and no locale.
namespace Text {

/// A tab or a space of any width, but no line break.
bool isBlank(QChar character);
bool isLineBreak(QChar character);
bool isLetter(char32_t scalar);
bool isNumber(char32_t scalar);
/// A regional indicator. Two of them make a flag.
bool isFlagLetter(char32_t scalar);

/// Removes blanks from both ends. Unlike `QString::trimmed`, it leaves line breaks alone.
QString trimBlanks(const QString& text);
/// `trimBlanks` without the copy.
QStringView withoutBlanks(QStringView text);
/// The trimmed, non-empty pieces of a comma-separated list.
QStringList splitList(QStringView text);

/// The Unicode scalar that starts at `position`.
char32_t scalarAt(QStringView text, qsizetype position);
/// Where the user-perceived character that starts at `position` ends.
qsizetype nextGrapheme(QStringView text, qsizetype position);
/// Where the user-perceived character that ends at `position` starts.
qsizetype previousGrapheme(QStringView text, qsizetype position);
/// Whether a user-perceived character ends at `position`, judged from the text around it. `from`, at or before it, is
/// where one surely begins, for flags pair up from the start of their run.
bool isGraphemeBoundary(QStringView text, qsizetype position, qsizetype from = 0);
qsizetype graphemeCount(QStringView text);
QStringList graphemes(QStringView text);
/// At most the first `count` user-perceived characters.
QString prefix(QStringView text, qsizetype count);

/// `QString::normalized` in linear time. A pile of marks higher than any writing needs is put in order piece by piece.
QString normalized(const QString& text, QString::NormalizationForm form = QString::NormalizationForm_C);

/// Orders by code point, where `QString` orders by UTF-16 unit.
bool precedes(QStringView a, QStringView b);
/// Every match of `query` from left to right, none overlapping. Case is ignored, canonically equivalent spellings are
/// equal, and a match never splits a user-perceived character.
QList<TextRange> findAll(QStringView text, QStringView query);

/// Nothing when the bytes are not valid UTF-8.
std::optional<QString> decodeUtf8(QByteArrayView bytes);
/// The text of a file from anywhere: UTF-16 when it begins with a byte-order mark for it, else UTF-8 when it is
/// valid, else Latin-1, which every byte is.
QString decodeFile(QByteArrayView bytes);

} // namespace Text

} // namespace penvar
