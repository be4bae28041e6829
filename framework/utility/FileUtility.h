#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utility/TargetDirectory.h"

namespace Halvoran::Utility {

// File access relative to the application's storage roots (see Application). Every relative
// path is resolved with GetGlobalPathToFile first.
//
// Errors follow one rule: access denied, a missing file, an error that is not an I/O error, and
// the I/O errors "sharing violation" (EBUSY, ETXTBSY) and "disk full" (ENOSPC, EDQUOT) end the
// operation with its empty result; any other I/O error is thrown as IOException (or one of its
// kinds) with HResult 0x80070000 | errno. Operations documented as "throws" let every error
// through.
//
// Writes never fail silently: they return true only when the whole file was written, and log an
// error naming the path and the cause otherwise. A file is written beside its target and renamed
// over it, so a failed write leaves the previous content in place.
class FileUtility {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Called with true when the whole file was written.
    using WriteCallback = std::function<void(bool success)>;

    static constexpr std::string_view FileProtocol = "file://";
    static constexpr std::string_view DirectorySeparatorString = "/";

    // Global: unchanged; DataPath, PersistentDataPath, Cache: joined to the cached root (an
    // absolute path wins, an empty side yields the other); StreamingAssets: joined to
    // "jar:file://<DataPath>!/assets". Another value throws ArgumentOutOfRangeException.
    static std::string GetGlobalPathToFile(std::string_view relativeFilePath, TargetDirectory targetDirectory);
    // The same path inside the base package of a split install: the file name before each
    // ".apk" becomes "base".
    static std::string GetFilePathInBaseApk(std::string_view path);

    // Streaming assets: the entry opens and is not empty (at the path or its base-package form).
    static bool FileExists(std::string_view relativePath, TargetDirectory targetDirectory);
    static bool DirectoryExists(std::string_view relativeDirectory, TargetDirectory targetDirectory);

    // Empty optional when the file does not exist or the error rule ends the read.
    static std::optional<Bytes> ReadBinaryFile(std::string_view relativePath, TargetDirectory targetDirectory);
    // UTF-8 text (a byte-order mark is dropped, malformed bytes become U+FFFD); empty optional
    // when the file does not exist. Throws on any other error. A streaming-assets entry comes
    // back line by line, each line ended by "\n".
    static std::optional<std::string> ReadTextFile(std::string_view relativePath, TargetDirectory targetDirectory);

    // Creates the parent folder when missing and replaces the whole file.
    static bool WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> data,
                                TargetDirectory targetDirectory);
    static bool WriteTextFile(std::string_view relativePath, std::string_view data, TargetDirectory targetDirectory);
    // The checks and the file's creation happen in the call; the bytes are written on a worker
    // thread, which then calls the callback. The callback is called exactly once unless the call
    // throws: with false on the calling thread when the write is refused or cannot start.
    static void WriteBinaryFileAsync(std::string_view relativePath, Bytes data, TargetDirectory targetDirectory,
                                     WriteCallback callback);
    static void WriteTextFileAsync(std::string_view relativePath, std::string_view data,
                                   TargetDirectory targetDirectory, WriteCallback callback);

    // True when the directory exists afterwards.
    static bool CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory);
    // True when the file is gone afterwards; throws on errors.
    static bool DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory);
    // Deletes the folder with all it holds; true when it is gone afterwards.
    static bool DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory);
    // True when the file was moved. Nothing happens when the old file does not exist; an
    // occupied new path is refused with an error line.
    static bool MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                         TargetDirectory targetDirectory);

    // Joins the non-empty parts, with one "/" between parts unless the earlier part ends in "/".
    static std::string CombinePath(std::span<const std::string_view> paths);
    static std::string CombinePath(std::initializer_list<std::string_view> paths) {
        return CombinePath(std::span<const std::string_view>(paths.begin(), paths.size()));
    }
    // Adds "file://" in front of a path that has no "://".
    static std::string FixPathFileProtocol(std::string_view filePath);

    static int GetHResultFromErrorCode(int errorCode);
    static int GetErrorCodeFromHresult(int hResult);
};

}  // namespace Halvoran::Utility
