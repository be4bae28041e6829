#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A downloadable package of named assets, loaded from a file. On this machine a bundle file is
// a JSON document {"name": <bundle name>, "assets": {<asset path>: <content>, ...}}, where a
// content is the asset's text or, for binary assets (sounds), {"base64": <the bytes in base64>};
// asset paths are looked up ignoring case, as the engine does. A bundle stays loaded, and is listed by
// GetAllLoadedAssetBundles, until it is unloaded; a second bundle of the same name cannot be
// loaded meanwhile. The engine keeps a loaded bundle; unloading destroys it, so its handles turn
// false. Main thread only.
class AssetBundle final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // The loaded bundle, or none (an engine error line says why).
    static Ref<AssetBundle> LoadFromFile(const std::string& path);
    // Loads the file over the next frame: the request is done, with the bundle or without one,
    // from the first frame that begins after the call.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
    static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
    // Unloads every loaded bundle (objects taken from them stay usable).
    static void UnloadAllAssetBundles();

    // Writes a bundle file, replacing the file; false when it cannot be written. A content that
    // is not valid UTF-8 text is written as binary.
    static bool WriteFile(const std::string& path, std::string_view bundleName,
                          const std::vector<std::pair<std::string, std::string>>& assets);

    AssetBundle(CreationKey, std::string name, std::vector<std::pair<std::string, std::string>> assets);

    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    // The asset, or null when the bundle has no such asset or is unloaded.
    std::shared_ptr<const TextAsset> LoadAsset(std::string_view assetName) const;
    // The same over the next frame: the request is done, with the asset or without one, from the
    // first frame that begins after the call.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string assetName) const;

    // Releases the bundle: it leaves the loaded list and is destroyed. Assets taken before stay
    // usable.
    void Unload();
    bool IsLoaded() const { return loaded_; }

private:
    std::vector<std::pair<std::string, std::string>> assets_;
    bool loaded_ = true;
};

// The engine's asynchronous bundle load. Main thread only.
class AssetBundleCreateRequest {
public:
    explicit AssetBundleCreateRequest(std::string path);

    bool IsDone();
    // 0 until done, then 1.
    float Progress();
    // The bundle once done; none before and when the load failed.
    Ref<AssetBundle> GetAssetBundle();
    const std::string& Path() const { return path_; }

private:
    void Advance();

    std::string path_;
    std::int64_t startFrame_;
    bool done_ = false;
    Ref<AssetBundle> bundle_;
};

// The engine's asynchronous load of one asset from a bundle. Main thread only.
class AssetBundleRequest {
public:
    AssetBundleRequest(Ref<AssetBundle> bundle, std::string assetName);

    bool IsDone();
    float Progress();
    // The asset once done; null before, and when the bundle has no such asset or was unloaded.
    std::shared_ptr<const TextAsset> Asset();
    const std::string& AssetName() const { return assetName_; }

private:
    void Advance();

    Ref<AssetBundle> bundle_;
    std::string assetName_;
    std::int64_t startFrame_;
    bool done_ = false;
    std::shared_ptr<const TextAsset> asset_;
};

}  // namespace Engine
