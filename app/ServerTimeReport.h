#pragma once

#include <string>
#include <vector>

namespace App {

// The server time as the run leaves it. Read before the framework shuts down.
struct ServerTimeReport {
    // The endpoint answers on another thread while the loop runs frames as fast as it can, so
    // a short run can end before the answer is in: this runs further frames until the time has
    // arrived, for at most the given wall-clock milliseconds, and only while an endpoint is
    // configured and asked. The number of frames it ran.
    static int WaitForAnswer(int milliseconds);

    static std::vector<std::string> Describe();
};

}  // namespace App
