/*
 * Runs launchDemo against the fake platform. One table-driven test maps the find and start results
 * to the boxes shown and the exit code, and another checks both boxes' texts and icons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/demo_launcher.h"
#include "platform/fake/fake_platform.h"
#include "platform/shell.h"

namespace {

// One launch: the fake's find and start results, the answers its boxes return in order, and the
// captions and exit code expected.
struct LaunchCase {
    const char* name;
    int32_t findResult;
    int32_t startResult;
    std::vector<int32_t> boxAnswers;
    std::vector<std::string> captions;
    int32_t exitCode;
};

// Here find results of 33 and 42 show no box, while 2 or 32 show the warning. When the start
// succeeds, its result is the exit code; otherwise the error box's answer is, which is 0 where no
// box could be shown.
const LaunchCase launchCases[] = {
    {"java found and started", 42, 33, {}, {}, 33},
    {"not found but started", 2, 33, {1}, {"Hmf."}, 33},
    {"found but the start fails", 33, 2, {1}, {"User Error. Bigtime."}, 1},
    {"neither, both boxes answered", 2, 2, {1, 1}, {"Hmf.", "User Error. Bigtime."}, 1},
    {"neither, no box could be shown", 32, 32, {0, 0}, {"Hmf.", "User Error. Bigtime."}, 0},
};

TEST(LaunchDemo, BoxesAndExitCodeFollowTheTwoResults)
{
    for (const LaunchCase& c : launchCases) {
        resetFakePlatform();
        fakePlatform.findResult = c.findResult;
        fakePlatform.startResult = c.startResult;
        fakePlatform.boxResults.assign(c.boxAnswers.begin(), c.boxAnswers.end());
        EXPECT_EQ(launchDemo(), c.exitCode) << c.name;
        std::vector<std::string> captions;
        for (const FakePlatform::Box& box : fakePlatform.boxes)
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions) << c.name;
        // The start is tried even after a failed find.
        EXPECT_EQ(fakePlatform.started, std::vector<std::string>{"java demoplayer"}) << c.name;
    }
}

TEST(LaunchDemo, BoxTextsAndIcons)
{
    resetFakePlatform();
    fakePlatform.findResult = 2;
    fakePlatform.startResult = 2;
    launchDemo();
    ASSERT_EQ(fakePlatform.boxes.size(), 2u);
    EXPECT_EQ(fakePlatform.boxes[0].text,
              "Hm. Windows noted an appareny lack for a java.exe.\nIn this case, if the demo doesn't start after "
              "pressing OK, you might want to install JRE. (Go to https://www.java.com/download/ to fetch a "
              "copy.)\n\n--your friendly experts at Vardelune Labs");
    EXPECT_EQ(fakePlatform.boxes[0].type, messageBoxIconWarning);
    EXPECT_EQ(fakePlatform.boxes[1].text,
              "Sorry, you probably don't have a JRE installed.\nYou might possibly need that for Java demos.\n\n"
              "--your friendly experts at Vardelune Labs");
    EXPECT_EQ(fakePlatform.boxes[1].type, messageBoxIconError);
}

}  // namespace
