#include "platform/engine/PackageStream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Engine {

namespace {

constexpr std::string_view kScheme = "jar:file://";
constexpr std::string_view kAssetsMarker = "!/assets";
constexpr std::size_t kBufferSize = 4096;

[[noreturn]] void Refuse(std::string_view url, std::string_view why) {
    throw std::invalid_argument("Not an asset entry of the application package (" + std::string(why) +
                                "): " + std::string(url));
}

[[noreturn]] void Fail(int code, std::string_view url) {
    throw std::system_error(code, std::generic_category(), std::string(url));
}

std::filesystem::path Normalized(const std::filesystem::path& path) {
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).lexically_normal();
}

}  // namespace

std::filesystem::path PackageStream::ResolveEntry(std::string_view url) {
    if (url.substr(0, kScheme.size()) != kScheme) Refuse(url, "not a package URL");
    auto rest = url.substr(kScheme.size());
    auto marker = rest.find(kAssetsMarker);
    if (marker == std::string_view::npos) Refuse(url, "no assets folder");
    auto package = rest.substr(0, marker);
    auto tail = rest.substr(marker + kAssetsMarker.size());
    if (tail.size() < 2 || tail[0] != '/') Refuse(url, "no entry");
    auto entry = tail.substr(1);
    if (entry.front() == '/') Refuse(url, "absolute entry");
    if (entry.find('\0') != std::string_view::npos) Refuse(url, "bad character");
    for (std::size_t start = 0; start <= entry.size();) {
        auto end = entry.find('/', start);
        if (end == std::string_view::npos) end = entry.size();
        if (entry.substr(start, end - start) == "..") Refuse(url, "entry leaves the assets folder");
        start = end + 1;
    }
    if (package.empty() || Normalized(std::string(package)) != Normalized(Runtime::DataPath())) {
        // Another package file is, for this device, one that is not installed.
        Fail(ENOENT, url);
    }
    return std::filesystem::path(Runtime::StreamingAssetsPath()) / std::string(entry);
}

PackageStream PackageStream::Open(std::string_view url) {
    auto path = ResolveEntry(url);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, url);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int code = errno;
        ::close(fd);
        Fail(code, url);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        Fail(EISDIR, url);
    }
    return PackageStream(fd, S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0);
}

PackageStream::PackageStream(int fd, std::uint64_t size) : fd_(fd), unread_(size), buffer_(kBufferSize) {}

PackageStream::PackageStream(PackageStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      unread_(std::exchange(other.unread_, 0)),
      buffer_(std::move(other.buffer_)),
      begin_(std::exchange(other.begin_, 0)),
      end_(std::exchange(other.end_, 0)) {}

PackageStream& PackageStream::operator=(PackageStream&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        unread_ = std::exchange(other.unread_, 0);
        buffer_ = std::move(other.buffer_);
        begin_ = std::exchange(other.begin_, 0);
        end_ = std::exchange(other.end_, 0);
    }
    return *this;
}

PackageStream::~PackageStream() { Close(); }

void PackageStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    unread_ = 0;
    begin_ = end_ = 0;
}

std::size_t PackageStream::Available() const { return (end_ - begin_) + static_cast<std::size_t>(unread_); }

// Refills the buffer; false at the end of the entry.
bool PackageStream::Fill() {
    if (begin_ < end_) return true;
    if (fd_ < 0) return false;
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::system_error(errno, std::generic_category(), "package entry read");
    begin_ = 0;
    end_ = static_cast<std::size_t>(got);
    unread_ = unread_ > static_cast<std::uint64_t>(got) ? unread_ - static_cast<std::uint64_t>(got) : 0;
    return got > 0;
}

std::size_t PackageStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t copied = 0;
    while (copied < buffer.size() && Fill()) {
        auto n = std::min(buffer.size() - copied, end_ - begin_);
        std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), n, buffer.begin() + static_cast<std::ptrdiff_t>(copied));
        begin_ += n;
        copied += n;
    }
    return copied;
}

int PackageStream::Read() {
    if (!Fill()) return -1;
    return buffer_[begin_++];
}

bool PackageStream::ReadLine(std::string& line) {
    line.clear();
    if (!Fill()) return false;
    while (Fill()) {
        auto byte = static_cast<char>(buffer_[begin_++]);
        if (byte == '\n') return true;
        if (byte == '\r') {
            if (Fill() && buffer_[begin_] == '\n') ++begin_;
            return true;
        }
        line.push_back(byte);
    }
    return true;
}

}  // namespace Engine
