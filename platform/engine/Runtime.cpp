/*
 * Keeps the process-wide application paths, run flags and record of opened URLs in function-local
 * statics, behind two separate mutexes. The path block is created on first use with a default
 * root, and SetRootFolder later refills the same strings in place. The path, identifier and
 * version getters return references into that block without taking the lock, so those values have
 * to be set before other threads read them.
 */
#include "platform/engine/Runtime.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "base/ExceptionTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

struct Paths {
    std::string root;
    std::string data;
    std::string persistent;
    std::string cache;
    std::string streaming;
    bool batchMode = true;
    std::string identifier = "com.halvoran.bowling";
    std::string version = "1.0.0";
};

// Makes the folder absolute against the current working directory and resolves dots in the text
// alone, without following symbolic links. With the working directory /w, "a/../b/" becomes
// "/w/b/" and then, its trailing separator dropped, "/w/b".
std::filesystem::path Normalised(const std::string& folder) {
    auto path = std::filesystem::absolute(std::filesystem::path(folder)).lexically_normal();
    // "a/b/" normalises to "a/b/" with an empty file name; the paths are joined with "/" later.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

void Assign(Paths& paths, const std::filesystem::path& root) {
    paths.root = root.generic_string();
    paths.data = (root / "data").generic_string();
    paths.persistent = (root / "persistent").generic_string();
    paths.cache = (root / "cache").generic_string();
    paths.streaming = (root / "streaming").generic_string();
}

std::mutex& PathsMutex() {
    static std::mutex mutex;
    return mutex;
}

// The initialiser runs once, at the first call, so the working directory at that moment decides
// the default root. It computes the paths but creates no folder.
Paths& RuntimePaths() {
    static Paths paths = [] {
        Paths initial;
        Assign(initial, Normalised("appdata"));
        return initial;
    }();
    return paths;
}

}  // namespace

void Runtime::SetRootFolder(const std::string& root) {
    if (root.empty()) throw Halvoran::ArgumentException("The application's root folder must not be empty.", "root");
    const auto path = Normalised(root);
    Paths updated;
    Assign(updated, path);
    // The folders must exist before the shared paths change: a failure throws here and leaves the
    // earlier root in force, though folders already created remain.
    for (const std::string* folder : {&updated.data, &updated.persistent, &updated.cache, &updated.streaming}) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        // The system's error value is merged into the low bits of the exception's code, so 5 gives
        // 0x80070005.
        if (error)
            throw Halvoran::IOException("Could not create the application folder '" + *folder + "': " + error.message(),
                                        static_cast<int>(0x80070000u | static_cast<unsigned>(error.value())));
    }
    std::lock_guard lock(PathsMutex());
    Assign(RuntimePaths(), path);
}

const std::string& Runtime::RootFolder() { return RuntimePaths().root; }
const std::string& Runtime::DataPath() { return RuntimePaths().data; }
const std::string& Runtime::PersistentDataPath() { return RuntimePaths().persistent; }
const std::string& Runtime::TemporaryCachePath() { return RuntimePaths().cache; }
const std::string& Runtime::StreamingAssetsPath() { return RuntimePaths().streaming; }

bool Runtime::IsBatchMode() {
    std::lock_guard lock(PathsMutex());
    return RuntimePaths().batchMode;
}

void Runtime::SetIsBatchMode(bool value) {
    std::lock_guard lock(PathsMutex());
    RuntimePaths().batchMode = value;
}

const std::string& Runtime::Identifier() { return RuntimePaths().identifier; }
const std::string& Runtime::Version() { return RuntimePaths().version; }

void Runtime::SetIdentifier(std::string identifier) {
    std::lock_guard lock(PathsMutex());
    RuntimePaths().identifier = std::move(identifier);
}

void Runtime::SetVersion(std::string version) {
    std::lock_guard lock(PathsMutex());
    RuntimePaths().version = std::move(version);
}

void Runtime::Quit() { PlayerLoop::RequestQuit(); }

namespace {

struct OpenedUrls {
    std::mutex mutex;
    std::vector<std::string> urls;
};

OpenedUrls& Opened() {
    static OpenedUrls opened;
    // The static flag makes the hook register once, together with the first use of the record,
    // however often Opened is called.
    static const bool resets = [] {
        PlayerLoop::AddResetHook([] { Runtime::ResetOpenedURLs(); });
        return true;
    }();
    (void)resets;
    return opened;
}

}  // namespace

void Runtime::OpenURL(const std::string& url) {
    {
        // The inner block releases the mutex before logging, so code reached from the log call can
        // use the record without deadlock.
        auto& opened = Opened();
        std::lock_guard lock(opened.mutex);
        opened.urls.push_back(url);
    }
    Debug::Log("[Runtime] OpenURL: " + url);
}

std::vector<std::string> Runtime::OpenedURLs() {
    auto& opened = Opened();
    std::lock_guard lock(opened.mutex);
    return opened.urls;
}

void Runtime::ResetOpenedURLs() {
    auto& opened = Opened();
    std::lock_guard lock(opened.mutex);
    opened.urls.clear();
}

}  // namespace Engine
