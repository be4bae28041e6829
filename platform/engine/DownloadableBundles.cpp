/*
 * Downloads bundles named by a JSON catalogue into a local cache and loads scenes and fonts from
 * them. DownloadDependencies and GetDownloadSize each start a worker thread that reads the
 * catalogue, picks the entries of a key or label and compares them with the cache; results travel
 * through a BundleWork under its mutex. Scene and font loads begin with such a download, then
 * BundleLoads, stepped by a frame hook before Update, reads the cached bundle on the main thread
 * and finishes the operation. Completed events for sizes and loads are therefore raised from the
 * frame hook, not from the workers.
 */
#include "platform/engine/DownloadableBundles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Template.h"

#ifndef HALVORAN_REMOTE_CONTENT_DEFAULT_DIR
#define HALVORAN_REMOTE_CONTENT_DEFAULT_DIR "remote"
#endif

namespace Engine {

namespace {

// One asset of the catalogue and the bundle file that holds it. Several entries may name the same
// bundle. bytes is the size of the bundle file, used both to total a download and to decide
// whether the cached copy counts.
struct CatalogueEntry {
    std::string key;
    std::vector<std::string> labels;
    std::string bundle;
    std::uint64_t bytes = 0;
    std::string asset;
};

// Guards both explicit settings below, since worker threads ask for CacheFolder while the main
// thread may be setting it.
std::mutex& LocationMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& ExplicitLocation() {
    static std::string location;
    return location;
}

std::filesystem::path& ExplicitCache() {
    static std::filesystem::path folder;
    return folder;
}

bool IsHttp(std::string_view location) {
    // The comparison is case-sensitive, and a location without one of these prefixes is treated as
    // a folder path.
    return location.starts_with("http://") || location.starts_with("https://");
}

// A catalogue names files beside itself; anything that could reach elsewhere is refused.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// Streams one file of the content location into the sink; the error text, empty on success.
std::string Fetch(const std::string& location, const std::string& name, const std::atomic<bool>& abort,
                  const std::function<bool(std::span<const char>)>& sink) {
    if (IsHttp(location)) {
        HttpRequestOptions options;
        // Adds the separator only if the location lacks one, so it may be given with or without a
        // trailing slash.
        options.url = location + (location.ends_with('/') ? "" : "/") + name;
        options.connectTimeoutMs = 5000;
        const HttpOutcome outcome = HttpTransfer::Perform(options, abort, sink);
        if (outcome.failure != HttpOutcome::Failure::None) return options.url + ": " + outcome.errorMessage;
        if (!outcome.IsSuccessStatus()) return options.url + ": status " + std::to_string(outcome.statusCode);
        return {};
    }
    const std::filesystem::path path = std::filesystem::path(location) / name;
    std::ifstream file(path, std::ios::binary);
    if (!file) return path.string() + ": cannot be read";
    std::vector<char> chunk(64 * 1024);
    while (file && !abort) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually hits the end of the file and fails the stream, yet still delivers
        // bytes, so the count decides and not the stream state. A 150 KiB file arrives as 64, 64
        // and 22 KiB.
        const auto count = static_cast<std::size_t>(file.gcount());
        if (count > 0 && !sink(std::span<const char>(chunk.data(), count))) return path.string() + ": not stored";
    }
    // An abort ends the loop just as the end of the file does; without this text a partly copied
    // file would be reported as a success.
    return abort ? "aborted" : "";
}

std::optional<std::vector<CatalogueEntry>> ReadCatalogue(const std::string& location, const std::atomic<bool>& abort,
                                                         std::string& error) {
    std::string text;
    error = Fetch(location, std::string(DownloadableBundles::CatalogueFileName), abort, [&](std::span<const char> data) {
        text.append(data.data(), data.size());
        return true;
    });
    if (!error.empty()) return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // turns into an error message.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("entries") ||
        !document["entries"].is_array()) {
        error = "the catalogue at " + location + " does not read";
        return std::nullopt;
    }
    std::vector<CatalogueEntry> entries;
    for (const auto& item : document["entries"]) {
        CatalogueEntry entry;
        // Missing fields take these defaults. A missing bundle name then fails the plain name
        // check below, and one such entry refuses the whole catalogue.
        entry.key = item.value("key", "");
        entry.bundle = item.value("bundle", "");
        entry.bytes = item.value("bytes", std::uint64_t{0});
        entry.asset = item.value("asset", "");
        if (item.contains("labels") && item["labels"].is_array())
            for (const auto& label : item["labels"])
                if (label.is_string()) entry.labels.push_back(label.get<std::string>());
        if (!IsPlainFileName(entry.bundle)) {
            error = "the catalogue names the bundle file '" + entry.bundle + "', which is not a plain file name";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The entries of a key or a label, each bundle once.
std::vector<CatalogueEntry> Resolve(const std::vector<CatalogueEntry>& entries, std::string_view keyOrLabel) {
    std::vector<CatalogueEntry> found;
    for (const CatalogueEntry& entry : entries) {
        const bool matches = entry.key == keyOrLabel ||
                             std::find(entry.labels.begin(), entry.labels.end(), keyOrLabel) != entry.labels.end();
        // Two entries in the same 100-byte bundle that share a label yield one result, so the size
        // comes to 100 and not 200 and the file is fetched once. The first entry stands for both.
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const CatalogueEntry& other) { return other.bundle == entry.bundle; });
        if (matches && !seen) found.push_back(entry);
    }
    return found;
}

bool IsCached(const CatalogueEntry& entry) {
    std::error_code error;
    const auto size = std::filesystem::file_size(DownloadableBundles::CacheFolder() / entry.bundle, error);
    // A missing file sets the error code and counts as not cached. So does a file of another size:
    // 90 bytes on disk against 100 in the catalogue is fetched again.
    return !error && size == entry.bytes;
}

// The catalogue's entries of the key that the cache lacks; false, with the error, when there is
// no catalogue or no such key.
bool MissingEntries(const std::string& location, const std::string& key, BundleWork& work,
                    std::vector<CatalogueEntry>& missing, std::vector<CatalogueEntry>& all) {
    std::string error;
    const auto entries = ReadCatalogue(location, work.abort, error);
    if (entries) {
        all = Resolve(*entries, key);
        if (all.empty()) error = "the catalogue has no key or label '" + key + "'";
    }
    if (!error.empty()) {
        std::lock_guard lock(work.mutex);
        work.error = error;
        return false;
    }
    // missing can stay empty on success: the size is then 0 and a download succeeds without
    // fetching anything.
    for (const CatalogueEntry& entry : all)
        if (!IsCached(entry)) missing.push_back(entry);
    return true;
}

void Succeed(BundleWork& work) {
    std::lock_guard lock(work.mutex);
    work.succeeded = true;
}

void SizeJob(const std::string& location, const std::string& key, BundleWork& work) {
    std::vector<CatalogueEntry> missing;
    std::vector<CatalogueEntry> all;
    if (!MissingEntries(location, key, work, missing, all)) return;
    std::int64_t bytes = 0;
    for (const CatalogueEntry& entry : missing) bytes += static_cast<std::int64_t>(entry.bytes);
    {
        // The amount is stored before Succeed marks the work, so a successful result has its size
        // in place.
        std::lock_guard lock(work.mutex);
        work.bytesToDownload = bytes;
    }
    Succeed(work);
}

// Each missing bundle goes to a part file that replaces the cached one only when complete, so
// an interrupted fetch never leaves a bundle that counts as cached.
void DownloadJob(const std::string& location, const std::string& key, BundleWork& work) {
    std::vector<CatalogueEntry> missing;
    std::vector<CatalogueEntry> all;
    if (!MissingEntries(location, key, work, missing, all)) return;
    std::uint64_t total = 0;
    for (const CatalogueEntry& entry : missing) total += entry.bytes;
    {
        std::lock_guard lock(work.mutex);
        // Published before the first byte arrives, because DownloadedFraction divides by it and
        // reports 0 while it is 0.
        work.total = total;
    }
    const std::filesystem::path folder = DownloadableBundles::CacheFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const CatalogueEntry& entry : missing) {
        const std::filesystem::path part = folder / (entry.bundle + ".part");
        std::string error;
        {
            // The inner scope closes the part file before the rename, which writes out buffered
            // bytes; the size check that follows would otherwise see a file that is too short.
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            error = Fetch(location, entry.bundle, work.abort, [&](std::span<const char> data) {
                out.write(data.data(), static_cast<std::streamsize>(data.size()));
                std::lock_guard lock(work.mutex);
                // Counts across all bundles of this download: with files of 100 and 300 bytes,
                // finishing the first gives 100 / 400, a fraction of 0.25.
                work.received += data.size();
                // A failed write returns false, which tells the source to stop sending.
                return static_cast<bool>(out);
            });
        }
        if (error.empty()) {
            std::filesystem::rename(part, folder / entry.bundle, ignored);
            // The check runs on the final name, after the rename. A file of the wrong size does
            // not count as cached, so a later attempt fetches it again.
            if (ignored || !IsCached(entry)) error = entry.bundle + ": the fetched file does not have the catalogue's size";
        }
        if (!error.empty()) {
            std::filesystem::remove(part, ignored);
            std::lock_guard lock(work.mutex);
            work.error = error;
            // The first failure ends the job. Bundles already renamed stay in the cache, and the
            // next attempt skips them.
            return;
        }
    }
    Succeed(work);
}

