#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A built-in text resource as the engine's loader hands it out: the file's bytes unchanged (no
// byte-order mark is stripped, so a digest of Text() is the digest of the shipped file).
class TextAsset {
public:
    TextAsset(std::string name, std::string content) : name_(std::move(name)), content_(std::move(content)) {}

    // The resource path it was loaded by, without extension ("Core/config").
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return content_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(content_.data()), content_.size()};
    }

private:
    std::string name_;
    std::string content_;
};

// The engine's built-in resources, addressed by a path without extension: "Core/config" is the
// file resources/Core/config.json, .txt or .bytes (tried in that order). Assets of other kinds
// (meshes, images) name their one extension, ".obj" or ".png". Loads are synchronous.
//
// The resource folder is, in this order of precedence: the folder a test set with SetRootFolder;
// the environment variable HALVORAN_RESOURCES_DIR; the source tree's resources/ folder compiled
// into the build. Paths come from data (configuration, descriptors), so a path that is absolute
// or climbs out of the folder ("..") is refused like a missing resource. Thread-safe.
class Resources {
public:
    // The resource, or null when there is none under the path (or the path is refused). An
    // extension (".png") reads that file alone instead of trying the text extensions.
    static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path, std::string_view extension = {});
    // The resource's text, or nothing when there is none.
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension = {});
    static bool Exists(std::string_view path);

    // The file that would serve the path, or nothing when none exists or the path is refused.
    static std::optional<std::filesystem::path> ResolveFile(std::string_view path, std::string_view extension = {});

    // An empty folder returns to the environment's or the built-in folder.
    static void SetRootFolder(const std::string& folder);
    static std::string RootFolder();
};

}  // namespace Engine
