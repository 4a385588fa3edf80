/*
 * Checks findProgram, which looks up a bare program name in the folders of PATH. The first folder
 * whose entry under that name is an executable file wins, and the answer is its full path. A
 * directory, a file without execute permission or a missing entry is passed over, and if nothing
 * matches the answer is the empty string. Each case rebuilds its three PATH folders from nothing
 * inside the fixture's scratch folder, and the test restores the PATH it found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/posix/program_search.h"

namespace {

// A scratch folder of its own for the PATH folders of each case.
class ProgramSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX of this writable array in place and creates the
        // folder, so `name` then holds the real path.
        char name[] = "/tmp/program-search-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    // remove_all takes the folder and everything the cases made in it.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(ProgramSearch, OnlyAnExecutableFileCountsAsTheProgram)
{
    // PATH folders a, b, c in order: what each holds under the name -> the folder found.
    const struct {
        // Each of a, b and c is one of four kinds. "folder" puts a directory under the name,
        // "plain" an owner-read-only file, "runnable" a file with every owner permission, and
        // "none" nothing. `found` is the expected folder letter, or empty for no match.
        const char* a;
        const char* b;
        const char* c;
        const char* found;
    } cases[] = {
        {"folder", "plain", "runnable", "c"},
        {"runnable", "runnable", "none", "a"},
        {"none", "folder", "plain", ""},
    };
    const char* before = std::getenv("PATH");
    // An unset PATH is saved as the empty string and put back as an empty PATH at the end.
    const std::string savedPath = before != nullptr ? before : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        // This clears the previous case's folders so that its files cannot answer for this one; it
        // also removes `dir` itself, which create_directories below recreates.
        std::filesystem::remove_all(dir);
        for (const auto& [folder, kind] : {std::pair{"a", c.a}, {"b", c.b}, {"c", c.c}}) {
            const std::string path = dir + "/" + folder + "/tool";
            std::filesystem::create_directories(dir + "/" + folder);
            if (std::string(kind) == "folder") {
                std::filesystem::create_directory(path);
            } else if (std::string(kind) != "none") {
                std::ofstream(path) << "#!/bin/sh\n";
                // owner_read alone leaves out every execute bit, while owner_all includes owner
                // execute; only that bit separates "plain" from "runnable".
                std::filesystem::permissions(path, std::string(kind) == "runnable"
                                                       ? std::filesystem::perms::owner_all
                                                       : std::filesystem::perms::owner_read);
            }
        }
        setenv("PATH", (dir + "/a:" + dir + "/b:" + dir + "/c").c_str(), 1);
        // An empty `found` expects the empty string. For example, the row none, folder, plain has
        // no executable entry anywhere.
        const std::string expected = *c.found != 0 ? dir + "/" + c.found + "/tool" : "";
        EXPECT_EQ(findProgram("tool"), expected);
    }
    // Without PATH the system's default folders are searched, as posix_spawnp does.
    unsetenv("PATH");
    const std::string shell = findProgram("sh");
    // Either answer is accepted, since the default folders and where sh lives differ between
    // systems.
    EXPECT_TRUE(shell == "/bin/sh" || shell == "/usr/bin/sh") << shell;
    setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