// The catalogue entry of one key (not a label), read again on the main thread once its bundle
// is cached.
std::optional<CatalogueEntry> EntryOf(const std::string& key, std::string& error) {
    // Nothing sets this flag, so the read runs to its end within the frame that asks for it.
    const std::atomic<bool> noAbort{false};
    const auto entries = ReadCatalogue(DownloadableBundles::ContentLocation(), noAbort, error);
    if (!entries) return std::nullopt;
    // Unlike Resolve this matches keys alone. A load started with a label that is no entry's key
    // gets through its download and then fails here.
    for (const CatalogueEntry& entry : *entries)
        if (entry.key == key) return entry;
    error = "the catalogue has no key '" + key + "'";
    return std::nullopt;
}

std::shared_ptr<const TextAsset> ReadAsset(const CatalogueEntry& entry, std::string& error) {
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile((DownloadableBundles::CacheFolder() / entry.bundle).string());
    if (!bundle) {
        error = "the bundle " + entry.bundle + " does not read";
        return nullptr;
    }
    auto asset = bundle->LoadAsset(entry.asset);
    // Unloading comes before the null check so that it happens whether or not the asset was found;
    // the asset itself is held by its own shared pointer.
    bundle->Unload();
    if (!asset) error = "the bundle " + entry.bundle + " has no asset '" + entry.asset + "'";
    return asset;
}

