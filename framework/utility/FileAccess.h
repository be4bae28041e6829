#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/utility/TargetDirectory.h"

// What FileUtility's reads, writes and moves share: the error rule and the checks on paths.
namespace Halvoran::Utility::FileAccess {

inline constexpr std::string_view kNoParentDirectory = "Can't get parent directory of target path ";

inline bool IsStreaming(TargetDirectory targetDirectory) { return targetDirectory == TargetDirectory::StreamingAssets; }

bool IsDirectory(const std::string& path);
bool IsFile(const std::string& path);
bool HasFileName(const std::string& path);

[[noreturn]] void ThrowFileNotFound(const std::string& path);
// A missing file and a missing folder on the way to it are different errors: only the first
// one is quietly an empty result.
[[noreturn]] void ThrowIoError(int code, const std::string& path);
void ThrowOnError(const std::error_code& error, const std::string& path);

// The error rule: returns when the error ends the operation with its empty result, rethrows
// the error otherwise.
void HandleIoException(const std::exception_ptr& error);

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

void EnsureParentDirectory(const std::string& path);

}  // namespace Halvoran::Utility::FileAccess
