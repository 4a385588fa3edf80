/*
 * Drives splitPages with hand-written text and reads the results back from the shared pageCount
 * and pages. The tests pin how lines end on CR or CR LF, how lines starting with '^' close pages,
 * and how the 79-character, 40-line and 20-page slots cut the input. They also check that each
 * call throws away what the previous call stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/text_pages.h"

namespace {

// Gathers lineCount for each of the first pageCount pages, so a single vector comparison checks
// the number of pages and every page's length.
std::vector<int> lineCounts()
{
    std::vector<int> counts;
    for (uint32_t n = 0; n < pageCount; ++n)
        counts.push_back(pages[n].lineCount);
    return counts;
}

// count lines "<prefix><n>\r\n", each followed by a page mark when `marked`.
std::string numberedLines(const char* prefix, int count, bool marked)
{
    std::string text;
    // For example, ("L", 2, false) gives "L0\r\nL1\r\n", while a marked call closes a page after
    // every line.
    for (int i = 0; i < count; ++i)
        text.append(prefix).append(std::to_string(i)).append(marked ? "\r\n^\r\n" : "\r\n");
    return text;
}

struct StoredLine {
    int page, line;
    std::string text;
};

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<int> lineCounts;  // one entry per page
    // These are spot checks of stored text, not every line.
    std::vector<StoredLine> lines;
};

TEST(SplitPages, FollowsTheLineAndPageMarks)
{
    // In the last case the 25 marked lines make 25 one-line pages; only the first 20 survive,
    // ending with P19, and the unclosed TAIL is dropped with them.
    const SplitCase cases[] = {
        {"closing mark at the end adds no empty page", "A\r\n^\r\nB\r\n^\r\n", {1, 1}, {{1, 0, "B"}}},
        {"unclosed last page counts when it has lines", "A\r\n^\r\nB\r\nC\r\n", {1, 2}, {{1, 1, "C"}}},
        {"bare CR ends lines like CR LF", "A\rB\r^\r", {2}, {{0, 0, "A"}, {0, 1, "B"}}},
        {"second LF starts the next line", "A\r\n\nB\r\n^\r\n", {2}, {{0, 1, "\nB"}}},
        {"mark with text closes and adds no line", "A\r\n^ ignored\r\nB\r\n^\r\n", {1, 1}, {{1, 0, "B"}}},
        {"empty line takes a slot", "\r\nA\r\n^\r\n", {2}, {{0, 0, ""}, {0, 1, "A"}}},
        {"leading spaces are kept", "  HI\r\n^\r\n", {1}, {{0, 0, "  HI"}}},
        {"last line without CR is dropped", "A\r\nB", {1}, {{0, 0, "A"}}},
        {"two marks in a row make an empty page", "A\r\n^\r\n^\r\nB\r\n^\r\n", {1, 0, 1}, {{2, 0, "B"}}},
        {"closing mark without CR still closes", "A\r\n^", {1}, {}},
        {"empty text has no page", "", {}, {}},
        {"text without a line end has no page", "NO END", {}, {}},
        {"mark only", "^\r\n", {0}, {}},
        // The slots: 79 characters a line, 40 lines a page, 20 pages.
        {"long lines are cut to the slot",
         std::string(79, 'Y') + "\r\n" + std::string(100, 'X') + "\r\n^\r\n",
         {2},
         {{0, 0, std::string(79, 'Y')}, {0, 1, std::string(79, 'X')}}},
        {"lines past the fortieth are dropped",
         numberedLines("L", 45, false) + "^\r\nNEXT\r\n^\r\n",
         {40, 1},
         {{0, 39, "L39"}, {1, 0, "NEXT"}}},
        {"pages past the twentieth are dropped",
         numberedLines("P", 25, true) + "TAIL\r\n",
         std::vector<int>(20, 1),
         {{19, 0, "P19"}}},
    };
    // All cases share the same global pages, so each one depends on splitPages starting afresh.
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        splitPages(c.text.c_str());
        EXPECT_EQ(lineCounts(), c.lineCounts);
        for (const StoredLine& line : c.lines)
            EXPECT_STREQ(pages[line.page].lines[line.line], line.text.c_str());
    }
}

TEST(SplitPages, NullTextHasNoPage)
{
    // The first call leaves a page behind, which the null call must clear.
    splitPages("A\r\n^\r\n");
    splitPages(nullptr);
    EXPECT_EQ(pageCount, 0u);
    EXPECT_EQ(pages[0].lineCount, 0);
}

TEST(SplitPages, SplittingAgainStartsAfresh)
{
    splitPages("A\r\nB\r\n^\r\nC\r\n^\r\n");
    splitPages("D\r\n^\r\n");
    EXPECT_EQ(lineCounts(), (std::vector<int>{1}));
    EXPECT_STREQ(pages[0].lines[0], "D");
    EXPECT_STREQ(pages[0].lines[1], "");
}

}  // namespace
