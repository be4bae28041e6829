// A whole ranked match on the embedded title, the scripted player against the computer opponent,
// played headless by the driver's match run from the first turn to the result: the game time it
// covers against the processor time it took (the goal is at least 200 times real time on one
// core), and the process's peak resident memory; and the ways in and out, in frames and processor
// time: the play press to the match's start, the match's end to the lobby's arrival. The first
// start's tutorial is skipped (the tutorial benchmark plays it).
#include <cstdio>
#include <regex>
#include <string>

#include <unistd.h>

#include "DriverOutput.h"

namespace {

constexpr double GoalTimesRealTime = 200.0;

}  // namespace

int main() {
    const std::string root = "/tmp/halvoran-match-bench-" + std::to_string(::getpid());
    const std::string command = std::string(HALVORAN_APP_BINARY) + " --root " + root +
                                " --tutorial-skip --play ranked --seed 7 --timing 2>/dev/null; rm -rf " + root;
    const std::string output = BenchSupport::RunDriver(command);
    const std::regex line(
        R"(Match timing: ([0-9.]+) s of processor time for ([0-9.]+) s of game time \(([0-9]+) times real time\), peak RSS ([0-9]+) MB)");
    std::smatch found;
    if (!std::regex_search(output, found, line)) {
        std::printf("match bench: the driver reported no match timing\n%s", output.c_str());
        return 1;
    }
    const double cpu = std::stod(found[1]);
    const double game = std::stod(found[2]);
    const double times = cpu > 0.0 ? game / cpu : 0.0;
    std::printf("match: %.3f s of processor time for %.3f s of game time\n", cpu, game);
    std::printf("match game / processor time: %.0f times real time (goal %.0f)%s\n", times, GoalTimesRealTime,
                times >= GoalTimesRealTime ? "" : ", below the goal");
    std::printf("match peak resident memory: %s MB\n", found[4].str().c_str());
    const std::regex way(R"(Play timing: the way (in|out) \(([^)]*)\) took ([0-9]+) frames and ([0-9.]+) s of processor time)");
    int ways = 0;
    for (std::sregex_iterator each(output.begin(), output.end(), way), end; each != end; ++each, ++ways)
        std::printf("match way %s (%s): %s frames, %.3f s of processor time\n", (*each)[1].str().c_str(),
                    (*each)[2].str().c_str(), (*each)[3].str().c_str(), std::stod((*each)[4]));
    if (ways != 2) {
        std::printf("match bench: the driver reported %d of the two ways in and out\n%s", ways, output.c_str());
        return 1;
    }
    return 0;
}
