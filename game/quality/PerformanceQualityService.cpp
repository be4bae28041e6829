/*
 * Binds the stored quality values as properties and times a benchmark between two calls.
 * StartBenchmark notes the time and frame count and raises the frame-rate target; EndBenchmark
 * divides the differences and passes the average on as an event and to analytics. It does not
 * write measuredFPS itself: the quality system stores it when it handles the event, and until then
 * the benchmark still counts as needed.
 */
#include "game/quality/PerformanceQualityService.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "game/quality/PerformanceChangeEvent.h"
#include "game/quality/PerformanceQualityConfigProviderService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Services {

using Game::QualityLevelTypes;

PerformanceQualityService::PerformanceQualityService(Environment environment)
    : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

PerformanceQualityService::~PerformanceQualityService() = default;

void PerformanceQualityService::PreInit() {
    configProviderService = environment_.configProviderService;
    auto data = DataService();
    // Without a data service from the base class, the one handed over at construction stands in.
    if (!data) data = environment_.dataService;
    if (!data) {
        Halvoran::Log::Error("PerformanceQualityService: no data service, so the quality choice is not kept.");
        return;
    }
    const auto local = data->DefaultLocalContainerKey();
    lastConfigVersion = data->GetProperty<std::string>(VersionKey, "-1", local);
    measuredFPS = data->GetProperty<std::int32_t>(MeasuredFpsKey, -1, local);
    const auto configVersion = configProviderService ? configProviderService->GetConfigVersion()
                                                     : Game::PerformanceQualityConfig{}.qualityConfigVersion;
    // With "1" stored and "2" in the node, "2" is stored and the measurement goes back to -1. The
    // fallback "-1" differs from such versions too, so a first run also takes this branch. The
    // chosen quality is left alone.
    if (lastConfigVersion && lastConfigVersion->Value() != configVersion) {
        lastConfigVersion->SetValue(configVersion);
        if (measuredFPS) measuredFPS->SetValue(-1);
    }
    chosenQuality = data->GetProperty<QualityLevelTypes>(ChosenQualityKey, QualityLevelTypes::NONE, local);
}

bool PerformanceQualityService::IsBenchmarkNeeded() const { return !measuredFPS || measuredFPS->Value() == -1; }

void PerformanceQualityService::StartBenchmark(float startTime, int frameCount) {
    timeAtStart = startTime;
    frameCountAtStart = frameCount;
    // EndBenchmark does not put the old target back; the quality system sets the targetFPS of the
    // entry it applies after the event.
    benchmarkStarted_ = true;
    ::Engine::Time::SetTargetFrameRate(BenchmarkTargetFrameRate);
}

void PerformanceQualityService::EndBenchmark(float endTime, int frameCount) {
    if (!benchmarkStarted_) {
        Halvoran::Log::Warning("PerformanceQualityService: the benchmark ended without a start in this run, so nothing "
                               "was measured and nothing is stored.");
        return;
    }
    // Cleared at once, so a second end without a new start is ignored.
    benchmarkStarted_ = false;
    const float length = endTime - timeAtStart;
    const int average = AverageFramesPerSecond(frameCount - frameCountAtStart, length);
    Halvoran::Log::Info(
        Halvoran::Text::FormatWith("Benchmark ended with average fps {0} | benchmark length {1}", average, length));

    // The quality system hears it on the application's one bus.
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus))
        bus->Fire(std::make_shared<Game::PerformanceChangeEvent>(QualityLevelTypes::NONE, average));

    if (const auto& analytics = environment_.analytics) {
        const auto configVersion = configProviderService ? configProviderService->GetConfigVersion()
                                                         : Game::PerformanceQualityConfig{}.qualityConfigVersion;
        analytics->BenchmarkIntroCompleted(::Engine::Runtime::Version(), configVersion, average,
                                           ::Engine::Screen::Width(), ::Engine::Screen::Height());
    }
}

void PerformanceQualityService::ResetBenchmark() {
    if (measuredFPS) measuredFPS->SetValue(-1);
}

int PerformanceQualityService::AverageFramesPerSecond(int frames, float seconds) {
    // 600 frames over 10.5 seconds give about 57.14, returned as 57. Zero seconds give infinity,
    // or NaN when no frame passed either.
    const float quotient = static_cast<float>(frames) / seconds;
    // 2^31 as a float: the first value past the ints.
    constexpr float intLimit = 2147483648.0f;
    // Tested before the cast, because converting a float outside the int range is undefined
    // behaviour. The negative result also tells the quality system not to store it.
    if (!std::isfinite(quotient) || quotient >= intLimit || quotient < -intLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(quotient);
}

}  // namespace Services
