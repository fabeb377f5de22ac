/*
 * Tests the manual's store of pages in memory: sorting titles, looking pages up, extracting links
 * from text, grinding those links into lists in both directions, and searching. Pages are added
 * first; a lookup then prepares the store by itself if need be. Page numbers start at 1, and 0
 * means that no page was found. Problems with links reach the tests by three ways: the error
 * stack, the collected warnings and the diverted Info text.
 */
#include "manual/ManPages.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

namespace {

/// Pages of one normal paragraph each, added in the order given.
struct Store {
    Owned<ManPages> store = ManPages_create();
    // The paragraph arrays handed to the store. A paragraph holds a bare pointer to its text,
    // which must therefore outlive it; here the texts are string literals.
    std::vector<std::vector<ManPage_Paragraph>> texts;
    std::vector<std::string> keep;
    Store(std::initializer_list<std::pair<const char *, const char *>> pages) {
        // Room for all pages at once, so that adding one does not move the arrays added before it.
        texts.reserve(pages.size());
        for (const auto &[title, text] : pages) {
            texts.push_back({{ManPage_TYPE::normal, text}});
            ManPages_addPage(*store, title, "hkvl", 20040209, texts.back());
        }
    }
    long number(const char *title) { return ManPages_lookUp_caseSensitive(*store, title); }
    std::vector<std::string> titlesOf(const std::vector<long> &numbers) {
        std::vector<std::string> titles;
        for (const long n : numbers)
            titles.push_back(store->page(n).title);
        return titles;
    }
};

class ManPagesTest : public testing::Test {
protected:
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    messages::Collected<messages::Warning> warnings;
    std::string info;
    // Declared after the string it writes to, so that it is destroyed first.
    Melder_divertInfo divert{info};
};

TEST_F(ManPagesTest, SortsTitlesCaseBlindWithBytesAbove127First) {
    // "pitch" is added before "Pitch" but sorts after it: titles equal but for case put the
    // capital first, whatever the order of adding. The accented title leads because its first
    // byte, 0xC3, counts as -61 in a signed char.
    Store s{{"pitch", ""}, {"Zebra", ""}, {"\xC3\xA9t\xC3\xA9", ""}, {"Pitch", ""}, {"apple", ""}, {"Pitch tier", ""}};
    const auto &titles = ManPages_getTitles(*s.store);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"\xC3\xA9t\xC3\xA9", "apple", "Pitch", "pitch", "Pitch tier", "Zebra"}));
    EXPECT_EQ(&titles, &ManPages_getTitles(*s.store)) << "the array is built once";
}

TEST_F(ManPagesTest, LooksUpWithTheFirstLetterInEitherCaseOnly) {
    Store s{{"Sound", ""}, {"intro", ""}, {"3D plots", ""}};
    EXPECT_EQ(s.store->page(ManPages_lookUp(*s.store, "sound")).title, "Sound");
    EXPECT_EQ(s.store->page(ManPages_lookUp(*s.store, "Intro")).title, "intro");
    // The second letter has the wrong case, and trying the other case of the first letter cannot
    // mend that. The same holds for the "d" in "3d plots".
    EXPECT_EQ(ManPages_lookUp(*s.store, "SOund"), 0);
    EXPECT_EQ(ManPages_lookUp(*s.store, "3d plots"), 0);
    EXPECT_EQ(ManPages_lookUp_caseSensitive(*s.store, "sound"), 0);
    // No grind was asked for above: looking up has done it.
    EXPECT_TRUE(s.store->ground);
}

