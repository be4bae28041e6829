/*
 * Starts bundle downloads and size checks and remembers the latest answer for each key. A download
 * enters the pending list in DownloadAsset and leaves it in Finish, which writes its outcome to
 * the cache; a size check waits in its own list and writes the same cache when it answers. The
 * in-progress queries read only the pending list and the downloaded queries only the cache, so a
 * key can count as downloaded while a new transfer for it runs.
 */
#include "game/services/content/RemoteContentService.h"

#include <algorithm>

#include "game/data/config/GameConfigNodes.h"

namespace Game {

const RemoteContentConfig& RemoteContentService::Config() const {
    // Static because the method returns a reference. A reference into config_ is sure to hold only
    // until the next OnInitialize replaces the node.
    static const RemoteContentConfig defaults;
    return config_ ? *config_ : defaults;
}

void RemoteContentService::OnInitialize() {
    config_ = ReadConfigNode<RemoteContentConfig>(environment_.config);
    cachedBundleDownloadState_.clear();
    pendingDownloads_.clear();
}

void RemoteContentService::OnDeinitialize() {
    // The list is moved out first, so whatever StopDownload sets off finds no pending download and
    // cannot change the vector being walked.
    auto pending = std::move(pendingDownloads_);
    pendingDownloads_.clear();
    for (Pending& download : pending) {
        // Unsubscribed before the stop, so an event raised by stopping does not reach Finish and
        // write a result to the cache.
        download.subscriptions.clear();
        download.handler->StopDownload();
    }
    for (const auto& check : sizeChecks_) check->Release();
    sizeChecks_.clear();
}

RemoteContentService::HandlerPtr RemoteContentService::DownloadAsset(const std::string& key) {
    if (HandlerPtr pending = GetArenaDownloadHandler(key)) return pending;
    auto handler = std::make_shared<RemoteContentDownloadHandler>(
        key, environment_.frameHost ? environment_.frameHost() : nullptr);
    Pending download{.handler = handler, .subscriptions = {}};
    download.subscriptions.push_back(
        handler->DownloadCompleted().Subscribe([this](RemoteContentDownloadHandler& done) { Finish(done, true); }));
    download.subscriptions.push_back(
        handler->DownloadFailed().Subscribe([this](RemoteContentDownloadHandler& done) { Finish(done, false); }));
    // Listed before it starts: a download that ended inside StartDownload would call Finish, which
    // must find the entry to remove it.
    pendingDownloads_.push_back(std::move(download));
    handler->StartDownload();
    return handler;
}

// Called from the handler's own event; the handler stays alive through its routine.
void RemoteContentService::Finish(const RemoteContentDownloadHandler& handler, bool downloaded) {
    // The newest outcome replaces the older one: a key cached as true whose next download fails
    // reads as not downloaded.
    cachedBundleDownloadState_.insert_or_assign(handler.Key(), downloaded);
    std::erase_if(pendingDownloads_, [&](const Pending& download) { return download.handler.get() == &handler; });
}

bool RemoteContentService::IsAssetDownloaded(const std::string& key) const {
    const auto found = cachedBundleDownloadState_.find(key);
    return found != cachedBundleDownloadState_.end() && found->second;
}

bool RemoteContentService::IsArenaDownloaded(const ArenaData& arena) const {
    return !arena.IsArenaFromBundle || IsAssetDownloaded(arena.SceneName);
}

bool RemoteContentService::IsAssetDownloadInProgress(const std::string& key) const {
    return GetArenaDownloadHandler(key) != nullptr;
}

bool RemoteContentService::IsArenaDownloadInProgress(const ArenaData& arena) const {
    return IsAssetDownloadInProgress(arena.SceneName);
}

void RemoteContentService::CheckArenaDownloaded(const ArenaData& arena, CheckCallback callback) {
    if (!arena.IsArenaFromBundle) {
        if (callback) callback(true);
        return;
    }
    CheckAssetDownloaded(arena.SceneName, std::move(callback));
}

void RemoteContentService::CheckAssetDownloaded(const std::string& key, CheckCallback callback) {
    auto check = ::Engine::DownloadableBundles::GetDownloadSize(key);
    sizeChecks_.push_back(check);
    // The operation lives in the list until its answer, and the subscription with it.
    check->Completed().Add([this, key, callback = std::move(callback)](::Engine::BundleSizeOperation& answered) {
        // Both tests are needed, or a failed check whose result is 0 would pass for a complete
        // bundle.
        const bool downloaded =
            answered.Status() == ::Engine::BundleOperationStatus::Succeeded && answered.Result() == 0;
        cachedBundleDownloadState_.insert_or_assign(key, downloaded);
        answered.Release();
        std::erase_if(sizeChecks_, [&](const auto& kept) { return kept.get() == &answered; });
        if (callback) callback(downloaded);
    });
}

RemoteContentService::HandlerPtr RemoteContentService::GetArenaDownloadHandler(const ArenaData& arena) const {
    return GetArenaDownloadHandler(arena.SceneName);
}

RemoteContentService::HandlerPtr RemoteContentService::GetArenaDownloadHandler(const std::string& sceneName) const {
    for (const Pending& download : pendingDownloads_)
        if (download.handler->Key() == sceneName) return download.handler;
    return nullptr;
}

std::vector<ArenaData> RemoteContentService::GetDownloadedArenas() const {
    std::vector<ArenaData> downloaded;
    if (!environment_.arenas) return downloaded;
    // The list returned by arenas() belongs to this loop alone, so its entries can be moved out.
    // Bundle arenas with no cache entry yet are left out.
    for (ArenaData& arena : environment_.arenas())
        if (IsArenaDownloaded(arena)) downloaded.push_back(std::move(arena));
    return downloaded;
}

}  // namespace Game
