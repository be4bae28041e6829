#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/services/CoreService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/services/content/RemoteContentConfig.h"
#include "game/services/content/RemoteContentDownloadHandler.h"
#include "platform/engine/DownloadableBundles.h"

namespace Game {

// Downloads of bundle keys, and per key whether it is downloaded. The cache knows a key only
// after a size check or a download has ended for it; until then the key counts as not
// downloaded. A built-in arena always counts as downloaded; a bundle arena is kept under its
// SceneName (the same text as its ArenaId).
class RemoteContentService : public Halvoran::CoreService {
public:
    using CheckCallback = std::function<void(bool downloaded)>;
    using HandlerPtr = std::shared_ptr<RemoteContentDownloadHandler>;

    // Its partners, as the registration entry takes them from Core when the service is made.
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
        // Asked when a download starts (the frame host may start after this service); none:
        // downloads never advance.
        std::function<std::shared_ptr<Halvoran::Engine::IFrameHostService>()> frameHost;
        // Every configured arena, in order; none: no arena.
        std::function<std::vector<ArenaData>()> arenas;
    };

    explicit RemoteContentService(Environment environment) : environment_(std::move(environment)) {}
    RemoteContentService(const RemoteContentService&) = delete;
    RemoteContentService& operator=(const RemoteContentService&) = delete;

    // The node read at initialization; its defaults before.
    const RemoteContentConfig& Config() const;

    // The key's download: the pending one when there is one, so that every caller follows the
    // same transfer and the key is fetched once; otherwise a new one, started.
    HandlerPtr DownloadAsset(const std::string& key);
    bool IsAssetDownloaded(const std::string& key) const;
    bool IsArenaDownloaded(const ArenaData& arena) const;
    bool IsAssetDownloadInProgress(const std::string& key) const;
    bool IsArenaDownloadInProgress(const ArenaData& arena) const;
    // Asks the bytes still to fetch and caches the answer: 0 is downloaded; more, and a check
    // that fails, are not. The callback may be empty; a built-in arena answers true at once,
    // writing no entry.
    void CheckAssetDownloaded(const std::string& key, CheckCallback callback);
    void CheckArenaDownloaded(const ArenaData& arena, CheckCallback callback);
    // The pending download of that key; none.
    HandlerPtr GetArenaDownloadHandler(const ArenaData& arena) const;
    HandlerPtr GetArenaDownloadHandler(const std::string& sceneName) const;
    std::vector<ArenaData> GetDownloadedArenas() const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    struct Pending {
        HandlerPtr handler;
        std::vector<Halvoran::ScopedSubscription> subscriptions;
    };

    void Finish(const RemoteContentDownloadHandler& handler, bool downloaded);

    Environment environment_;
    std::shared_ptr<RemoteContentConfig> config_;
    std::map<std::string, bool, std::less<>> cachedBundleDownloadState_;
    std::vector<Pending> pendingDownloads_;
    // Size checks not yet answered; several may run at once (the start-up check asks every arena).
    std::vector<std::shared_ptr<::Engine::BundleSizeOperation>> sizeChecks_;
};

}  // namespace Game
