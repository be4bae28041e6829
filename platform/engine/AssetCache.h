#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The assets of one kind read from the resources, by the path they were asked for, so that
// everyone who asks for a path shares one asset. A destroyed asset is forgotten (the next ask
// reads it anew), and a reset of the loop forgets them all: it stands for a fresh process,
// whose resources may differ. Main thread only.
template <typename Asset>
class AssetCache {
public:
    // The kept asset; none when the path was never kept or its asset was destroyed.
    static Ref<Asset> Find(std::string_view path) {
        auto& kept = Kept();
        auto found = kept.find(path);
        if (found == kept.end()) return {};
        if (found->second) return found->second;
        kept.erase(found);
        return {};
    }

    static void Keep(std::string path, Ref<Asset> asset) { Kept().insert_or_assign(std::move(path), std::move(asset)); }

    // The path an asset is kept under; empty for an asset the cache does not hold.
    static std::string PathOf(const Asset& asset) {
        for (const auto& [path, kept] : Kept())
            if (kept.Get() == &asset) return path;
        return {};
    }

private:
    static std::map<std::string, Ref<Asset>, std::less<>>& Kept() {
        static std::map<std::string, Ref<Asset>, std::less<>> kept;
        static const bool resets = [] {
            PlayerLoop::AddResetHook([] { kept.clear(); });
            return true;
        }();
        (void)resets;
        return kept;
    }
};

// The last segment of a resource path, which names the asset read from it ("Meshes/Pin": "Pin").
inline std::string AssetNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace Engine
