#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BackendProbeModule.h"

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
    // The container's stored data could not be read (or held a value of another type): it is
    // kept as stored, and the container serves defaults for the run.
    bool unreadable = false;
    // The run count's property is held with another type than a number of runs.
    bool runsOfAnotherType = false;
    // The run reached the game's main state (sampled when the round trip ended).
    bool reachedMain = false;
    std::int64_t loadedFrame = 0;
    // The run count the container held when it loaded, and the one this run saved.
    int previousRuns = 0;
    int runs = 0;
    // The stored count was already the largest int, so this run is not counted.
    bool saturated = false;
    std::optional<bool> saved;
    std::int64_t savedFrame = 0;
};

// What the backend session did in this run: the login through the backend service, the server
// state it handed to the probe modules, and the refresh one of them asked for.
struct BackendRunReport {
    // Why the session could not start; empty when it started.
    std::string unavailable;
    // The login answered; the player id is the backend's, empty when the login itself failed.
    bool loginAnswered = false;
    bool ready = false;
    std::string playerId;
    std::string loginError;
};

// The headless player's session with the backend: once the framework has started it logs in
// through the backend service (the device's id while nothing else is linked), waits for the cloud
// container to load, counts this run in a property of that container and saves the container at
// once. The next run on the same device reads the count back from the backend. Two probe modules
// read the server state the backend hands out; the user-data probe finds its part stale once, so
// the run also sees one refresh go out and its answer handed out again.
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
    const BackendRunReport& Backend() const { return backend_; }
    // The stale flags the probes have reported to the backend's refresh so far.
    std::vector<std::string> ReportedFlags() const;
    // The count was saved, or had already reached its largest value, or the container's stored
    // data is unreadable and the run went on without it to the main state: kept as it is, it is
    // not this run's failure. And the backend became ready and answered the refresh.
    bool Succeeded() const;

private:
    void Begin();
    void BeginBackendSession();
    void OnContainerLoaded(bool success);
    bool CloudEnded() const;
    bool BackendEnded() const;
    bool RefreshAnswered() const;
    std::vector<std::string> DescribeCloud() const;
    std::vector<std::string> DescribeBackend() const;
    // Ends the probes' subscriptions while the backend still runs.
    void StopProbes();

    CloudDataReport report_;
    BackendRunReport backend_;
    std::shared_ptr<BackendProbeModule> applicationDataProbe_;
    std::shared_ptr<BackendProbeModule> userDataProbe_;
    bool begun_ = false;
};

}  // namespace App
