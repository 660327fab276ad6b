#include "engine/data/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace furrow {

namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> failAfterBytes{kNoLimit};
std::atomic<std::uint64_t> writes{0};

std::filesystem::path TemporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += AtomicFile::kTempMark;
    temp += std::to_string(::getpid()) + "-" + std::to_string(++writes);
    return temp;
}

void SetError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
    if (error) *error = what + " " + path.string() + ": " + std::generic_category().message(err);
}

// Retries interrupted and partial writes; a write that makes no progress is
// reported as a full disk, which is what it means for a regular file.
int WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    const std::size_t limit = failAfterBytes.load();
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        if (limit != kNoLimit) {
            if (done >= limit) return ENOSPC;
            chunk = std::min(chunk, limit - done);
        }
        ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder and
// say so with EINVAL; that is not a failure of the write.
int SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                       std::string* error) {
    const std::filesystem::path temp = TemporaryFor(target);
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create", temp, errno);
        return false;
    }
    auto fail = [&](const std::string& what, const std::filesystem::path& path, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, what, path, err);
        return false;
    };
    if (int err = WriteFully(fd, bytes.data(), bytes.size())) return fail("cannot write", temp, err);
    if (::fsync(fd) != 0) return fail("cannot sync", temp, errno);
    // close() can report a deferred write error (network file systems).
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", temp, errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace", target, errno);
    if (int err = SyncFolder(folder)) {
        // The new content is in place; only its survival of a power cut is in doubt.
        SetError(error, "wrote but cannot sync folder", folder, err);
        return false;
    }
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view text, std::string* error) {
    return Write(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool AtomicFile::ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                         std::string* error, std::size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return false;
    }
    auto tooLarge = [&](std::uint64_t size) {
        ::close(fd);
        out.clear();
        if (error)
            *error = path.string() + " has " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " it may have";
        return false;
    };
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return tooLarge(static_cast<std::uint64_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            out.clear();
            SetError(error, "cannot read", path, err);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the cap all the same.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) return tooLarge(out.size() + n);
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

bool AtomicFile::IsTemporary(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.find(kTempMark) != std::string::npos || name.ends_with(".tmp");
}

void AtomicFile::SetFailAfterBytes(std::optional<std::size_t> bytes) {
    failAfterBytes = bytes.value_or(kNoLimit);
}

} // namespace furrow