Ref<Font> ReadFont(const TextAsset& asset, std::string& error) {
    const auto document = nlohmann::json::parse(asset.Text(), nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("name")) {
        error = "the font '" + asset.Name() + "' does not read";
        return {};
    }
    std::vector<GlyphRange> glyphs;
    if (document.contains("glyphs") && document["glyphs"].is_array())
        for (const auto& range : document["glyphs"])
            if (range.is_array() && range.size() == 2)
                glyphs.push_back({range[0].get<char32_t>(), range[1].get<char32_t>()});
    FontMetrics metrics;
    metrics.fontSize = document.value("fontSize", metrics.fontSize);
    metrics.lineHeight = document.value("lineHeight", metrics.lineHeight);
    return Font::Create(document["name"].get<std::string>(), std::move(glyphs), metrics);
}

}  // namespace

void BundleWorker::Run(std::function<void(BundleWork&)> job) {
    // The thread holds its own share of the work, so that outlives the worker object if need be.
    // Run is for one job per worker: assigning over a thread that has not been joined terminates
    // the process.
    thread_ = std::thread([work = work_, job = std::move(job)] {
        try {
            job(*work);
        } catch (const std::exception& error) {
            std::lock_guard lock(work->mutex);
            work->error = error.what();
        }
        // Set last, and also after an exception, so whoever sees it finds the outcome already
        // written and no one waits for a failed job.
        work->finished = true;
    });
}

void BundleWorker::Stop() {
    // The flag has to be raised before the join, which would otherwise wait for the whole
    // transfer. The call still blocks until the job notices it.
    work_->abort = true;
    if (thread_.joinable()) thread_.join();
}

BundleOperationStatus BundleDownloadOperation::Status() const {
    const BundleWork& work = worker_.Work();
    if (!work.finished) return BundleOperationStatus::Running;
    std::lock_guard lock(work.mutex);
    return work.succeeded ? BundleOperationStatus::Succeeded : BundleOperationStatus::Failed;
}

float BundleDownloadOperation::DownloadedFraction() const {
    // A download with nothing missing has a total of 0, so success is answered before the
    // division. Status takes the same mutex and has released it by the time it is locked below.
    if (Status() == BundleOperationStatus::Succeeded) return 1.0f;
    const BundleWork& work = worker_.Work();
    std::lock_guard lock(work.mutex);
    if (work.total == 0) return 0.0f;
    // Capped at 1 because a file may turn out longer than the catalogue says.
    return std::min(1.0f, static_cast<float>(static_cast<double>(work.received) / static_cast<double>(work.total)));
}

