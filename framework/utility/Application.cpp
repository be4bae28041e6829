/*
 * Keeps process-wide copies of the engine's paths and batch-mode flag. CacheRuntimeValues fills
 * them through the same setters that other code may call later, and the getters read the copies
 * without touching the engine. Until it has run, the paths are empty and batch mode is false.
 */
#include "framework/utility/Application.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Halvoran {

namespace {

// The values are written before other code runs, but tests and tools set them later while
// worker threads may read them; a lock keeps every read whole.
struct Cache {
    std::mutex mutex;
    std::string dataPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::atomic<bool> isBatchMode{false};
};

// Built on first use, which C++ makes thread-safe, so no caller can meet an unconstructed cache.
Cache& Values() {
    static Cache cache;
    return cache;
}

// The member pointer selects the path, so one locked function serves all four. The result is
// copied before the lock is released, and a later Set cannot change it.
std::string Get(std::string Cache::*field) {
    auto& cache = Values();
    std::lock_guard lock(cache.mutex);
    return cache.*field;
}

void Set(std::string Cache::*field, std::string value) {
    auto& cache = Values();
    std::lock_guard lock(cache.mutex);
    cache.*field = std::move(value);
}

}  // namespace

// Each setter locks separately, so a concurrent reader may see some new values beside old ones.
void Application::CacheRuntimeValues() {
    SetDataPath(Engine::Runtime::DataPath());
    SetPersistentDataPath(Engine::Runtime::PersistentDataPath());
    SetTemporaryCachePath(Engine::Runtime::TemporaryCachePath());
    SetStreamingAssetsPath(Engine::Runtime::StreamingAssetsPath());
    SetIsBatchMode(Engine::Runtime::IsBatchMode());
}

std::string Application::DataPath() { return Get(&Cache::dataPath); }
void Application::SetDataPath(std::string value) { Set(&Cache::dataPath, std::move(value)); }
std::string Application::PersistentDataPath() { return Get(&Cache::persistentDataPath); }
void Application::SetPersistentDataPath(std::string value) { Set(&Cache::persistentDataPath, std::move(value)); }
std::string Application::TemporaryCachePath() { return Get(&Cache::temporaryCachePath); }
void Application::SetTemporaryCachePath(std::string value) { Set(&Cache::temporaryCachePath, std::move(value)); }
std::string Application::StreamingAssetsPath() { return Get(&Cache::streamingAssetsPath); }
void Application::SetStreamingAssetsPath(std::string value) { Set(&Cache::streamingAssetsPath, std::move(value)); }
// The flag is atomic and needs no lock.
bool Application::IsBatchMode() { return Values().isBatchMode.load(); }
void Application::SetIsBatchMode(bool value) { Values().isBatchMode.store(value); }

}  // namespace Halvoran
