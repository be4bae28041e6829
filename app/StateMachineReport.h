#pragma once

#include <string>
#include <vector>

#include "base/Event.h"

namespace App {

// The state machine as the run leaves it: the game states entered, the active state with its
// configured class and the scenes the configuration gives it; and the project cascade the
// states bring up, with the loader steps and save requests that went over its bus. Read before
// the framework shuts down.
class StateMachineReport {
public:
    // Watches the state machine from the framework's start on, for the game states it enters.
    void Attach();

    std::vector<std::string> Describe() const;
    bool EnteredAnyState() const { return !entered_.empty(); }

private:
    void Watch();
    // Listens on the project bus once a game state has brought it up.
    void ListenToProjectBus();
    std::vector<std::string> DescribeProjectCascade() const;

    std::vector<std::string> entered_;
    std::vector<std::string> loaderSteps_;
    int saveRequests_ = 0;
    int forcedSaveRequests_ = 0;
    Halvoran::ScopedSubscription stateChanged_;
    Halvoran::ScopedSubscription stateEntered_;
    Halvoran::ScopedSubscription started_;
    // Held from the first game state on: the project bus is listened to once.
    Halvoran::ScopedSubscription loaderStepListener_;
    Halvoran::ScopedSubscription saveRequestListener_;
};

}  // namespace App
