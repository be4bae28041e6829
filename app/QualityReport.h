#pragma once

#include <string>
#include <vector>

namespace App {

// The graphics quality the project cascade's quality system applied: the level, its engine
// index and the target frame rate, and why (forced, device list, limits or default). Read
// before the framework shuts down, while the cascade runs.
class QualityReport {
public:
    static std::vector<std::string> Describe();
};

}  // namespace App
