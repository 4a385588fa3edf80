#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/shell.h"

namespace {

// A scratch folder with an executable `stub` and a plain file `plain`; PATH is put
// back afterwards.
class FindExecutable : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/find-executable-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* name : {"stub", "plain"})
            std::ofstream(dir + "/" + name) << "#!/bin/sh\n";
        ASSERT_EQ(chmod((dir + "/stub").c_str(), 0755), 0);
        if (const char* path = std::getenv("PATH")) savedPath = path;
    }
    void TearDown() override
    {
        if (savedPath) {
            setenv("PATH", savedPath->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        for (const char* name : {"stub", "plain"})
            unlink((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }

    std::string dir;
    std::optional<std::string> savedPath;
};

// Where the program is looked for is ProgramSearch's; here, the answer's two kinds.
TEST_F(FindExecutable, AnswersAboveThirtyTwoWhenTheProgramIsFound)
{
    setenv("PATH", dir.c_str(), 1);
    EXPECT_GT(findExecutable("stub", nullptr), 32);
    EXPECT_LE(findExecutable("nothing-here", nullptr), 32);
    EXPECT_LE(findExecutable("plain", nullptr), 32) << "not executable";
}

}  // namespace
