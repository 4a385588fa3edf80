/*
 * Creates outputs beside their final names and moves them there only when they are finished. A
 * PendingFile makes an exclusive temporary file with mkostemp and is written through write,
 * writeAt and truncate. Then commit renames it over the final name, or commitPartial moves it to a
 * free partial name. Pending folders follow the same path through makePendingFolder and
 * commitFolder, with their files written by writeNewFile. Failures come back as text in an `error`
 * argument, and a PendingFile dropped without commit removes its temporary file in its destructor.
 */
#include "media/output_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Room for the random part and the suffix within the usual 255-byte name limit.
constexpr size_t maxBaseBytes = 200;

// "dir/name" -> "dir/name.part-XXXXXX": a template for mkostemp and mkdtemp in the
// target's own folder, so that the final rename never crosses file systems.
std::string tempTemplate(const std::string& finalPath)
{
    // Example: "out/clip.mp4" gives "out/clip.mp4.part-XXXXXX"; a name without a slash keeps no
    // folder part, and a base over 200 bytes is cut before the suffix is added.
    const size_t slash = finalPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
    const std::string base = finalPath.substr(dir.size()).substr(0, maxBaseBytes);
    return dir + base + ".part-XXXXXX";
}

mode_t processUmask()
{
    // The umask can only be read by setting it, so it is set to 022 for a moment and put back; the
    // static keeps the value from the first call.
    static const mode_t mask = [] {
        const mode_t current = umask(022);
        umask(current);
        return current;
    }();
    return mask;
}

std::string describe(const std::string& what, const std::string& path, int error)
{
    return what + " '" + path + "': " + std::strerror(error);
}

// Puts `tag` before the name's extension, or at its end when it has none.
std::string tagName(const std::string& path, const std::string& tag)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // Tagged at the end: no dot, a dot only in a folder name ("a.b/name"), or a name starting with
    // its dot (".config" gives ".config.partial"); otherwise "dir/name.mp4" gives
    // "dir/name.partial.mp4".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) {
        return path + tag;
    }
    return path.substr(0, dot) + tag + path.substr(dot);
}

bool nameTaken(const std::string& path)
{
    struct stat existing {};
    // lstat, so a symbolic link takes the name even when it points nowhere.
    return lstat(path.c_str(), &existing) == 0;
}