std::string BundleDownloadOperation::Error() const {
    const BundleWork& work = worker_.Work();
    std::lock_guard lock(work.mutex);
    return work.error;
}

void BundleDownloadOperation::Release() {
    valid_ = false;
    worker_.Stop();
}

std::string BundleSizeOperation::Error() const {
    const BundleWork& work = worker_.Work();
    std::lock_guard lock(work.mutex);
    return work.error;
}

void BundleSizeOperation::Release() {
    valid_ = false;
    worker_.Stop();
}

// The operations the frame hook follows. A reset of the loop drops them, as a fresh process
// would have none.
struct BundleLoads {
    // One load in one of two stages, told apart by the pointer that is set: download first, then
    // sceneLoad. A font load ends with the first stage and uses neither mode nor activate.
    struct Load {
        std::shared_ptr<BundleLoadOperation> operation;
        std::shared_ptr<BundleDownloadOperation> download;
        std::shared_ptr<AsyncOperation> sceneLoad;
        bool font = false;
        LoadSceneMode mode = LoadSceneMode::Additive;
        bool activate = true;
    };

    // Held weakly, so a size query that its caller drops ends without an event. Loads are held
    // strongly and run on even if no one keeps the operation.
    std::vector<std::weak_ptr<BundleSizeOperation>> sizes;
    std::vector<Load> loads;

    static BundleLoads& Get() {
        static BundleLoads state;
        static const bool hooked = [] {
            PlayerLoop::AddFrameHook(FramePhase::BeforeUpdate, [] { state.Step(); });
            PlayerLoop::AddResetHook([] {
                state.sizes.clear();
                state.loads.clear();
            });
            return true;
        }();
        (void)hooked;
        return state;
    }

    void Step() {
        // The loops work on local lists because a completed handler may start another query or
        // load, which pushes to the member vectors and would invalidate an iteration over them.
        auto sizesNow = sizes;
        sizes.clear();
        for (const auto& weak : sizesNow) {
            const auto size = weak.lock();
            if (!size || !size->valid_) continue;
            if (!size->worker_.Work().finished) {
                sizes.push_back(weak);
                continue;
            }
            {
                // The lock ends with this block, before the event is raised, since a handler that
                // asks for Error takes the same mutex.
                std::lock_guard lock(size->worker_.Work().mutex);
                const bool succeeded = size->worker_.Work().succeeded;
                size->status_ = succeeded ? BundleOperationStatus::Succeeded : BundleOperationStatus::Failed;
                size->result_ = succeeded ? size->worker_.Work().bytesToDownload : 0;
            }
            size->completed_.Invoke(*size);
        }
        auto loadsNow = std::move(loads);
        loads.clear();
        for (Load& load : loadsNow)
            if (!Advance(load)) loads.push_back(std::move(load));
    }

    static void Fail(Load& load, const std::string& error) {
        // The error is stored before Finish, which raises the completed event, so handlers can
        // already read it.
        load.operation->error_ = error;
        Debug::LogError("Bundle load of '" + load.operation->key_ + "' failed: " + error);
        load.operation->Finish();
    }

    // True once the load has ended.
    static bool Advance(Load& load) {
        BundleLoadOperation& operation = *load.operation;
        if (load.download) {
            const BundleOperationStatus status = load.download->Status();
            // The download fills the first half of the progress and the scene load the second:
            // half the bytes show as 0.25, and a scene held at 0.9 shows as 0.95.
            operation.SetProgress(0.5f * load.download->DownloadedFraction());
            if (status == BundleOperationStatus::Running) return false;
            // Copied before the release, as the download object is dropped right after it.
            const std::string error = load.download->Error();
            load.download->Release();
            load.download.reset();
            if (status == BundleOperationStatus::Failed) {
                Fail(load, error);
                return true;
            }
            return Read(load);
        }
        if (!load.sceneLoad) return true;
        operation.SetProgress(0.5f + 0.5f * load.sceneLoad->Progress());
        if (!load.sceneLoad->IsDone()) return false;
        // Set before Finish, so that handlers of the completed event see a successful operation.
        operation.succeeded_ = true;
        operation.Finish();
        return true;
    }

