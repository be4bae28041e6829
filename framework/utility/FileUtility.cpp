#include "framework/utility/FileUtility.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"
#include "framework/utility/ExceptionText.h"
#include "platform/engine/PackageStream.h"

namespace Halvoran::Utility {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kHResultBase = 0x80070000u;
constexpr std::string_view kStreamingAssetsRoot = "jar:file://{0}!/assets";
constexpr std::string_view kCannotWriteStreamingAssets = "You can't write to Streaming assets in runtime!";
constexpr std::string_view kCannotModifyStreamingAssets = "You can't modify Streaming Assets in runtime!";
constexpr std::string_view kNoParentDirectory = "Can't get parent directory of target path ";
constexpr std::string_view kOccupiedPath = "Cannot move file to the occupied path.";

bool IsStreaming(TargetDirectory targetDirectory) { return targetDirectory == TargetDirectory::StreamingAssets; }

// The platform's path combination: an absolute second part wins, an empty side yields the other.
std::string JoinPath(std::string_view root, std::string_view path) {
    if (path.empty()) return std::string(root);
    if (root.empty() || path.front() == '/') return std::string(path);
    std::string joined(root);
    if (joined.back() != '/') joined += '/';
    joined += path;
    return joined;
}

// The error codes that end an operation quietly: none, sharing violations and a full disk.
bool IsQuietErrorCode(int code) {
    return code == 0 || code == EBUSY || code == ETXTBSY || code == ENOSPC || code == EDQUOT;
}

bool IsDirectory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool IsFile(const std::string& path) {
    std::error_code ignored;
    auto status = fs::status(path, ignored);
    return fs::exists(status) && !fs::is_directory(status);
}

[[noreturn]] void ThrowFileNotFound(const std::string& path) {
    throw FileNotFoundException("Could not find file '" + path + "'.", FileUtility::GetHResultFromErrorCode(ENOENT));
}

// A missing file and a missing folder on the way to it are different errors: only the first
// one is quietly an empty result.
[[noreturn]] void ThrowIoError(int code, const std::string& path) {
    switch (code) {
        case ENOENT: {
            auto parent = fs::path(path).parent_path();
            if (parent.empty() || IsDirectory(parent.string())) ThrowFileNotFound(path);
            throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.",
                                             FileUtility::GetHResultFromErrorCode(code));
        }
        case EACCES:
        case EPERM:
        case EBADF:
        case EROFS:
        case EISDIR:
            throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
        default:
            throw IOException(std::generic_category().message(code) + " : '" + path + "'",
                              FileUtility::GetHResultFromErrorCode(code));
    }
}

// The error rule: returns when the error ends the operation with its empty result, rethrows
// the error otherwise.
void HandleIoException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const UnauthorizedAccessException&) {
        return;
    } catch (const FileNotFoundException&) {
        return;
    } catch (const IOException& e) {
        if (IsQuietErrorCode(FileUtility::GetErrorCodeFromHresult(e.HResult()))) return;
        throw;
    } catch (...) {
        return;
    }
}

// Runs a change under the error rule: false when the rule ended it quietly.
template <typename Change>
bool UnderIoRule(Change change) {
    try {
        return change();
    } catch (...) {
        HandleIoException(std::current_exception());
        return false;
    }
}

void ThrowOnError(const std::error_code& error, const std::string& path) {
    if (error) ThrowIoError(error.value(), path);
}

bool RefusedInStreamingAssets(TargetDirectory targetDirectory) {
    if (!IsStreaming(targetDirectory)) return false;
    Log::Error(std::string(kCannotModifyStreamingAssets));
    return true;
}

void LogWriteFailure(const std::string& path, const std::exception_ptr& error) {
    Log::ErrorFormat("Could not write file \"{0}\": {1}", path, ExceptionText(error));
}

// A write error the rule would swallow is still a failed write: the caller hears of it.
bool ReportWriteFailure(const std::string& path, const std::exception_ptr& error) {
    HandleIoException(error);
    LogWriteFailure(path, error);
    return false;
}

bool HasFileName(const std::string& path) { return !path.empty() && path.back() != '/'; }

void EnsureParentDirectory(const std::string& path) {
    auto parent = fs::path(path).parent_path();
    if (parent.empty() || IsDirectory(parent.string())) return;
    std::error_code error;
    fs::create_directories(parent, error);
    ThrowOnError(error, parent.string());
}

