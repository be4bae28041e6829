#pragma once

#include <string>
#include <vector>

namespace App {

// The state machine as the run leaves it: the active state with its configured class and the
// scenes the configuration gives it. Read before the framework shuts down.
struct StateMachineReport {
    static std::vector<std::string> Describe();
};

}  // namespace App
