/*
 * Takes an exclusive flock on a file in the data folder and holds it by keeping the descriptor
 * open until destruction. On success the constructor records its process id in the file and then
 * sweeps leftover temporaries. On failure it fills error_ and leaves fd_ at -1, which is what
 * Held() tests.
 */
#include "engine/data/DataFolderLock.h"

#include "engine/data/AtomicFile.h"
#include "engine/data/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace furrow {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Opened without O_TRUNC, since a running holder's id may be in the file and is read below.
    // O_CLOEXEC keeps the lock from living on in programs this one starts.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open " + file.string() + ": " + std::generic_category().message(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close can overwrite errno.
        const int err = errno;
        // The holder wrote its process id into the file.
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error_ =
                "another Furrow" +
                (n > 0 ? " (process " + std::string(pid, static_cast<std::size_t>(n)) + ")" : std::string()) +
                " is using the data folder " + folder.string() +
                "; close it first, or give this one its own folder with --data-dir";
        } else {
            error_ = "cannot lock " + file.string() + ": " + std::generic_category().message(err);
        }
        return;
    }
    fd_ = fd;
    const std::string pid = std::to_string(::getpid());
    // Emptied before writing: 678 written over 12345 would otherwise read 67845. A failure only
    // warns, as the lock is already held.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0)
        Log::Warning("cannot write the process id into " + file.string());
    // Must come after the lock is taken; before that, a temporary could belong to a game still
    // writing it.
    RemoveStaleTemporaries(folder);
}

DataFolderLock::~DataFolderLock() {
    // The file itself stays: were it deleted, a newcomer could lock a fresh file while another
    // process held the old one.
    if (fd_ >= 0) ::close(fd_);
}

void DataFolderLock::RemoveStaleTemporaries(const std::filesystem::path& folder) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !AtomicFile::IsTemporary(entry.path())) continue;
        if (std::filesystem::remove(entry.path(), ec))
            Log::Info("removed " + entry.path().string() + ", left by a write that did not finish");
        else
            Log::Warning("cannot remove " + entry.path().string() + ": " + ec.message());
    }
}

} // namespace furrow
