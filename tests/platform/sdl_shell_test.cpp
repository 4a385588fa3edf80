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

TEST_F(FindExecutable, LooksWhereStartingByNameLooks)
{
    struct Case {
        const char* name;
        std::optional<std::string> path;  // none: PATH unset
        const char* file;
        bool found;
    };
    const Case cases[] = {
        {"executable on PATH", dir, "stub", true},
        {"not executable", dir, "plain", false},
        {"missing file", dir, "nothing-here", false},
        {"found in a later entry", "/nonexistent:" + dir, "stub", true},
        {"folder not on PATH", "/nonexistent", "stub", false},
        // posix_spawnp falls back to the system's default path, so this must too.
        {"PATH unset uses the default path", std::nullopt, "sh", true},
        {"PATH unset does not search elsewhere", std::nullopt, "stub", false},
    };
    for (const Case& c : cases) {
        if (c.path) {
            setenv("PATH", c.path->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        EXPECT_EQ(findExecutable(c.file, nullptr) > 32, c.found) << c.name;
    }
}

}  // namespace
