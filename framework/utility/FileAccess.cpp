/*
 * Turns errno values into framework exceptions and decides which of them may end an operation
 * quietly. ThrowIoError picks the exception type, and HandleIoException later reads the code back
 * out of the HResult to return or rethrow. The path checks report false instead of throwing.
 */
#include "framework/utility/FileAccess.h"

#include <cerrno>
#include <filesystem>

#include "base/ExceptionTypes.h"
#include "framework/utility/FileUtility.h"

namespace Halvoran::Utility::FileAccess {

namespace fs = std::filesystem;

namespace {

// The error codes that end an operation quietly: none, sharing violations and a full disk.
bool IsQuietErrorCode(int code) {
    return code == 0 || code == EBUSY || code == ETXTBSY || code == ENOSPC || code == EDQUOT;
}

}  // namespace

bool IsDirectory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool IsFile(const std::string& path) {
    std::error_code ignored;
    // Links are followed, so a dangling link is not a file, while a pipe or device counts as one.
    auto status = fs::status(path, ignored);
    return fs::exists(status) && !fs::is_directory(status);
}

bool HasFileName(const std::string& path) { return !path.empty() && path.back() != '/'; }

[[noreturn]] void ThrowFileNotFound(const std::string& path) {
    throw FileNotFoundException("Could not find file '" + path + "'.", FileUtility::GetHResultFromErrorCode(ENOENT));
}

[[noreturn]] void ThrowIoError(int code, const std::string& path) {
    switch (code) {
        case ENOENT: {
            // ENOENT alone does not tell which part is missing. For "a/b.txt" without folder "a"
            // this throws DirectoryNotFoundException; a bare "b.txt" has no parent to check and is
            // a missing file.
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

void HandleIoException(const std::exception_ptr& error) {
    // The pointer must not be null, as rethrow_exception requires.
    try {
        std::rethrow_exception(error);
    } catch (const UnauthorizedAccessException&) {
        return;
    } catch (const FileNotFoundException&) {
        // ENOENT is not among the quiet codes, so a missing file has to be let go here, ahead of
        // the code check.
        return;
    } catch (const IOException& e) {
        if (IsQuietErrorCode(FileUtility::GetErrorCodeFromHresult(e.HResult()))) return;
        // Rethrows the original exception object with its type and HResult intact.
        throw;
    } catch (...) {
        return;
    }
}

void ThrowOnError(const std::error_code& error, const std::string& path) {
    if (error) ThrowIoError(error.value(), path);
}

void EnsureParentDirectory(const std::string& path) {
    auto parent = fs::path(path).parent_path();
    // An empty parent means the current directory, which needs no creating.
    if (parent.empty() || IsDirectory(parent.string())) return;
    std::error_code error;
    fs::create_directories(parent, error);
    ThrowOnError(error, parent.string());
}

}  // namespace Halvoran::Utility::FileAccess
