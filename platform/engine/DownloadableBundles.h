#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "base/Event.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

enum class BundleOperationStatus { Running, Succeeded, Failed };

// What one worker of a bundle operation shares with the main thread that polls it.
struct BundleWork {
    mutable std::mutex mutex;
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};
    bool succeeded = false;
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    std::int64_t bytesToDownload = 0;
    std::string error;
};

// The worker behind an operation: it ends when the work is done, or soon after an abort.
class BundleWorker {
public:
    BundleWorker() = default;
    ~BundleWorker() { Stop(); }
    BundleWorker(const BundleWorker&) = delete;
    BundleWorker& operator=(const BundleWorker&) = delete;

    void Run(std::function<void(BundleWork&)> job);
    void Stop();
    BundleWork& Work() { return *work_; }
    const BundleWork& Work() const { return *work_; }

private:
    std::shared_ptr<BundleWork> work_ = std::make_shared<BundleWork>();
    std::thread thread_;
};

// Fetching the bundles behind a key or label into the local cache. The status and the fraction
// are read by polling, once per frame, as the platform's download operation is. Main thread.
class BundleDownloadOperation {
public:
    explicit BundleDownloadOperation(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    BundleOperationStatus Status() const;
    // Bytes fetched over bytes to fetch, 0 to 1; 1 once succeeded.
    float DownloadedFraction() const;
    // Why it failed; empty otherwise.
    std::string Error() const;
    // Until released. Releasing stops a transfer still running.
    bool IsValid() const { return valid_; }
    void Release();

private:
    friend class DownloadableBundles;
    std::string key_;
    bool valid_ = true;
    BundleWorker worker_;
};

// The bytes still to fetch for a key or label: 0 when all its bundles are in the local cache.
// Completed is raised once, on the main thread, in a frame after the one that asked.
class BundleSizeOperation {
public:
    explicit BundleSizeOperation(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    BundleOperationStatus Status() const { return status_; }
    // 0 until succeeded, and when failed.
    std::int64_t Result() const { return result_; }
    std::string Error() const;
    Halvoran::Event<BundleSizeOperation&>& Completed() { return completed_; }
    bool IsValid() const { return valid_; }
    void Release();

private:
    friend class DownloadableBundles;
    friend struct BundleLoads;
    std::string key_;
    BundleOperationStatus status_ = BundleOperationStatus::Running;
    std::int64_t result_ = 0;
    bool valid_ = true;
    BundleWorker worker_;
    Halvoran::Event<BundleSizeOperation&> completed_;
};

// A scene or an asset read from a bundle by key, fetching the bundle first when the local cache
// lacks it. Done with Succeeded() false when the key is unknown, the fetch fails or the content
// does not read.
class BundleLoadOperation final : public AsyncOperation {
public:
    explicit BundleLoadOperation(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    bool Succeeded() const { return succeeded_; }
    const std::string& Error() const { return error_; }
    // A font load's font; none for a scene and before done.
    const Ref<Font>& LoadedFont() const { return font_; }

private:
    friend class DownloadableBundles;
    friend struct BundleLoads;
    std::string key_;
    bool succeeded_ = false;
    std::string error_;
    Ref<Font> font_;
};

// The downloadable bundles: a catalogue ("catalog.json" at the content location) maps keys and
// labels to bundle files ({"entries": [{"key", "labels", "bundle", "bytes", "asset"}]}, bundle files
// in the asset-bundle format beside it). Downloads fill a cache folder in the application's
// persistent data; a bundle counts as cached when its file there has the catalogue's size.
//
// The content location is a folder or an http(s) address; by default the environment variable
// HALVORAN_REMOTE_CONTENT_DIR, else the source tree's remote/ folder compiled into the build.
// Bundle file names from the catalogue are plain file names; any other is refused. Main thread.
class DownloadableBundles {
public:
    static constexpr std::string_view CatalogueFileName = "catalog.json";
    static constexpr std::string_view CacheFolderName = "bundles";

    // An empty location returns to the environment's or the built-in one.
    static void SetContentLocation(std::string location);
    static std::string ContentLocation();
    // <persistent data>/bundles unless a test set a folder of its own; empty returns to it.
    static void SetCacheFolder(std::filesystem::path folder);
    static std::filesystem::path CacheFolder();

    static std::shared_ptr<BundleDownloadOperation> DownloadDependencies(std::string keyOrLabel);
    static std::shared_ptr<BundleSizeOperation> GetDownloadSize(std::string keyOrLabel);
    // The scene of the key's entry, under the entry asset's last name ("Scenes/Arena3": "Arena3").
    static std::shared_ptr<BundleLoadOperation> LoadSceneAsync(std::string key,
                                                               LoadSceneMode mode = LoadSceneMode::Additive,
                                                               bool activateOnLoad = true, int priority = 100);
    // A font asset: {"name", "glyphs": [[first, last], ...], "fontSize", "lineHeight"}.
    static std::shared_ptr<BundleLoadOperation> LoadFontAsync(std::string key);

    // Empties the local cache (a fresh install).
    static void ClearCache();
};

}  // namespace Engine