// Writes a whole file. A regular file is written beside its target and renamed over it when
// complete, so a failure at any point leaves the previous file as it was; other targets (devices,
// pipes) are written in place.
class FileWriter {
public:
    explicit FileWriter(std::string path) : path_(std::move(path)) {
        std::error_code error;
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

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    ~FileWriter() { Discard(); }

    void Write(std::span<const std::uint8_t> data) {
        while (!data.empty()) {
            ssize_t written = ::write(fd_, data.data(), data.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                ThrowIoError(errno, path_);
            }
            data = data.subspan(static_cast<std::size_t>(written));
        }
    }

    void Commit() {
        if (!temporary_.empty() && ::fsync(fd_) != 0) ThrowIoError(errno, path_);
        int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) ThrowIoError(errno, path_);
        if (temporary_.empty()) return;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowIoError(errno, path_);
        temporary_.clear();
    }

private:
    void OpenTemporary(int keepMode) {
        static std::atomic<unsigned> counter{0};
        auto folder = target_.parent_path();
        for (int attempt = 0;; ++attempt) {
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

    void Discard() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        temporary_.clear();
    }

    std::string path_;  // as the caller named it, for messages
    fs::path target_;
    fs::path temporary_;
    int fd_ = -1;
};

FileUtility::Bytes ReadAll(const std::string& path) {
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    } file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    int fd = file.fd;
    if (fd < 0) ThrowIoError(errno, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowIoError(errno, path);
    if (S_ISDIR(info.st_mode)) ThrowIoError(EISDIR, path);

    FileUtility::Bytes bytes;
    bytes.reserve(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowIoError(errno, path);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// Turns the package stream's errors into the framework's: a URL that names no entry of the
// package is a bad argument, an entry that cannot be opened an I/O error.
template <typename Action>
auto WithPackageErrors(const std::string& url, Action action) -> decltype(action()) {
    try {
        return action();
    } catch (const std::invalid_argument& e) {
        throw ArgumentException(e.what(), "relativePath");
    } catch (const std::system_error& e) {
        // The folders of a URL are not the file system's: a missing entry is a missing file.
        int code = e.code().value();
        if (code == ENOENT) ThrowFileNotFound(url);
        ThrowIoError(code, url);
    }
}

// Opens the entry at the URL or, failing that, in the base package of a split install. Empty
// when neither entry exists.
std::optional<Engine::PackageStream> OpenEntry(const std::string& url) {
    const auto baseUrl = FileUtility::GetFilePathInBaseApk(url);
    for (const auto* candidate : {&url, &baseUrl}) {
        if (candidate == &baseUrl && baseUrl == url) break;
        try {
            return WithPackageErrors(*candidate, [&] { return Engine::PackageStream::Open(*candidate); });
        } catch (const FileNotFoundException&) {
        }
    }
    return std::nullopt;
}

bool EntryHasContent(const std::string& url) {
    try {
        return Engine::PackageStream::Open(url).Read() >= 0;
    } catch (...) {
        return false;
    }
}

// UTF-8 text as the platform's decoder gives it: without a byte-order mark, each malformed
// sequence replaced by U+FFFD, so that what leaves here is always valid UTF-8.
std::string DecodeUtf8(std::string_view bytes) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.push_back(bytes[i++]);
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
        else if (lead == 0xED) length = 3, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) length = 3;
        else if (lead == 0xF0) length = 4, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else if (lead == 0xF4) length = 4, high = 0x8F;
        std::size_t valid = 1;
        while (valid < length && i + valid < bytes.size()) {
            auto next = static_cast<unsigned char>(bytes[i + valid]);
            if (next < (valid == 1 ? low : 0x80) || next > (valid == 1 ? high : 0xBF)) break;
            ++valid;
        }
        if (length != 0 && valid == length) text.append(bytes.substr(i, length));
        else text.append(kReplacement);
        i += valid;
    }
    return text;
}

std::string DecodeUtf8(const FileUtility::Bytes& bytes) {
    return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The checks every write makes before touching the disk; false (with the error logged) when
// the write is refused.
bool CanWrite(const std::string& path, TargetDirectory targetDirectory) {
    if (IsStreaming(targetDirectory)) {
        Log::Error(std::string(kCannotWriteStreamingAssets));
        return false;
    }
    if (!HasFileName(path)) {
        Log::Error(std::string(kNoParentDirectory) + path);
        return false;
    }
    return true;
}

FileUtility::Bytes ToBytes(std::string_view text) { return FileUtility::Bytes(text.begin(), text.end()); }

}  // namespace

