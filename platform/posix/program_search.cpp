/*
 * Finds a program the way starting it by name would: searchPath gives the folder list, findProgram
 * walks its entries in order and isExecutableFile accepts the first candidate that is a regular
 * file the caller may execute.
 */
#include "platform/posix/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string searchPath()
{
    if (const char* path = std::getenv("PATH")) {
        return path;
    }
    // With no buffer confstr returns the size the value needs, its terminating zero included; 0
    // means the system has no default path.
    const size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) {
        return "/bin:/usr/bin";
    }
    std::string path(size, '\0');
    confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);  // the terminating zero
    return path;
}

// A folder of that name has the search bit set, but it cannot be run.
bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findProgram(const std::string& name)
{
    const std::string path = searchPath();
    size_t start = 0;
    for (;;) {
        const size_t end = path.find(':', start);
        const size_t length = (end == std::string::npos ? path.size() : end) - start;
        // An empty entry, as between the colons of "/bin::/usr/bin", is the current folder, giving
        // "./name".
        const std::string candidate = (length == 0 ? std::string(".") : path.substr(start, length)) + "/" + name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}
