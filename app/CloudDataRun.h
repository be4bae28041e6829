#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the player-data round trip did in this run, for the run's report.
struct CloudDataReport {
    // Why the round trip could not start; empty when it started.
    std::string unavailable;
    std::string deviceId;
    std::optional<bool> loggedIn;
    std::string playFabId;
    std::string loginError;
    std::string containerKey;
    // The outcome of the cloud container's loading and the frame it came in.
    std::optional<bool> loaded;
    // The container's stored data could not be read.
    bool unreadable = false;
    std::int64_t loadedFrame = 0;
    // The run count the container held when it loaded, and the one this run saved.
    int previousRuns = 0;
    int runs = 0;
    // The stored count was already the largest int, so this run is not counted.
    bool saturated = false;
    std::optional<bool> saved;
    std::int64_t savedFrame = 0;
};

// The headless player's session with the backend: once the framework has started it logs in
// with this device's id, waits for the cloud container to load, counts this run in a property
// of that container and saves the container at once. The next run on the same device reads the
// count back from the backend.
class CloudDataRun {
public:
    static constexpr const char* RunsPropertyKey = "CloudDataRun-Runs";

    // Hooks the round trip onto the framework's start; call after FrameworkRun::Attach.
    void Attach();

    // Runs frames until the round trip has ended, at most maxFrames; returns the frames run.
    int Finish(int maxFrames);
    // The report as lines for the run's output.
    std::vector<std::string> Describe() const;

    const CloudDataReport& Report() const { return report_; }
    // The count was saved, or had already reached its largest value, or the container's stored
    // data is unreadable: kept as it is, it is not this run's failure.
    bool Succeeded() const { return report_.saturated || report_.unreadable || report_.saved.value_or(false); }

private:
    void Begin();
    void OnContainerLoaded(bool success);
    bool Ended() const;

    CloudDataReport report_;
    bool begun_ = false;
};

}  // namespace App
