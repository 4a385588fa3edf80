/*
 * Writes outputs under a temporary ".part" name and renames them into place only once complete, so
 * the final name never holds a partial file. PendingFile does the work in order: open creates the
 * temporary file, write and writeAt fill it, and commit closes and renames it. discard or the
 * destructor removes it instead, and done_ records that one of these has ended its life. The free
 * functions build ".partial" names that avoid existing entries, write whole files through
 * PendingFile, and search PATH for an executable.
 */
#include "tools/capture/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

PendingFile::PendingFile(std::string finalPath) : finalPath_(std::move(finalPath)), tempPath_(finalPath_ + ".part") {}

PendingFile::~PendingFile()
{
    if (!done_) {
        discard();
    }
}

bool PendingFile::open(std::string& error)
{
    file_ = std::fopen(tempPath_.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write '" + finalPath_ + "': " + std::strerror(errno);
        // Setting done here keeps the destructor from removing a ".part" file this object never
        // created.
        done_ = true;
        return false;
    }
    return true;
}

bool PendingFile::write(const void* data, size_t size)
{
    return file_ != nullptr && std::fwrite(data, 1, size, file_) == size;
}

bool PendingFile::writeAt(long offset, const std::vector<uint8_t>& bytes)
{
    // After overwriting bytes at offset, this seeks back to the end so that later write calls keep
    // appending, for example to fill in a header once the data size is known.
    return file_ != nullptr && std::fseek(file_, offset, SEEK_SET) == 0 && write(bytes.data(), bytes.size()) &&
           std::fseek(file_, 0, SEEK_END) == 0;
}

bool PendingFile::close()
{
    const bool closed = file_ == nullptr || std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

bool PendingFile::commit(std::string& error, const std::string& path)
{
    const std::string& target = path.empty() ? finalPath_ : path;
    // errno comes from whichever of fclose or rename failed, and on failure the temporary file is
    // removed.
    if (!close() || std::rename(tempPath_.c_str(), target.c_str()) != 0) {
        error = "cannot finish '" + target + "': " + std::strerror(errno);
        discard();
        return false;
    }
    done_ = true;
    return true;
}

void PendingFile::discard()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::remove(tempPath_.c_str());
    done_ = true;
}

namespace {

// Puts `tag` before the name's extension, or at its end when it has none.
std::string tagName(const std::string& path, const std::string& tag)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // The tag is appended when there is no dot, when the last dot lies in a folder name, or when
    // the name starts with a dot. With no slash, slash + 1 wraps to 0, so ".hidden" becomes
    // ".hidden.partial".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) {
        return path + tag;
    }
    return path.substr(0, dot) + tag + path.substr(dot);
}

bool nameTaken(const std::string& path)
{
    struct stat existing {};
    return lstat(path.c_str(), &existing) == 0;
}

}  // namespace

std::string partialPath(const std::string& path)
{
    return tagName(path, ".partial");
}

std::string freePartialPath(const std::string& path)
{
    std::string candidate = partialPath(path);
    // lstat counts even a dangling symbolic link as taken, and the tries stop after "partial-999".
    for (int n = 2; nameTaken(candidate); ++n) {
        if (n > 999) {
            return {};
        }
        candidate = tagName(path, ".partial-" + std::to_string(n));
    }
    return candidate;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    PendingFile file(path);
    if (!file.open(error)) {
        return false;
    }
    if (!file.write(bytes.data(), bytes.size())) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return file.commit(error);
}

std::string findProgram(const std::string& name)
{
    std::string paths;
    if (const char* searchPath = std::getenv("PATH")) {
        paths = searchPath;
    } else {
        // Where posix_spawnp looks too when PATH is unset.
        const size_t size = confstr(_CS_PATH, nullptr, 0);
        paths.resize(size);
        if (size == 0 || confstr(_CS_PATH, paths.data(), size) == 0) {
            return {};
        }
        // The size from confstr includes the terminating null, which is dropped here.
        paths.resize(size - 1);
    }
    size_t start = 0;
    // Using <= lets a trailing colon yield one last empty entry, so "/bin:" gives "/bin" and then
    // "."; an empty entry means the current folder.
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) {
            end = paths.size();
        }
        const std::string dir = end > start ? paths.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        // A folder of that name has the search bit set, but it cannot be run.
        struct stat found {};
        if (stat(candidate.c_str(), &found) == 0 && S_ISREG(found.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}
