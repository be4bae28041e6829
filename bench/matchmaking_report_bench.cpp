// The match report on the title's own SQLite store holding 10,000 players: one call of
// "MatchmakingReportMatchResult" as the device makes it, by session ticket, in its transaction
// with a full sync, answering the whole user data. Each report ends a bot match recorded for a
// player taken in turn (recording it and moving the title's clock past the minimum match time
// are not timed). Beside it, the start-up call of the same players, which reads and answers the
// same user data and writes nothing: what a report costs beyond reading is its writes and sync.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "BenchTitle.h"
#include "RatioReporter.h"

namespace {

constexpr int PlayerCount = 10'000;

using BenchSupport::BenchTitle;

class Title {
public:
    Title() {
        // Filling the title is not what is measured: its 20,000 transactions skip the sync.
        BenchTitle::SetSync(false);
        for (int index = 0; index < PlayerCount; ++index) {
            tickets_.push_back(BenchTitle::NewPlayer("bench-player-" + std::to_string(index)).first);
            Call(tickets_.back(), "ApplicationStartClient", nullptr);
        }
        BenchTitle::SetSync(true);
    }

    static std::string Call(const std::string& ticket, const std::string& function, const nlohmann::json& own) {
        return BenchTitle::Call(ticket, function, own);
    }

    const std::string& NextPlayer() { return tickets_[next_++ % tickets_.size()]; }
    void Advance(double seconds) { title_.Advance(seconds); }

private:
    BenchTitle title_{"matchmaking_report_bench"};
    std::vector<std::string> tickets_;
    std::size_t next_ = 0;
};

Title& SharedTitle() {
    static Title title;
    return title;
}

bool Succeeded(const std::string& envelope) { return BenchTitle::Succeeded(envelope); }

void BM_ReportMatchResult(benchmark::State& state) {
    Title& title = SharedTitle();
    const nlohmann::json bot = {{"MatchParams", {"0", "Standard"}}};
    const nlohmann::json report = {{"MatchParams", {"0", "false", "84,2,1,0,3"}}};
    std::size_t answered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string& player = title.NextPlayer();
        title.Call(player, "RequestMatchmakingWithBot", bot);
        title.Advance(25);
        state.ResumeTiming();
        const std::string answer = title.Call(player, "MatchmakingReportMatchResult", report);
        answered += Succeeded(answer);
        benchmark::DoNotOptimize(answer.data());
    }
    if (answered != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a report was refused");
}
BENCHMARK(BM_ReportMatchResult)->Unit(benchmark::kMicrosecond);

void BM_StartClientBaseline(benchmark::State& state) {
    Title& title = SharedTitle();
    for (auto _ : state) {
        const std::string answer = title.Call(title.NextPlayer(), "ApplicationStartClient", nullptr);
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_StartClientBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter({std::pair<std::string, std::string>("BM_ReportMatchResult", "BM_StartClientBaseline")});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
