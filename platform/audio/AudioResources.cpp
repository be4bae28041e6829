/*
 * Finds a sound file under the resources folder by trying extensions in turn, decodes it and
 * remembers the clip by its normalized path. A later Load of the same path returns that clip while
 * it is alive and reads the disk again afterwards.
 */
#include "platform/audio/AudioResources.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/engine/Resources.h"

namespace Engine {
namespace {

constexpr std::array<const char*, 6> Extensions{".wav", ".ogg", ".aif", ".aiff", ".flac", ".mp3"};

bool IsContained(const std::filesystem::path& relative) {
    // On Windows a path such as "C:x" has a root name without being absolute, so each form is
    // tested.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

Ref<AudioClip> AudioResources::Load(std::string_view path) {
    static std::map<std::string, Ref<AudioClip>, std::less<>> loaded;
    const std::filesystem::path relative{std::string(path)};
    if (!IsContained(relative)) return {};
    const std::filesystem::path root(Resources::RootFolder());
    const std::string cacheKey = (root / relative).lexically_normal().string();
    if (auto found = loaded.find(cacheKey); found != loaded.end()) {
        if (found->second) return found->second;
        loaded.erase(found);
    }
    for (const char* extension : Extensions) {
        std::filesystem::path file = root / relative;
        // Appends instead of replacing, so "click.v2" becomes "click.v2.wav".
        file += extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Ref<AudioClip> clip = AudioClip::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, relative.filename().string());
        // An undecodable file does not end the search; the next extension gets its turn.
        if (!clip) continue;
        loaded[cacheKey] = clip;
        return clip;
    }
    return {};
}

}  // namespace Engine
