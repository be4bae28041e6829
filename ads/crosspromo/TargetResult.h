#pragma once

#include <string>

namespace Halvoran::CrossPromo {

// The answer of an impression or click target. A target that could not do its work (a network
// failure, an exception) sets error; the service then logs it and asks the next target.
struct TargetResult {
    // The target has handled the impression or click: no further target is asked.
    bool handled = false;
    // Empty unless the target failed.
    std::string error;

    static TargetResult Handled() { return {true, {}}; }
    static TargetResult Declined() { return {false, {}}; }
    static TargetResult Failed(std::string error) { return {false, std::move(error)}; }
};

}  // namespace Halvoran::CrossPromo
