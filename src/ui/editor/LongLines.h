#pragma once

#include <QStringView>

#include <functional>
#include <vector>

namespace penvar::LongLines {

/// A line that fills more than this enters the editor's document as several blocks. Qt lays out a whole block, and
/// reads all of it again for each move of the caret, so a longer block makes every key slow, and one of about 128
/// million characters cannot be laid out at all. Hand-written paragraphs stay well below it.
constexpr qsizetype longestBlock = 8192;

/// Whether a character is drawn as a coloured picture. Qt decodes the picture again each time that it lays out a text
/// that holds it, which takes a hundred times as long as a letter and more.
using IsPicture = std::function<bool(char32_t)>;

/// What a picture fills of a block besides its units, so that a key in a line of flags or families stays quick: a
/// block holds about 128 of them, more than a paragraph written by hand has, so that only a line made of them breaks.
constexpr qsizetype pictureWeight = 60;

/// How much of a block `text` fills: a unit each, and `pictureWeight` more for each picture. A flag, and an emoji
/// with a skin tone or joined to others, are one picture each.
qsizetype weightOf(QStringView text, const IsPicture& isPicture);

/// Where `text` breaks into blocks, when it goes into a block that `weightBefore` of it fills already. Each is
/// the index of one of its own characters, which becomes the separator of two blocks: preferably a line break that is
/// not a line feed, else a space, else punctuation, and never a carriage return before a line feed nor the first half
/// of a surrogate pair. The second half of a pair where nothing else is near. Where every character near is made of
/// several, as flags or a letter with a mark, the last piece of one, so the next block begins with a whole character.
/// Never inside a character, however long: where none ends near the bound, the block goes on to the end of the one
/// that reaches over it. Neither while the block that the text goes into may grow to twice the bound instead.
std::vector<qsizetype> blockBreaks(QStringView text, qsizetype weightBefore, const IsPicture& isPicture = {});

} // namespace penvar::LongLines