std::string FileUtility::GetGlobalPathToFile(std::string_view relativeFilePath, TargetDirectory targetDirectory) {
    switch (targetDirectory) {
        case TargetDirectory::Global:
            return std::string(relativeFilePath);
        case TargetDirectory::DataPath:
            return JoinPath(Application::DataPath(), relativeFilePath);
        case TargetDirectory::PersistentDataPath:
            return JoinPath(Application::PersistentDataPath(), relativeFilePath);
        case TargetDirectory::Cache:
            return JoinPath(Application::TemporaryCachePath(), relativeFilePath);
        case TargetDirectory::StreamingAssets: {
            std::string root(kStreamingAssetsRoot);
            root.replace(root.find("{0}"), 3, Application::DataPath());
            return JoinPath(root, relativeFilePath);
        }
    }
    throw ArgumentOutOfRangeException("targetDirectory");
}

// Replaces every match of "(?<=/)([A-Za-z0-9_.]*)(?=\.apk)": after a "/", the longest run of
// name characters that is followed by ".apk".
std::string FileUtility::GetFilePathInBaseApk(std::string_view path) {
    auto isNameChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    };
    std::string result;
    std::size_t copied = 0;
    std::size_t position = 0;
    while (position <= path.size()) {
        if (position > 0 && path[position - 1] == '/') {
            std::size_t runEnd = position;
            while (runEnd < path.size() && isNameChar(path[runEnd])) ++runEnd;
            for (std::size_t end = runEnd + 1; end-- > position;) {
                if (path.substr(end, 4) != ".apk") continue;
                result.append(path.substr(copied, position - copied));
                result += "base";
                copied = end;
                break;
            }
            // A match ends on a name character, never on "/", so the scan can go on from the
            // next position either way.
        }
        ++position;
    }
    result.append(path.substr(copied));
    return result;
}

bool FileUtility::FileExists(std::string_view relativePath, TargetDirectory targetDirectory) {
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!IsStreaming(targetDirectory)) return IsFile(path);
    if (EntryHasContent(path)) return true;
    auto basePath = GetFilePathInBaseApk(path);
    return basePath != path && EntryHasContent(basePath);
}

bool FileUtility::DirectoryExists(std::string_view relativeDirectory, TargetDirectory targetDirectory) {
    return IsDirectory(GetGlobalPathToFile(relativeDirectory, targetDirectory));
}

std::optional<FileUtility::Bytes> FileUtility::ReadBinaryFile(std::string_view relativePath,
                                                              TargetDirectory targetDirectory) {
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    try {
        if (!IsStreaming(targetDirectory)) {
            if (!IsFile(path)) return std::nullopt;
            return ReadAll(path);
        }
        auto entry = OpenEntry(path);
        if (!entry) return std::nullopt;
        return WithPackageErrors(path, [&] {
            Bytes bytes(entry->Available());
            bytes.resize(entry->Read(bytes));
            // The available count is only what the stream promises; whatever follows is read too.
            std::uint8_t chunk[4096];
            while (auto got = entry->Read(chunk)) bytes.insert(bytes.end(), chunk, chunk + got);
            return bytes;
        });
    } catch (...) {
        HandleIoException(std::current_exception());
        return std::nullopt;
    }
}

std::optional<std::string> FileUtility::ReadTextFile(std::string_view relativePath, TargetDirectory targetDirectory) {
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!IsStreaming(targetDirectory)) {
        if (!IsFile(path)) return std::nullopt;
        return DecodeUtf8(ReadAll(path));
    }
    auto entry = OpenEntry(path);
    if (!entry) return std::nullopt;
    return WithPackageErrors(path, [&] {
        std::string text;
        for (std::string line; entry->ReadLine(line);) {
            text += line;
            text += '\n';
        }
        return DecodeUtf8(text);
    });
}

bool FileUtility::WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> data,
                                  TargetDirectory targetDirectory) {
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!CanWrite(path, targetDirectory)) return false;
    try {
        EnsureParentDirectory(path);
        FileWriter writer(path);
        writer.Write(data);
        writer.Commit();
        return true;
    } catch (...) {
        return ReportWriteFailure(path, std::current_exception());
    }
}

bool FileUtility::WriteTextFile(std::string_view relativePath, std::string_view data, TargetDirectory targetDirectory) {
    return WriteBinaryFile(relativePath, ToBytes(data), targetDirectory);
}