// rename() that fails with EEXIST instead of replacing what has the name.
int renameNoReplace(const std::string& from, const std::string& to)
{
    // Returns 0 or an errno value, so callers can tell a taken name (EEXIST) from other failures.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL and ENOSYS are taken as the flag or the call being unsupported; any other error is
    // final.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: the check and the rename are two steps there.
    if (nameTaken(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

PendingFile::PendingFile(std::string finalPath) : finalPath_(std::move(finalPath)) {}

PendingFile::~PendingFile()
{
    discard();
}

bool PendingFile::open(std::string& error)
{
    std::string name = tempTemplate(finalPath_);
    // mkostemp fills in the XXXXXX of `name` in place and creates the file exclusively; its mode
    // is set later in commit or commitPartial.
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = describe("cannot write", finalPath_, errno);
        return false;
    }
    // Set only on success, so discard never unlinks a name this object did not create.
    tempPath_ = name;
    return true;
}

bool PendingFile::write(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Retries EINTR and continues after short writes; a write of 0 bytes ends the loop as a
    // failure.
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool PendingFile::writeAt(uint64_t offset, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // pwrite leaves the file offset alone, so later writes still append; WavWriter rewrites
        // its header at offset 0 this way.
        const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool PendingFile::truncate(uint64_t size)
{
    // The seek makes the next write continue at the new end, e.g. at byte 0 after truncate(0).
    return fd_ >= 0 && ftruncate(fd_, static_cast<off_t>(size)) == 0 && lseek(fd_, 0, SEEK_END) >= 0;
}

uint64_t PendingFile::size() const
{
    struct stat status {};
    return fd_ >= 0 && fstat(fd_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

bool PendingFile::close(std::string& error)
{
    if (fd_ < 0) {
        error = "cannot finish '" + finalPath_ + "': it was not opened";
        return false;
    }
    const int result = ::close(fd_);
    // Reset before the result is checked, so the descriptor is never closed a second time by
    // discard.
    fd_ = -1;
    if (result != 0 && errno != EINTR) {
        error = describe("cannot finish", finalPath_, errno);
        return false;
    }
    return true;
}

bool PendingFile::commit(std::string& error)
{
    // Replacing a file keeps its permission bits; a new file gets what the umask allows.
    struct stat existing {};
    // A link or non-regular file at the final name counts as none; with umask 022 a new file gets
    // 0644.
    const mode_t mode = lstat(finalPath_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : 0666 & ~processUmask();
    if (fd_ >= 0 && fchmod(fd_, mode) != 0) {
        error = describe("cannot finish", finalPath_, errno);
        discard();
        return false;
    }
    // The name is renamed, so it must still be the file written: another one put in its
    // place would otherwise become the output.
    struct stat written {};
    struct stat named {};
    if (fd_ >= 0 && (fstat(fd_, &written) != 0 || lstat(tempPath_.c_str(), &named) != 0 ||
                     written.st_dev != named.st_dev || written.st_ino != named.st_ino)) {
        error = "cannot finish '" + finalPath_ + "': its temporary file '" + tempPath_ + "' was replaced meanwhile";
        ::close(fd_);
        fd_ = -1;
        tempPath_.clear();  // not ours any more: left alone
        return false;
    }
    if (!close(error)) {
        discard();
        return false;
    }
    // The temporary name is in the final name's folder, so the rename stays on one file system and
    // replaces the old file in one step.
    if (std::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        error = describe("cannot finish", finalPath_, errno);
        discard();
        return false;
    }
    // Cleared so the destructor's discard leaves the file now under the final name alone.
    tempPath_.clear();
    return true;
}

bool PendingFile::commitPartial(std::string& kept, std::string& error)
{
    if (fd_ >= 0) {
        // A partial never replaces a file, so it gets a new file's mode; a failure here is
        // ignored.
        fchmod(fd_, 0666 & ~processUmask());
    }
    if (!close(error) || !keepAsPartial(tempPath_, finalPath_, kept, error)) {
        discard();
        return false;
    }
    tempPath_.clear();
    return true;
}

void PendingFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        // Both fields are reset, so a second call does nothing.
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

std::string makePendingFolder(const std::string& finalPath, std::string& error)
{
    std::string name = tempTemplate(finalPath);
    // mkdtemp makes the folder with mode 0700; commitFolder or keepAsPartial widens it later.
    if (mkdtemp(name.data()) == nullptr) {
        error = describe("cannot make folder", finalPath, errno);
        return {};
    }
    return name;
}

bool commitFolder(const std::string& folder, const std::string& finalPath, std::string& error)
{
    // E.g. 0755 under umask 022; a chmod failure is ignored and the rename goes ahead.
    chmod(folder.c_str(), 0777 & ~processUmask());
    const int result = renameNoReplace(folder, finalPath);
    if (result != 0) {
        error = describe("cannot finish", finalPath, result);
        return false;
    }
    return true;
}

bool keepAsPartial(const std::string& pending, const std::string& finalPath, std::string& kept, std::string& error)
{
    struct stat status {};
    if (lstat(pending.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        chmod(pending.c_str(), 0777 & ~processUmask());
    }
    // Tries "name.partial.ext", then "name.partial-2.ext" up to "-999"; only a taken name (EEXIST
    // or ENOTEMPTY) moves on to the next.
    for (int n = 1; n <= 999; ++n) {
        const std::string candidate =
            n == 1 ? partialPath(finalPath) : tagName(finalPath, ".partial-" + std::to_string(n));
        const int result = renameNoReplace(pending, candidate);
        if (result == 0) {
            kept = candidate;
            return true;
        }
        if (result != EEXIST && result != ENOTEMPTY) {
            error = describe("cannot keep the part made of", finalPath, result);
            return false;
        }
    }
    error = "no free name left for the part made of '" + finalPath + "'";
    return false;
}

std::string partialPath(const std::string& path)
{
    return tagName(path, ".partial");
}

std::string freePartialPath(const std::string& path)
{
    std::string candidate = partialPath(path);
    // Only checks, reserving nothing. Returns empty once "-999" is also taken, since n passes 999
    // only after that check.
    for (int n = 2; nameTaken(candidate); ++n) {
        if (n > 999) {
            return {};
        }
        candidate = tagName(path, ".partial-" + std::to_string(n));
    }
    return candidate;
}

bool writeNewFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    // Exclusive: never through a link, never over a file; the umask sets the mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = describe("cannot write", path, errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of 0 bytes is reported as a full disk (ENOSPC).
            error = describe("cannot write", path, n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        error = describe("cannot write", path, errno);
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    PendingFile file(path);
    if (!file.open(error)) {
        return false;
    }
    if (!file.write(bytes.data(), bytes.size())) {
        // On any failure `file` is dropped, and its destructor removes the temporary file.
        error = describe("cannot write", path, errno);
        return false;
    }
    return file.commit(error);
}
