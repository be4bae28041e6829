#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/properties/SmartProperty.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/BusSource.h"
#include "game/quality/QualityLevelTypes.h"

namespace Game {
class AnalyticsEventsWrapper;
class PerformanceQualityConfigProviderService;
}  // namespace Game

namespace Services {

// The device's stored quality choice and frame-rate measurement, kept in the default local
// container (they belong to the device, not to the player), and the benchmark that measures the
// frame rate during a match's arena intro. The measurement is pending (-1) after installation,
// after a new configuration version and after ResetBenchmark; a level the player forced stays
// for good.
class PerformanceQualityService : public DataRequiredService {
public:
    template <typename T>
    using Property = std::shared_ptr<Halvoran::SmartProperty<T>>;

    static constexpr const char* VersionKey = "PerformanceQuality-Version";
    static constexpr const char* MeasuredFpsKey = "PerformanceQuality-measuredFPS";
    static constexpr const char* ChosenQualityKey = "PerformanceQuality-chosenQuality";
    // Asked of the platform while the benchmark runs, so that no configured cap holds the
    // measured rate down.
    static constexpr int BenchmarkTargetFrameRate = 300;

    // Its partners, as the registration entry takes them from Core when the service is made;
    // none for a partner the application does not have.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        std::shared_ptr<Game::PerformanceQualityConfigProviderService> configProviderService;
        // None: nothing is reported.
        std::shared_ptr<Game::AnalyticsEventsWrapper> analytics;
        // The application's one bus, asked for at each event: a service lives outside every
        // cascade and starts before the project makes the bus. None: nothing is fired.
        Dalvo::BusSource projectBus;
    };

    explicit PerformanceQualityService(Environment environment);
    ~PerformanceQualityService() override;

    // Binds the stored values (run when the data is ready, and again by the quality system); a
    // configuration version other than the stored one clears the measurement.
    void PreInit();

    // While no frame rate is measured.
    bool IsBenchmarkNeeded() const;
    // At the start of an arena intro: the game time in seconds and the frame count.
    void StartBenchmark(float startTime, int frameCount);
    // At its end: logs the average, hands it to the quality system and reports it to analytics.
    // Without a StartBenchmark since the last end, nothing was measured, and nothing happens.
    void EndBenchmark(float endTime, int frameCount);
    // The next arena intro measures again.
    void ResetBenchmark();

    // The average frame rate of frames over seconds, in single precision and truncated; the
    // smallest int when it is not a number an int holds (no time passed).
    static int AverageFramesPerSecond(int frames, float seconds);

    std::shared_ptr<Game::PerformanceQualityConfigProviderService> configProviderService;
    // Null until the stored values are bound.
    Property<std::string> lastConfigVersion;
    Property<std::int32_t> measuredFPS;
    Property<Game::QualityLevelTypes> chosenQuality;
    int frameCountAtStart = 0;
    float timeAtStart = 0.0f;

protected:
    void InitializeWithData() override { PreInit(); }

private:
    Environment environment_;
    // Set by StartBenchmark, cleared by EndBenchmark: an end without a start in this run would
    // measure the whole run since launch.
    bool benchmarkStarted_ = false;
};

}  // namespace Services
