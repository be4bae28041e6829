#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// One service as the framework started it.
struct StartedService {
    std::string typeName;
    bool initialized = false;
};

// What the framework did in this run, for the run's report.
struct FrameworkReport {
    // The outcome of the start, and the frame in which it came; none when it never ended.
    std::optional<bool> initialized;
    std::int64_t outcomeFrame = 0;
    std::vector<StartedService> startOrder;
    bool deinitialized = false;
    int deinitializationFrames = 0;
    // The services in the order they were deinitialized.
    std::vector<std::string> stopOrder;
};

// Boots the framework from the built-in configuration once the engine has loaded the first
// scene, and shuts it down at the end of the run.
class FrameworkRun {
public:
    static constexpr int MaxShutDownFrames = 600;

    // Hooks the framework's start onto the engine's entry after the first scene load.
    void Attach();
    // Deinitializes the framework, running frames until it is done (asynchronous services stop
    // over frames), at most MaxShutDownFrames.
    void ShutDown();

    const FrameworkReport& Report() const { return report_; }

private:
    void OnStartEnded(bool success);

    FrameworkReport report_;
};

}  // namespace App
