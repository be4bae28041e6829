// One whole throw of the game, from the arena's intro through the bowler's swing and the roll to
// the collector's sweep, played by the driver's throw run: its processor time against the game
// time it covers. Below 1 the game
// keeps up with real time on one core, engine, physics, UI and all.
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "DriverOutput.h"

namespace {

constexpr int Throws = 5;

}  // namespace

int main() {
    const std::string root = "/tmp/halvoran-throw-bench-" + std::to_string(::getpid());
    const std::string command = std::string(HALVORAN_APP_BINARY) + " --root " + root +
                                " --throw heavy --move 0.1 --pull 400 --hold 20 --seed 7 --throws " +
                                std::to_string(Throws) + " --timing 2>/dev/null; rm -rf " + root;
    const std::string output = BenchSupport::RunDriver(command);
    const std::regex line(R"(Throw timing: ([0-9.]+) ms of processor time for ([0-9.]+) ms of game time)");
    std::vector<std::pair<double, double>> times;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        times.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    if (times.empty()) {
        std::printf("throw bench: the driver reported no settled throw\n%s", output.c_str());
        return 1;
    }
    double cpu = 0.0;
    double game = 0.0;
    for (const auto& [processor, played] : times) {
        std::printf("throw: %.1f ms of processor time for %.1f ms of game time\n", processor, played);
        cpu += processor;
        game += played;
    }
    std::printf("throw processor / game time ratio: %.3f\n", cpu / game);
    return 0;
}
