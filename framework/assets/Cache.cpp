#include "framework/assets/Cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "base/text/Format.h"
#include "framework/utility/FileUtility.h"
#include "framework/web/SafePaths.h"

namespace Halvoran::Assets {
namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

// FNV-1a: stable across runs and platforms, unlike the standard library's string hash.
std::int32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

std::string_view ParentOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The path without the extension of its last segment.
std::string_view WithoutExtension(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == slash + 1)
        return path;
    return path.substr(0, dot);
}

void TryDelete(const std::string& relativePath) {
    try {
        FileUtility::DeleteFile(relativePath, TargetDirectory::PersistentDataPath);
    } catch (const IOException&) {
        Log::WarningFormat("Error while deleting file '{0}', because of I/O Exception.", relativePath);
    }
}

bool IsCacheFolder(std::string_view path) {
    return path == Cache::AssetBundlesFolder || path == Cache::TemporaryFolder;
}

}  // namespace

std::string Cache::GlobalPath(std::string_view relativePath) {
    return FileUtility::GetGlobalPathToFile(relativePath, TargetDirectory::PersistentDataPath);
}

bool Cache::Exists(std::string_view relativePath) {
    return FileUtility::FileExists(relativePath, TargetDirectory::PersistentDataPath);
}

std::string Cache::GetFilePathInCache(std::string_view path) {
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) path.remove_prefix(1);
    if (path.empty()) return std::string(AssetBundlesFolder);
    if (!Web::SafePaths::IsConfinedRelativePath(path))
        throw ArgumentException("The path \"" + std::string(path) + "\" does not stay inside the asset cache.");
    return FileUtility::CombinePath({AssetBundlesFolder, path});
}

std::string Cache::GetVariantCachePath(const AssetsResource& resource, const AssetsResourceVariant& variant) {
    if (resource.identifier.empty()) throw ArgumentException("A resource identifier cannot be empty.");
    const std::string path = GetFilePathInCache(resource.identifier);
    if (variant.identifier.empty()) return path;
    if (!Web::SafePaths::IsConfinedRelativePath(variant.identifier))
        throw ArgumentException("The variant identifier \"" + variant.identifier +
                                "\" does not stay inside the asset cache.");
    return FileUtility::CombinePath({path, variant.identifier});
}

std::string Cache::GetTemporaryBasePathForUrl(std::string_view url) {
    const std::string name(WithoutExtension(Web::SafePaths::FileNameFromUrl(url)));
    const std::int64_t hash = std::llabs(static_cast<std::int64_t>(StableHash(url)));
    return Text::FormatWith("{0}{1}{2}_{3}", TemporaryFolder, FileUtility::DirectorySeparatorString, name, hash);
}

std::string Cache::GetTemporaryCachePathForUrl(std::string_view url, std::optional<AssetMetadata>* metadata) {
    const std::string base = GetTemporaryBasePathForUrl(url);
    std::optional<AssetMetadata> meta;
    if (Exists(SideFilePath(base))) meta = LoadFileMeta(base);
    if (metadata) *metadata = meta;
    return meta ? base + meta->fileExtension : base;
}

std::string Cache::DataFilePath(std::string_view basePath) {
    const auto meta = Exists(SideFilePath(basePath)) ? LoadFileMeta(basePath) : std::nullopt;
    return std::string(basePath) + (meta ? meta->fileExtension : std::string());
}

bool Cache::CreateFileMeta(std::string_view basePath, std::string_view dataPath, const AssetMetadata& metadata) {
    if (!Exists(dataPath))
        throw ArgumentException("Meta file cannot be created for non existing file: \"" + std::string(dataPath) +
                                "\".");
    return FileUtility::WriteTextFile(SideFilePath(basePath), Serialization::Json::Json::SerializeToString(metadata),
                                      TargetDirectory::PersistentDataPath);
}

std::optional<AssetMetadata> Cache::LoadFileMeta(std::string_view basePath) {
    try {
        const auto text = FileUtility::ReadTextFile(SideFilePath(basePath), TargetDirectory::PersistentDataPath);
        if (!text || text->empty()) return std::nullopt;
        auto metadata = Serialization::Json::Json::DeserializeFromString<AssetMetadata>(*text);
        if (!metadata) return std::nullopt;
        return *metadata;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<DateTime> Cache::GetLastAccessTimeToFile(std::string_view relativePath) {
    struct stat status {};
    if (::stat(GlobalPath(relativePath).c_str(), &status) != 0) return std::nullopt;
    const std::int64_t ticks = DateTime::UnixEpochTicks +
                               static_cast<std::int64_t>(status.st_atim.tv_sec) * TimeSpan::TicksPerSecond +
                               static_cast<std::int64_t>(status.st_atim.tv_nsec) / 100;
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

std::vector<Cache::Entry> Cache::GetFilesInDirectory(std::string_view folder) {
    std::vector<Entry> entries;
    const std::filesystem::path root = GlobalPath(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) return entries;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != MetaExtension) continue;
        const std::string side =
            std::string(folder) + "/" + std::filesystem::relative(it->path(), root, error).generic_string();
        const std::string base = side.substr(0, side.size() - MetaExtension.size());
        std::optional<std::string> text;
        try {
            text = FileUtility::ReadTextFile(side, TargetDirectory::PersistentDataPath);
        } catch (const Exception&) {
            continue;
        }
        if (!text || text->empty()) continue;
        const auto meta = LoadFileMeta(base);
        entries.push_back({base, base + (meta ? meta->fileExtension : std::string())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.basePath < b.basePath; });
    return entries;
}

void Cache::DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories) {
    std::string base(relativePath);
    if (!Exists(SideFilePath(base))) {
        const std::string_view stripped = WithoutExtension(relativePath);
        if (Exists(SideFilePath(stripped))) base = std::string(stripped);
    }
    const auto meta = Exists(SideFilePath(base)) ? LoadFileMeta(base) : std::nullopt;
    TryDelete(SideFilePath(base));
    TryDelete(std::string(relativePath));
    if (meta && !meta->fileExtension.empty()) TryDelete(base + meta->fileExtension);
    if (base != relativePath) TryDelete(base);
    if (!deleteEmptyParentDirectories) return;
    for (std::string_view parent = ParentOf(relativePath); !parent.empty() && !IsCacheFolder(parent);
         parent = ParentOf(parent)) {
        std::error_code error;
        if (!std::filesystem::is_directory(GlobalPath(parent), error) ||
            !std::filesystem::is_empty(GlobalPath(parent), error) ||
            !std::filesystem::remove(GlobalPath(parent), error))
            break;
    }
}

bool Cache::MoveFile(std::string_view oldBasePath, std::string_view newBasePath) {
    const std::string oldData = DataFilePath(oldBasePath);
    if (!Exists(oldData) || !Exists(SideFilePath(oldBasePath))) return false;
    // What lies at the new path is an older copy of the same entry.
    DeleteFile(newBasePath, false);
    const std::string extension = oldData.substr(oldBasePath.size());
    return FileUtility::MoveFile(oldData, std::string(newBasePath) + extension, TargetDirectory::PersistentDataPath) &&
           FileUtility::MoveFile(SideFilePath(oldBasePath), SideFilePath(newBasePath),
                                 TargetDirectory::PersistentDataPath);
}

}  // namespace Halvoran::Assets
