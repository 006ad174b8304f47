/*
 * Checks the line count of a text, and that a note may have exactly the permitted number of lines
 * but not one more.
 */
#include "platform/FileLimits.h"

namespace penvar {
namespace {

TEST(FileLimits, WhateverTheEditorMakesALineOfCountsAgainstTheLinesOfANote)
{
    constexpr qsizetype bound = FileLimits::noteLines;
    const struct {
        QString text;
        // Five, as CR LF is one break and the break at the end starts no further line.
        qsizetype lines;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {"a\r\nb\rc\u2028d\u2029e\n", 5},
        {QString("a\n").repeated(bound), bound},
        {QString("\n").repeated(bound - 1) + "a", bound},
        {QString("a\n").repeated(bound) + "a", bound + 1},
        {QString("\r\n").repeated(bound), bound},
        {QString("a\r").repeated(bound + 1), bound + 1},
        {QString("\r").repeated(bound + 1), bound + 1},
        {QString("a\u2029").repeated(bound + 1), bound + 1},
        {QString("\u2028").repeated(bound + 1), bound + 1},
    };
    for (const auto& [text, lines] : cases) {
        // Names the case by its first characters, as the whole text may be very long.
        EXPECT_EQ(FileLimits::editorLinesOf(text), lines)
            << text.first(std::min<qsizetype>(6, text.size())).toStdString();
        EXPECT_EQ(FileLimits::hasTooManyLinesForANote(text), lines > bound);
    }
}

} // namespace
} // namespace penvar
