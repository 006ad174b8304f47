/*
 * Checks what a note derives from its body: task counts, excerpt and hashtags, including text with
 * combining accents and characters outside the basic plane.
 */
#include "model/Note.h"

#include "platform/Text.h"

namespace penvar {
namespace {

TEST(Note, CountsOnlyHyphenItemsThatHaveText)
{
    // Counted are a, b, c and d, of which c and d are done. The item without text, the one with a
    // star and the one inside a line are not.
    const Note note{.body = "- [ ] a\n- [] b\n\t- [X] c\n- [x] d\n- [ ] \n* [ ] e\ntext - [ ] f"};
    EXPECT_EQ(note.taskProgress(), (TaskProgress{.done = 2, .total = 4}));
}

TEST(Note, ExcerptIsTheFirstLineWithWordsWithoutItsMarks)
{
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"\n \n###\n ## **Big** `code` \nmore", "Big code"},
        {"snake_case *_*", "snakecase **"},
    };
    for (const auto& [body, excerpt] : cases)
        EXPECT_EQ(Note{.body = body}.excerpt(), excerpt);
}

TEST(Note, HashtagsStartWithALetterOutsideAWord)
{
    // Tags differ by case, but composed and decomposed accents give the same tag. An underscore
    // before the hash does not count as part of a word; an accent does.
    const std::pair<QString, QStringList> cases[] = {
        {"#Idee #idee #Idee", {"Idee", "idee"}},
        {"#1 a#b 2#c # d #", {}},
        {"(#b) x_#tag #a_b-c ##zwei #x1#y", {"b", "tag", "a_b", "zwei", "x1"}},
        {"#cafe\u0301 #café e\u0301#no", {"café"}},
        {"#𝐀b 𝐀#no 😀#ja #\ufe0f\u20e3", {"𝐀b", "ja"}},
    };
    for (const auto& [body, tags] : cases)
        EXPECT_EQ(Note{.body = body}.allTags(), tags) << body.toStdString();

    // The note's own tags come first, and "two" is not repeated; tagString leaves out those of the
    // body.
    const Note note{.tags = {"one", "two"}, .body = "#two #three"};
    EXPECT_EQ(note.allTags(), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(note.tagString(), "#one  #two");
}

TEST(Note, AnEndlessPileOfAccentsStopsNeitherTheTagsNorASearch)
{
    const Note note{.body = "#e" + QString("\u0301\u0323").repeated(300'000) + " cafe\u0301"};
    EXPECT_EQ(note.allTags().size(), 1);
    EXPECT_EQ(Text::findAll(note.body, u"café").size(), 1);
}

} // namespace
} // namespace penvar
