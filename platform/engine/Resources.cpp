/*
 * Turns a resource path into a file under the resource folder and reads it whole. Loading text and
 * testing for existence both go through ResolveFile, which checks the path, asks for the current
 * folder and tries the extensions in order. The folder set by code is the one piece of shared
 * state, and a mutex guards it; the folder is looked up again on each call, so a change applies to
 * the next load.
 */
#include "platform/engine/Resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/engine/Debug.h"

#ifndef HALVORAN_RESOURCES_DEFAULT_DIR
#define HALVORAN_RESOURCES_DEFAULT_DIR "resources"
#endif

namespace Engine {
namespace {

constexpr std::array<std::string_view, 3> kExtensions{".json", ".txt", ".bytes"};

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& ExplicitRoot() {
    static std::string root;
    return root;
}

// A resource path is relative and stays inside the folder: every segment is a plain name.
bool IsAcceptablePath(std::string_view path) {
    // Backslashes are refused on every platform, since on Windows they separate folders, and a NUL
    // would end the name early once it reached the system.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(path)};
    if (p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& segment : p) {
        // Only a segment that is exactly ".." is refused: "a/../b" fails even though it would lead
        // back inside, while "a..b" is an ordinary name.
        if (segment == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetRootFolder(const std::string& folder) {
    std::lock_guard lock(RootMutex());
    ExplicitRoot() = folder;
}

std::string Resources::RootFolder() {
    {
        std::lock_guard lock(RootMutex());
        // The string is copied out while the lock is held, so a concurrent SetRootFolder cannot
        // change it under the caller.
        if (!ExplicitRoot().empty()) return ExplicitRoot();
    }
    if (const char* fromEnvironment = std::getenv("HALVORAN_RESOURCES_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return HALVORAN_RESOURCES_DEFAULT_DIR;
}

std::optional<std::filesystem::path> Resources::ResolveFile(std::string_view path, std::string_view extension) {
    if (!IsAcceptablePath(path)) {
        if (!path.empty()) Debug::LogWarning("Resources: refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::filesystem::path base = std::filesystem::path(RootFolder()) / std::string(path);
    // A given extension becomes a span of one over the parameter itself, which lives as long as
    // the loop below needs it.
    const std::span<const std::string_view> extensions =
        extension.empty() ? std::span<const std::string_view>(kExtensions) : std::span<const std::string_view>(&extension, 1);
    for (std::string_view candidateExtension : extensions) {
        std::filesystem::path candidate = base;
        // The extension is appended, not replaced, so a dot in the name survives: "Core/a.b"
        // becomes "Core/a.b.json".
        candidate += candidateExtension;
        std::error_code error;
        // With an error code a failed lookup counts as no file instead of throwing, and the next
        // extension is tried.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path, std::string_view extension) {
    const auto file = ResolveFile(path, extension);
    if (!file) return nullptr;
    // Binary mode prevents newline translation, which would change the bytes on some platforms.
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        Debug::LogError("Resources: could not open " + file->string());
        return nullptr;
    }
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        Debug::LogError("Resources: could not read " + file->string());
        return nullptr;
    }
    return std::make_shared<const TextAsset>(std::string(path), std::move(content));
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    auto asset = LoadTextAsset(path, extension);
    if (!asset) return std::nullopt;
    return asset->Text();
}

bool Resources::Exists(std::string_view path) { return ResolveFile(path).has_value(); }

}  // namespace Engine
