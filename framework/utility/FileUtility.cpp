/*
 * Resolves a relative path against a storage root, then checks, reads, creates, deletes or moves
 * what is there. Streaming assets are entries inside a package: they are read through
 * PackageStream, with a second try in the base package, and changes to them are refused before the
 * path is even resolved. Other roots go to the file system. ReadBinaryFile, CreateDirectory,
 * DeleteDirectory and the final step of MoveFile pass errors through the shared error rule, while
 * ReadTextFile and DeleteFile let them reach the caller.
 */
#include "framework/utility/FileUtility.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Utf8.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"
#include "framework/utility/FileAccess.h"
#include "platform/engine/PackageStream.h"

namespace Halvoran::Utility {

namespace fs = std::filesystem;

using namespace FileAccess;

namespace {

constexpr unsigned kHResultBase = 0x80070000u;
constexpr std::string_view kStreamingAssetsRoot = "jar:file://{0}!/assets";
constexpr std::string_view kCannotModifyStreamingAssets = "You can't modify Streaming Assets in runtime!";
constexpr std::string_view kOccupiedPath = "Cannot move file to the occupied path.";

// The platform's path combination: an absolute second part wins, an empty side yields the other.
std::string JoinPath(std::string_view root, std::string_view path) {
    if (path.empty()) return std::string(root);
    if (root.empty() || path.front() == '/') return std::string(path);
    std::string joined(root);
    // Adds a separator only when the root lacks one: "/data" and "/data/" with "a" both give
    // "/data/a".
    if (joined.back() != '/') joined += '/';
    joined += path;
    return joined;
}

bool RefusedInStreamingAssets(TargetDirectory targetDirectory) {
    if (!IsStreaming(targetDirectory)) return false;
    Log::Error(std::string(kCannotModifyStreamingAssets));
    return true;
}

FileUtility::Bytes ReadAll(const std::string& path) {
    // Closes the descriptor on every way out, including the throws below. Those pass errno by
    // value first, so the close cannot disturb the reported code.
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
    // Opening a directory for reading succeeds, so it has to be told apart here; EISDIR becomes
    // the access-denied exception.
    if (S_ISDIR(info.st_mode)) ThrowIoError(EISDIR, path);

    FileUtility::Bytes bytes;
    // The size is only a reservation. The loop reads until end of file, so a file that grows
    // meanwhile, or one that reports size zero, is still read to its end.
    bytes.reserve(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before any data arrived; it is simply repeated.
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
        // ThrowIoError would look for the URL's parent folder on disk, miss it and report a
        // missing directory. OpenEntry catches only FileNotFoundException, so its second try
        // depends on this shortcut.
        if (code == ENOENT) ThrowFileNotFound(url);
        ThrowIoError(code, url);
    }
}

// Opens the entry at the URL or, failing that, in the base package of a split install. Empty
// when neither entry exists.
std::optional<Engine::PackageStream> OpenEntry(const std::string& url) {
    const auto baseUrl = FileUtility::GetFilePathInBaseApk(url);
    for (const auto* candidate : {&url, &baseUrl}) {
        // Without an ".apk" name to replace, both URLs are equal and a second try would only
        // repeat the first.
        if (candidate == &baseUrl && baseUrl == url) break;
        try {
            // Only a missing entry moves on to the next candidate; a bad URL or another open error
            // leaves the function at once.
            return WithPackageErrors(*candidate, [&] { return Engine::PackageStream::Open(*candidate); });
        } catch (const FileNotFoundException&) {
        }
    }
    return std::nullopt;
}

// Reads one byte to tell an empty entry from one with content. Any failure counts as no content,
// so the existence check does not throw from here.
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
    // On input shorter than three bytes substr returns what there is, so the comparison just
    // fails. One mark at most is removed.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return Text::Utf8::ToWellFormed(bytes);
}

std::string DecodeUtf8(const FileUtility::Bytes& bytes) {
    return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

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
    // Reached only by a value outside the enumerators above, such as one cast from an integer.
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
            // Tries the end of the run first and walks back, which makes the match the longest:
            // "/a.apk.apk" becomes "/base.apk". In "/app/split_a.apk!/assets/x" the run stops at
            // "!", and the result is "/app/base.apk!/assets/x". A "-" ends the run too, so
            // "/my-app.apk" stays as it is.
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
    // Without a match nothing was copied yet and this returns the whole path unchanged, which
    // callers use to skip the second try.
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
        // Errors during the read name the first URL, even when the entry came from the base
        // package.
        return WithPackageErrors(path, [&] {
            Bytes bytes(entry->Available());
            // Cuts the buffer to the bytes really read, dropping the zeroed rest if the stream
            // gave fewer than it announced.
            bytes.resize(entry->Read(bytes));
            // The available count is only what the stream promises; whatever follows is read too.
            std::uint8_t chunk[4096];
            while (auto got = entry->Read(chunk)) bytes.insert(bytes.end(), chunk, chunk + got);
            return bytes;
        });
    } catch (...) {
        // For example, EBUSY ends here as an empty optional, while EIO is rethrown to the caller.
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
        // Decoding waits until the lines are joined, so only a mark at the very start of the entry
        // is dropped.
        return DecodeUtf8(text);
    });
}