void FileUtility::WriteBinaryFileAsync(std::string_view relativePath, Bytes data, TargetDirectory targetDirectory,
                                       WriteCallback callback) {
    struct Job {
        std::string path;
        Bytes data;
        WriteCallback callback;
        std::unique_ptr<FileWriter> writer;

        void Finish(bool success) {
            if (!callback) return;
            try {
                callback(success);
            } catch (...) {
                Log::ErrorFormat("Exception in the completion callback of writing \"{0}\":\n{1}", path,
                                 ExceptionText(std::current_exception()));
            }
        }
    };
    auto job = std::make_shared<Job>(Job{GetGlobalPathToFile(relativePath, targetDirectory), std::move(data),
                                         std::move(callback), nullptr});
    if (!CanWrite(job->path, targetDirectory)) {
        job->Finish(false);
        return;
    }
    try {
        EnsureParentDirectory(job->path);
        job->writer = std::make_unique<FileWriter>(job->path);
        std::thread([job] {
            bool success = false;
            try {
                job->writer->Write(job->data);
                job->writer->Commit();
                success = true;
            } catch (...) {
                // Nobody is left to throw to: every failure on this thread is a logged failure.
                LogWriteFailure(job->path, std::current_exception());
            }
            job->writer.reset();
            job->Finish(success);
        }).detach();
    } catch (...) {
        job->writer.reset();
        ReportWriteFailure(job->path, std::current_exception());
        job->Finish(false);
    }
}

void FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string_view data,
                                     TargetDirectory targetDirectory, WriteCallback callback) {
    WriteBinaryFileAsync(relativePath, ToBytes(data), targetDirectory, std::move(callback));
}

bool FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (RefusedInStreamingAssets(targetDirectory)) return false;
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    return UnderIoRule([&] {
        if (IsDirectory(path)) return true;
        std::error_code error;
        fs::create_directories(path, error);
        ThrowOnError(error, path);
        return true;
    });
}

bool FileUtility::DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (RefusedInStreamingAssets(targetDirectory)) return false;
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!IsFile(path)) return true;
    std::error_code error;
    fs::remove(path, error);
    ThrowOnError(error, path);
    return true;
}

bool FileUtility::DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (RefusedInStreamingAssets(targetDirectory)) return false;
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    return UnderIoRule([&] {
        if (!IsDirectory(path)) return true;
        std::error_code error;
        fs::remove_all(path, error);
        ThrowOnError(error, path);
        return true;
    });
}

bool FileUtility::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                           TargetDirectory targetDirectory) {
    if (RefusedInStreamingAssets(targetDirectory)) return false;
    auto oldPath = GetGlobalPathToFile(oldRelativePath, targetDirectory);
    auto newPath = GetGlobalPathToFile(newRelativePath, targetDirectory);
    if (!IsFile(oldPath)) return false;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(newPath, ignored))) {
        Log::Error(std::string(kOccupiedPath));
        return false;
    }
    if (!HasFileName(newPath)) {
        Log::Error(std::string(kNoParentDirectory) + newPath);
        return false;
    }
    return UnderIoRule([&] {
        EnsureParentDirectory(newPath);
        // Refusing to replace is part of the move itself, so a file that appears at the new
        // path meanwhile is not overwritten either.
        if (::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return true;
        int code = errno;
        if (code == EEXIST) {
            Log::Error(std::string(kOccupiedPath));
            return false;
        }
        if (code == EXDEV) {
            std::error_code error;
            fs::copy_file(oldPath, newPath, fs::copy_options::none, error);
            ThrowOnError(error, newPath);
            fs::remove(oldPath, error);
            ThrowOnError(error, oldPath);
            return true;
        }
        if (code == EINVAL || code == ENOSYS) {
            // A file system without the no-replace form: the check above has to do.
            if (::rename(oldPath.c_str(), newPath.c_str()) == 0) return true;
            code = errno;
        }
        ThrowIoError(code, newPath);
    });
}

std::string FileUtility::CombinePath(std::span<const std::string_view> paths) {
    std::string combined;
    bool needsSeparator = false;
    for (auto part : paths) {
        if (part.empty()) continue;
        if (needsSeparator) combined += DirectorySeparatorString;
        combined += part;
        needsSeparator = part.back() != '/';
    }
    return combined;
}

std::string FileUtility::FixPathFileProtocol(std::string_view filePath) {
    if (filePath.find("://") != std::string_view::npos) return std::string(filePath);
    return CombinePath({FileProtocol, filePath});
}

int FileUtility::GetHResultFromErrorCode(int errorCode) {
    return static_cast<int>(static_cast<unsigned>(errorCode) | kHResultBase);
}

int FileUtility::GetErrorCodeFromHresult(int hResult) {
    return static_cast<int>(static_cast<unsigned>(hResult) ^ kHResultBase);
}

}  // namespace Halvoran::Utility
