#pragma once

#include <string>
#include <vector>

namespace Halvoran::Audio {

// Where a sound's file is found.
struct SoundSource {
    static constexpr const char* Resources = "Resources";
    static constexpr const char* StreamingAssets = "StreamingAssets";
    static constexpr const char* AssetBundle = "AssetBundle";

    // A new list of the three, in this order.
    static std::vector<std::string> GetAllSources();
};

}  // namespace Halvoran::Audio
