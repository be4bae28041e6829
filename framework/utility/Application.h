#pragma once

#include <string>

namespace Halvoran {

// The engine's application paths and run flags, copied once at start-up so that code on any
// thread can read them (the engine's own accessors belong to the main thread).
class Application {
public:
    static constexpr bool ApplicationIsPlaying = true;
    static constexpr bool IsDevelopmentBuild = false;

    // Copies the engine's values into the cache. Runs as the start-up hook before the first
    // scene loads.
    static void CacheRuntimeValues();

    static std::string DataPath();
    static void SetDataPath(std::string value);
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string value);
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string value);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string value);
    static bool IsBatchMode();
    static void SetIsBatchMode(bool value);
};

}  // namespace Halvoran
