#pragma once

#include <optional>
#include <string>

#include "app/CloudDataRun.h"
#include "app/ConfigurationStartup.h"
#include "app/FrameworkRun.h"
#include "app/RunCounter.h"
#include "app/RunProbe.h"
#include "app/StateMachineReport.h"

namespace App {

// What every kind of run starts the same way, in this order: the configuration before anything
// that reads it, the run counter, the probe component, the scenes of the game's states, the
// framework once the first scene has loaded, and the watchers of the state machine and of the
// player data's round trip. The start-up hooks hold on to it: it stays where it is for the run.
class RunSession {
public:
    explicit RunSession(std::optional<std::string> patchText) : patchText_(std::move(patchText)) {}
    // A start made again in the same run: the run was counted by the first one.
    explicit RunSession(const RunCounter& counted) : runCounter_(counted), counted_(true) {}
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    void Attach();

    const ConfigurationReport& Configuration() const { return configuration_; }
    // A stored configuration patch was in force when the configuration was read.
    bool StoredPatchInForce() const { return !configuration_.storedPatchId.empty(); }
    RunCounter& Counter() { return runCounter_; }
    const RunCounts& ProbeCounts() const { return probeCounts_; }
    FrameworkRun& Framework() { return framework_; }
    StateMachineReport& StateMachine() { return stateMachine_; }
    CloudDataRun& CloudData() { return cloudData_; }

private:
    std::optional<std::string> patchText_;
    ConfigurationReport configuration_;
    RunCounter runCounter_;
    RunCounts probeCounts_;
    FrameworkRun framework_;
    StateMachineReport stateMachine_;
    CloudDataRun cloudData_;
    bool counted_ = false;
};

}  // namespace App
