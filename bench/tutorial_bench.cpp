// The "Pitcher" tutorial a new player's first start plays before the lobby, played headless by
// the driver's scripted tutorial player step by step to its points: the game time it covers
// against the processor time it took (the goal is at least 200 times real time on one core).
#include <cstdio>
#include <regex>
#include <string>

#include <unistd.h>

#include "DriverOutput.h"

namespace {

constexpr double GoalTimesRealTime = 200.0;

}  // namespace

int main() {
    const std::string root = "/tmp/halvoran-tutorial-bench-" + std::to_string(::getpid());
    // The first start's tutorial comes before the practice match asked for; its timing line is the
    // first of the run.
    const std::string command = std::string(HALVORAN_APP_BINARY) + " --root " + root +
                                " --play practice --throws 1 --seed 7 --timing 2>/dev/null; rm -rf " + root;
    const std::string output = BenchSupport::RunDriver(command);
    const std::regex line(
        R"(Match: Tutorial in [^\n]*\n(?:[^\n]*\n)*?Match timing: ([0-9.]+) s of processor time for ([0-9.]+) s of game time)");
    std::smatch found;
    if (!std::regex_search(output, found, line)) {
        std::printf("tutorial bench: the driver reported no tutorial timing\n%s", output.c_str());
        return 1;
    }
    const double cpu = std::stod(found[1]);
    const double game = std::stod(found[2]);
    const double times = cpu > 0.0 ? game / cpu : 0.0;
    std::printf("tutorial: %.3f s of processor time for %.3f s of game time\n", cpu, game);
    std::printf("tutorial game / processor time: %.0f times real time (goal %.0f)%s\n", times, GoalTimesRealTime,
                times >= GoalTimesRealTime ? "" : ", below the goal");
    return 0;
}