TEST_F(ManPagesTest, ExtractsLinksByTheMarkUpRules) {
    // In the third text each at sign lies within the two characters after a backslash, so it
    // belongs to a symbol and starts no link. A single at sign takes letters, digits and
    // underscores; a double one runs to the next at sign or the end of the text, and what follows
    // a bar is the shown text, not the name.
    struct Case {
        const char *text;
        std::vector<std::string> links;
    } cases[] = {
        {"See @Sound and @@Pitch tier@.", {"Sound", "Pitch tier"}},
        {"@@Sound: To Pitch...|the pitch analysis@ here", {"Sound: To Pitch..."}},
        {"mail\\@home, \\s@ and \\@@x", {}},
        {"a lone @ sign", {""}},
        {"@snake_case2. done", {"snake_case2"}},
        {"@@unclosed link", {"unclosed link"}},
        {"@@\\FIsound.wav|hear@ @@\\SCrun.lirbo 1 2@", {"\\FIsound.wav", "\\SCrun.lirbo 1 2"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> found;
        std::string link;
        size_t position = 0;
        // The result is the position to go on from, or nothing when no link is left.
        while (auto next = ManPages_extractLink(c.text, position, link))
            found.push_back(link), position = *next;
        EXPECT_EQ(found, c.links) << c.text;
    }
    std::string link;
    const std::string text = "x @@" + std::string(301, 'a') + "@";
    // 300 characters is the longest name allowed. A name of 301 gives the same empty result as a
    // text without links, so the error stack tells the two apart.
    EXPECT_FALSE(ManPages_extractLink(text, 0, link));
    EXPECT_EQ(Melder_getError(), "(ManPages::grind:) Link starting with \"@@\" is too long:\n" + text + "\n");
    Melder_clearError();
    EXPECT_TRUE(ManPages_extractLink("@@" + std::string(300, 'a') + "@", 0, link));
}

TEST_F(ManPagesTest, GrindingListsEachLinkOnceBothWays) {
    Store s{{"A", "@B @B @@B@ and @C and @a"}, {"B", "back to @A"}, {"C", "@Nowhere and @@\\FIx.wav@"}};
    ManPages_grind(*s.store);
    const ManPage &a = s.store->page(s.number("A"));
    // "B" is written three times but listed once, and "@a" finds the page itself through the other
    // case of its first letter.
    EXPECT_EQ(s.titlesOf(a.linksThither), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(s.titlesOf(s.store->page(s.number("B")).linksHither), (std::vector<std::string>{"A"}));
    EXPECT_EQ(s.titlesOf(a.linksHither), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ManPages_uniqueLinksHither(*s.store, s.number("A")), 0) << "A links back to B and to itself";
    // "A" links to "C" but "C" does not link to "A", so this one link counts. The sound file on
    // page "C" is no page and is not reported as dangling.
    EXPECT_EQ(ManPages_uniqueLinksHither(*s.store, s.number("C")), 1);
    EXPECT_EQ(info, "Page \"C\" contains a dangling link to \"Nowhere\".");
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], "(ManPages::grind:) 1 dangling links encountered. See console window.");
    ManPages_grind(*s.store);
    EXPECT_EQ(a.linksThither.size(), 3u) << "a second grind counts nothing twice";
}

TEST_F(ManPagesTest, ScoresTitleWordsAndRepeatedWordsInParagraphs) {
    Store s{{"Sound: To Pitch...", "pitch, pitch and PITCH"},
            {"Intro", "sound and pitch"},
            {"Pitch", "no other word"},
            {"Other", "nothing"}};
    const long page = s.number("Sound: To Pitch...");
    EXPECT_EQ(ManPages_scorePageForWord(*s.store, page, "pitch"), 311.0);
    EXPECT_EQ(ManPages_scorePageForWord(*s.store, page, ""), 1.0);
    // A page must hold both parts of words, in title or text: "Pitch" lacks "sou" and drops out.
    // "Intro" has both in its text alone and comes after the page with both in its title.
    EXPECT_EQ(s.titlesOf(ManPages_search(*s.store, "sou pit")),
              (std::vector<std::string>{"Sound: To Pitch...", "Intro"}));
    EXPECT_EQ(ManPages_search(*s.store, "SOU  pit "), ManPages_search(*s.store, "sou pit"));
    EXPECT_TRUE(ManPages_search(*s.store, "absent").empty());
}

TEST_F(ManPagesTest, SearchListsTheBestTwentyInStoreOrderWhenEqual) {
    std::vector<std::string> titles;
    for (int i = 0; i < 25; i++)
        titles.push_back("Page " + std::string(1, static_cast<char>('a' + i)));
    Owned<ManPages> store = ManPages_create();
    static constexpr ManPage_Paragraph common[] = {{ManPage_TYPE::normal, "a common word"}};
    static constexpr ManPage_Paragraph best[] = {{ManPage_TYPE::normal, "common, common"}};
    // The last page, "Page y", repeats the word and wins although it was added last. The other 24
    // score the same, so pages a to s fill the remaining 19 places and t to x fall off.
    for (int i = 0; i < 25; i++)
        ManPages_addPage(*store, titles[i], "", 0, i == 24 ? std::span(best) : std::span(common));
    const std::vector<long> matches = ManPages_search(*store, "common");
    ASSERT_EQ(matches.size(), 20u);
    EXPECT_EQ(store->page(matches[0]).title, "Page y");
    for (size_t k = 1; k < 20; k++)
        EXPECT_EQ(store->page(matches[k]).title, titles[k - 1]);
}

}  // namespace
