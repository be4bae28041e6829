#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetMetadata.h"
#include "framework/assets/AssetsConfigNode.h"
#include "base/time/DateTime.h"

namespace Halvoran::Assets {

// The asset cache under the persistent-data directory: configured resources under
// "AssetBundles", temporary ones under "Temp", each data file with a ".meta" side file. All
// paths are relative to the persistent-data directory.
//
// An entry is named by its base path; its side file is the base followed by ".meta" and its
// data file the base followed by the extension the side file records (none for bundles), so an
// entry keeps one name however its file was typed when it was downloaded.
class Cache {
public:
    static constexpr std::string_view MetaExtension = ".meta";
    static constexpr std::string_view AssetBundlesFolder = "AssetBundles";
    static constexpr std::string_view TemporaryFolder = "Temp";

    // "AssetBundles" joined with the path after removing its leading separators. The path comes
    // from configuration: one that would leave the folder ("..", a drive) is an
    // ArgumentException.
    static std::string GetFilePathInCache(std::string_view path);
    // The resource identifier's path in the cache, joined with the variant identifier when that
    // is not empty.
    static std::string GetVariantCachePath(const AssetsResource& resource, const AssetsResourceVariant& variant);
    // The base path of a URL's temporary entry: "Temp/<file name without extension>_<hash>".
    static std::string GetTemporaryBasePathForUrl(std::string_view url);
    // The entry's data file: the base followed by the recorded extension; the base itself when
    // there is no side file.
    static std::string GetTemporaryCachePathForUrl(std::string_view url,
                                                   std::optional<AssetMetadata>* metadata = nullptr);

    static std::string SideFilePath(std::string_view basePath) {
        return std::string(basePath) + std::string(MetaExtension);
    }
    static bool Exists(std::string_view relativePath);
    static std::string GlobalPath(std::string_view relativePath);

    // The data file of the entry at the base path, from its side file.
    static std::string DataFilePath(std::string_view basePath);

    // Writes the entry's side file; false when it cannot be written. The data file at dataPath
    // must exist, else an ArgumentException.
    static bool CreateFileMeta(std::string_view basePath, std::string_view dataPath, const AssetMetadata& metadata);
    // The side file's content; none when it is missing or unreadable.
    static std::optional<AssetMetadata> LoadFileMeta(std::string_view basePath);
    // The data file's last access, UTC; none when it cannot be read.
    static std::optional<DateTime> GetLastAccessTimeToFile(std::string_view relativePath);

    struct Entry {
        std::string basePath;
        std::string dataPath;
    };
    // Every entry below the folder whose side file is not empty, sorted by base path.
    static std::vector<Entry> GetFilesInDirectory(std::string_view folder);

    // Deletes the entry named by a base or data path: its side file, its data file, and, when
    // asked, the folders that become empty, up to (not including) the cache folder it lies in.
    // An I/O error is a warning and the rest goes on.
    static void DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories);
    // Moves the entry (data and side file) when both exist; true when moved.
    static bool MoveFile(std::string_view oldBasePath, std::string_view newBasePath);
};

}  // namespace Halvoran::Assets
