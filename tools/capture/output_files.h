#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// An output being written under a temporary name beside its final one, so that
// nothing incomplete ever carries the final name. Dropped without commit, it is removed.
class PendingFile {
public:
    explicit PendingFile(std::string finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Opens the temporary file for writing; false with `error` set when it cannot.
    bool open(std::string& error);
    bool write(const void* data, size_t size);
    bool writeAt(long offset, const std::vector<uint8_t>& bytes);
    // Closes the temporary file but keeps it, e.g. for another program to read or overwrite.
    bool close();
    const std::string& tempPath() const { return tempPath_; }
    // Closes and renames to `path` (the final path unless given another).
    bool commit(std::string& error, const std::string& path = {});
    void discard();

private:
    std::string finalPath_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    bool done_ = false;
};

// "dir/name.ext" -> "dir/name.partial.ext"; "dir/name" -> "dir/name.partial".
std::string partialPath(const std::string& path);

// partialPath(path) when nothing has that name yet, else the first free one of
// "name.partial-2.ext", "name.partial-3.ext", ...; empty when none is free.
std::string freePartialPath(const std::string& path);

// Writes the whole file under a temporary name, then renames it into place.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The full path of an executable found through PATH, or empty.
std::string findProgram(const std::string& name);