    static bool Read(Load& load) {
        std::string error;
        const auto entry = EntryOf(load.operation->key_, error);
        const auto asset = entry ? ReadAsset(*entry, error) : nullptr;
        if (!asset) {
            Fail(load, error);
            return true;
        }
        if (load.font) {
            load.operation->font_ = ReadFont(*asset, error);
            if (!load.operation->font_) {
                Fail(load, error);
                return true;
            }
            load.operation->succeeded_ = true;
            load.operation->Finish();
            return true;
        }
        TemplateLoadResult scene = Templates::Parse(entry->asset, asset->Text());
        if (!scene) {
            Fail(load, scene.error);
            return true;
        }
        const std::string name = AssetNameOf(entry->asset);
        // The callback keeps its own copy of the parsed template value, because the local result
        // is gone by the time a later frame builds the scene.
        SceneManager::RegisterScene(name, [scene = scene.value](Scene&) { Templates::InstantiateAll(*scene); });
        load.sceneLoad = SceneManager::LoadSceneAsync(name, load.mode);
        if (!load.sceneLoad) {
            Fail(load, "the scene '" + name + "' does not load");
            return true;
        }
        load.sceneLoad->SetAllowSceneActivation(load.activate);
        // The load goes back on the list, and from the next step Advance follows sceneLoad instead
        // of the download.
        return false;
    }
};

void DownloadableBundles::SetContentLocation(std::string location) {
    std::lock_guard lock(LocationMutex());
    ExplicitLocation() = std::move(location);
}

std::string DownloadableBundles::ContentLocation() {
    {
        std::lock_guard lock(LocationMutex());
        // Returned as a copy made under the lock. An explicit location comes first, then the
        // environment variable, then the build's default; setting an empty one goes back to the
        // last two.
        if (!ExplicitLocation().empty()) return ExplicitLocation();
    }
    if (const char* fromEnvironment = std::getenv("HALVORAN_REMOTE_CONTENT_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return HALVORAN_REMOTE_CONTENT_DEFAULT_DIR;
}

void DownloadableBundles::SetCacheFolder(std::filesystem::path folder) {
    std::lock_guard lock(LocationMutex());
    ExplicitCache() = std::move(folder);
}

std::filesystem::path DownloadableBundles::CacheFolder() {
    {
        std::lock_guard lock(LocationMutex());
        if (!ExplicitCache().empty()) return ExplicitCache();
    }
    return std::filesystem::path(Runtime::PersistentDataPath()) / std::string(CacheFolderName);
}

std::shared_ptr<BundleDownloadOperation> DownloadableBundles::DownloadDependencies(std::string keyOrLabel) {
    auto operation = std::make_shared<BundleDownloadOperation>(keyOrLabel);
    // The location is captured when the download starts, while EntryOf asks for it again once the
    // download has ended, so it should stay the same while a load is under way.
    operation->worker_.Run([location = ContentLocation(), key = std::move(keyOrLabel)](BundleWork& work) {
        DownloadJob(location, key, work);
    });
    return operation;
}

std::shared_ptr<BundleSizeOperation> DownloadableBundles::GetDownloadSize(std::string keyOrLabel) {
    auto operation = std::make_shared<BundleSizeOperation>(keyOrLabel);
    operation->worker_.Run(
        [location = ContentLocation(), key = std::move(keyOrLabel)](BundleWork& work) { SizeJob(location, key, work); });
    // The first call to Get also installs the frame hook; without an entry in this list the result
    // would not be collected and no event raised.
    BundleLoads::Get().sizes.push_back(operation);
    return operation;
}

// The stand-in has one scene queue, so the load priority orders nothing.
std::shared_ptr<BundleLoadOperation> DownloadableBundles::LoadSceneAsync(std::string key, LoadSceneMode mode,
                                                                         bool activateOnLoad, int /*priority*/) {
    auto operation = std::make_shared<BundleLoadOperation>(key);
    BundleLoads::Get().loads.push_back(
        {.operation = operation, .download = DownloadDependencies(key), .sceneLoad = {}, .mode = mode, .activate = activateOnLoad});
    return operation;
}

std::shared_ptr<BundleLoadOperation> DownloadableBundles::LoadFontAsync(std::string key) {
    auto operation = std::make_shared<BundleLoadOperation>(key);
    BundleLoads::Get().loads.push_back({.operation = operation, .download = DownloadDependencies(key), .sceneLoad = {}, .font = true});
    return operation;
}

void DownloadableBundles::ClearCache() {
    std::error_code ignored;
    // Errors are dropped, including that of a folder that does not exist. Call it while no
    // download runs: DownloadJob creates the folder once, before its first bundle.
    std::filesystem::remove_all(CacheFolder(), ignored);
}

}  // namespace Engine