bool FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (RefusedInStreamingAssets(targetDirectory)) return false;
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    // The lambda returns true or throws, so false from here means that the error rule ended the
    // operation.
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
    // A directory at this path is not a file: it is left alone and the result is still true.
    if (!IsFile(path)) return true;
    std::error_code error;
    // Removing a file that vanished since the check is no error, so that case also returns true.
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
        // Links are removed themselves and not followed, so what they point to outside the folder
        // stays.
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
    // Looks at the path itself without following a link, so even a dangling link counts as
    // occupied. A folder does too, and so does moving a file onto its own path.
    if (fs::exists(fs::symlink_status(newPath, ignored))) {
        Log::Error(std::string(kOccupiedPath));
        return false;
    }
    if (!HasFileName(newPath)) {
        Log::Error(std::string(kNoParentDirectory) + newPath);
        return false;
    }
    return UnderIoRule([&] {
        // Comes before the rename, which does not create folders and would fail with ENOENT.
        EnsureParentDirectory(newPath);
        // Refusing to replace is part of the move itself, so a file that appears at the new
        // path meanwhile is not overwritten either.
        if (::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return true;
        // Saved at once, because logging or any later library call may overwrite errno.
        int code = errno;
        if (code == EEXIST) {
            Log::Error(std::string(kOccupiedPath));
            return false;
        }
        // A rename cannot cross file systems, so the file is copied and the old one removed
        // afterwards. The copy also refuses an existing target, but as a thrown IOException. If
        // the removal fails, both files remain.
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
            // From here on the plain rename's error is the one to report, not the missing support
            // for the first form.
            code = errno;
        }
        ThrowIoError(code, newPath);
    });
}

// {"a/", "", "b", "c"} gives "a/b/c". Unlike in JoinPath, a later part with a leading "/" does not
// win: {"a", "/b"} gives "a//b".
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

// ENOSPC, 28 on Linux, becomes 0x8007001C. The code must fit in the low 16 bits to be recovered.
int FileUtility::GetHResultFromErrorCode(int errorCode) {
    return static_cast<int>(static_cast<unsigned>(errorCode) | kHResultBase);
}

int FileUtility::GetErrorCodeFromHresult(int hResult) {
    // XOR clears the base bits that the OR set. An HResult with another base keeps stray high
    // bits, as 0x80040005 gives 0x00030005, and so cannot be mistaken for a small errno value.
    return static_cast<int>(static_cast<unsigned>(hResult) ^ kHResultBase);
}

}  // namespace Halvoran::Utility
