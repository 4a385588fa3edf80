#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/text_pages.h"

namespace {

std::vector<int> lineCounts()
{
    std::vector<int> counts;
    for (uint32_t n = 0; n < pageCount; ++n)
        counts.push_back(pages[n].lineCount);
    return counts;
}

struct StoredLine {
    int page, line;
    std::string text;
};

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<int> lineCounts;  // one entry per page
    std::vector<StoredLine> lines;
};

TEST(SplitPages, FollowsTheLineAndPageMarks)
{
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
    };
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
    splitPages("A\r\n^\r\n");
    splitPages(nullptr);
    EXPECT_EQ(pageCount, 0u);
    EXPECT_EQ(pages[0].lineCount, 0);
}

TEST(SplitPages, CutsLongLinesToTheSlot)
{
    const std::string longLine(100, 'X');
    const std::string text = std::string(79, 'Y').append("\r\n").append(longLine).append("\r\n^\r\n");
    splitPages(text.c_str());
    ASSERT_EQ(lineCounts(), (std::vector<int>{2}));
    EXPECT_EQ(std::strlen(pages[0].lines[0]), 79u);
    EXPECT_EQ(std::string(pages[0].lines[1]), std::string(79, 'X'));
}

TEST(SplitPages, DropsLinesPastTheFortieth)
{
    std::string text;
    for (int i = 0; i < 45; ++i)
        text.append("L").append(std::to_string(i)).append("\r\n");
    text += "^\r\nNEXT\r\n^\r\n";
    splitPages(text.c_str());
    ASSERT_EQ(lineCounts(), (std::vector<int>{40, 1}));
    EXPECT_STREQ(pages[0].lines[39], "L39");
    EXPECT_STREQ(pages[1].lines[0], "NEXT");
}

TEST(SplitPages, DropsPagesPastTheTwentieth)
{
    std::string text;
    for (int i = 0; i < 25; ++i)
        text.append("P").append(std::to_string(i)).append("\r\n^\r\n");
    text += "TAIL\r\n";
    splitPages(text.c_str());
    ASSERT_EQ(pageCount, 20u);
    EXPECT_STREQ(pages[19].lines[0], "P19");
    EXPECT_EQ(pages[19].lineCount, 1);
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
