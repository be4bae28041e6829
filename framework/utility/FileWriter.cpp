/*
 * Puts a file's contents on disk through POSIX calls: construct, Write as often as needed, then
 * Commit once. The constructor chooses the mode, and temporary_ records it: filled for a
 * replacement by rename, empty for a write in place. Failures throw, and Discard then cleans up
 * whatever Commit had not finished.
 */
#include "framework/utility/FileWriter.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "framework/utility/FileAccess.h"

namespace Halvoran::Utility {

namespace fs = std::filesystem;
using FileAccess::ThrowIoError;

FileWriter::FileWriter(std::string path) : path_(std::move(path)) {
    std::error_code error;
    // Links are resolved so that the rename replaces the file behind a symbolic link, not the link
    // itself. A file that does not exist yet cannot be resolved, and the given path is used.
    auto resolved = fs::canonical(path_, error);
    target_ = error ? fs::path(path_) : resolved;

    struct stat info {};
    bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) ThrowIoError(errno, path_);
        return;
    }
    OpenTemporary(exists && S_ISREG(info.st_mode) ? static_cast<int>(info.st_mode & 07777) : -1);
}

void FileWriter::Write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd_, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowIoError(errno, path_);
        }
        // A call may take fewer bytes than offered: if 4 of 10 are taken, the remaining 6 go round
        // again.
        data = data.subspan(static_cast<std::size_t>(written));
    }
}

void FileWriter::Commit() {
    if (!temporary_.empty() && ::fsync(fd_) != 0) ThrowIoError(errno, path_);
    // Cleared before the close, so Discard cannot close the same descriptor again even when close
    // reports an error.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) ThrowIoError(errno, path_);
    if (temporary_.empty()) return;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowIoError(errno, path_);
    temporary_.clear();
}

void FileWriter::OpenTemporary(int keepMode) {
    static std::atomic<unsigned> counter{0};
    auto folder = target_.parent_path();
    for (int attempt = 0;; ++attempt) {
        // For "a.txt" in process 123 with the counter at 0 this gives ".a.txt.123-0.tmp". Staying
        // in the target's folder lets the rename work, since it cannot cross file systems.
        auto name = "." + target_.filename().string() + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1)) + ".tmp";
        auto candidate = folder.empty() ? fs::path(name) : folder / name;
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = candidate;
            break;
        }
        if (errno != EEXIST || attempt >= 16) ThrowIoError(errno, path_);
    }
    // The replacement keeps the permissions of the file it replaces.
    if (keepMode >= 0 && ::fchmod(fd_, static_cast<mode_t>(keepMode)) != 0) {
        int code = errno;
        Discard();  // a throwing constructor runs no destructor
        ThrowIoError(code, path_);
    }
}

void FileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace Halvoran::Utility
