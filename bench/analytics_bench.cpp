// An analytics event with the common attributes through both destinations (the devtodev library
// stand-in and a Firebase service that keeps the converted bundle), beside building the same
// parameters alone; and cleaning a 10 KB stack trace beside copying it.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace {

using Game::AnalyticsEventsWrapper;

// Each call builds the whole set afresh, strings included, so both benchmarks that use it pay the
// same price for it. The explicit std::int32_t, std::string and EnumValue fix the type with which
// each value is handed over.
AnalyticsEventsWrapper::Parameters GameStartParameters() {
    return {{"tour_id", std::int32_t{1}},       {"attempt_global", std::int32_t{11}}, {"attempt_arena", std::int32_t{4}},
            {"hero", std::string("character_3")}, {"game_mode", AnalyticsEventsWrapper::EnumValue{1}},
            {"hero_level", std::int32_t{1}}};
}

// The fixture, the Firebase recorder and the wrapper are made once per run, before the loop, so
// their set-up stays out of the measured time.
void SendEventBothDestinations(benchmark::State& state) {
    AnalyticsTestSupport::CatalogueFixture fixture;
    auto firebase = std::make_shared<AnalyticsTestSupport::RecordingFirebase>();
    firebase->keepLines = false;
    AnalyticsEventsWrapper analytics({.config = nullptr,
                                      .inventoryService = nullptr,
                                      .currencyService = fixture.currency,
                                      .matchmakingService = fixture.matchmaking,
                                      .leagueService = fixture.league,
                                      .backendService = nullptr,
                                      .playerProfileService = nullptr,
                                      .devToDevAnalyticsService = fixture.devToDev,
                                      .firebaseService = firebase,
                                      .remoteConfig = nullptr,
                                      .firebaseWrapperConfigProvider = fixture.firebaseConfig,
                                      .screenSize = {}});
    std::size_t sent = 0;
    for (auto _ : state) {
        // The parameters are built inside the timed call, just as BuildParametersAlone builds
        // them, so the printed ratio reads as the whole send in units of building its arguments.
        analytics.SendEvent("game_start", GameStartParameters());
        // The library stand-in keeps every record; forget them now and then.
        if (++sent % 4096 == 0) DevToDev::Analytics::Reset();
    }
}

void BuildParametersAlone(benchmark::State& state) {
    for (auto _ : state) {
        auto parameters = GameStartParameters();
        // Passing the count to DoNotOptimize gives the built parameters a use, so the compiler
        // cannot drop the work as dead.
        benchmark::DoNotOptimize(parameters.Count());
    }
}

// Whole lines are appended until the size reaches at least 10,240, so the text ends on a line
// break and runs slightly over: 67 lines of 153 characters make 10,251.
std::string Trace10KB() {
    std::string trace;
    while (trace.size() < 10 * 1024)
        trace += "Game.Match.Systems.GameEndReportResultSystem.OnGameEnded (Game.Match.Events.GameEndedEvent e) "
                 "(at Assets/Scripts/Match/GameEndReportResultSystem.cs:120)\n";
    return trace;
}

void CleanTrace(benchmark::State& state) {
    const std::string trace = Trace10KB();
    for (auto _ : state) benchmark::DoNotOptimize(AnalyticsEventsWrapper::CleanStackTrace(trace));
}

void CopyTrace(benchmark::State& state) {
    const std::string trace = Trace10KB();
    // The copy is made and destroyed within each iteration, so the baseline includes allocating
    // and freeing the buffer as well as moving the bytes.
    for (auto _ : state) {
        std::string copy = trace;
        benchmark::DoNotOptimize(copy.data());
    }
}

}  // namespace

// The names in the pairs must match the registered ones exactly: Finalize looks them up as text
// and prints no ratio for a pair when either name has no recorded time, for instance when a filter
// leaves one out.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BuildParametersAlone", BuildParametersAlone);
    benchmark::RegisterBenchmark("SendEventBothDestinations", SendEventBothDestinations);
    benchmark::RegisterBenchmark("CopyTrace10KB", CopyTrace);
    benchmark::RegisterBenchmark("CleanTrace10KB", CleanTrace);
    return BenchSupport::RunWithRatios(
        argc, argv, {{"SendEventBothDestinations", "BuildParametersAlone"}, {"CleanTrace10KB", "CopyTrace10KB"}});
}
