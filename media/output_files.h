#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An output written under a temporary name of its own, made exclusively beside its
// final name (no existing name reused, no link followed), and renamed over the final
// name only when whole: nothing incomplete ever carries the final name, and of two runs
// writing the same output each makes a whole file and the last rename wins. Dropped
// without commit, the temporary file is removed.
class PendingFile {
public:
    explicit PendingFile(std::string finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes the temporary file; false with `error` set when it cannot.
    bool open(std::string& error);
    bool write(const void* data, size_t size);
    bool writeAt(uint64_t offset, const std::vector<uint8_t>& bytes);
    bool truncate(uint64_t size);
    // The temporary file's descriptor, for another program to write through.
    int descriptor() const { return fd_; }
    uint64_t size() const;
    const std::string& tempPath() const { return tempPath_; }
    // Renames over the final name, keeping an existing file's permission bits.
    bool commit(std::string& error);
    // Renames to the first free name of freePartialPath's series, never replacing
    // anything; `kept` receives it.
    bool commitPartial(std::string& kept, std::string& error);
    void discard();

private:
    bool close(std::string& error);

    std::string finalPath_;
    std::string tempPath_;
    int fd_ = -1;
};

// A folder made exclusively beside `finalPath` under a temporary name of its own;
// empty with `error` set when it cannot be made.
std::string makePendingFolder(const std::string& finalPath, std::string& error);

// Gives a finished pending folder the permissions a new folder gets, then its name.
// Refuses to replace anything that took the name meanwhile.
bool commitFolder(const std::string& folder, const std::string& finalPath, std::string& error);

// Moves a pending file or folder to the first free partial name of `finalPath`.
bool keepAsPartial(const std::string& pending, const std::string& finalPath, std::string& kept, std::string& error);

// "dir/name.ext" -> "dir/name.partial.ext"; "dir/name" -> "dir/name.partial".
std::string partialPath(const std::string& path);

// partialPath(path) when nothing has that name yet, else the first free one of
// "name.partial-2.ext", "name.partial-3.ext", ...; empty when none is free.
std::string freePartialPath(const std::string& path);

// Writes a file that must not exist yet, as one of a pending folder's, which nobody sees
// before the folder is whole: it needs no temporary name of its own.
bool writeNewFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Writes the whole file under a temporary name, then renames it into place.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
