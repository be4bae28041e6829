#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"

namespace Game {

// The one entry of the game's analytics events: one operation per event, each naming the event
// and its parameters. This program carries no analytics SDK, so the wrapper keeps every event
// it would send to the analytics services, in order, and logs it.
class AnalyticsEventsWrapper : public Halvoran::CoreService {
public:
    using ParameterValue = std::variant<std::int64_t, float, std::string>;
    using Parameters = Halvoran::OrderedMap<std::string, ParameterValue>;

    struct SentEvent {
        std::string name;
        Parameters parameters;
    };

    // "benchmark_completed" after a frame-rate benchmark: the application version, the quality
    // configuration's version, the average frame rate and the screen in pixels, with its height
    // over its width as "screen_ratio".
    void BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configVersion, int fps,
                                 int screenWidth, int screenHeight);

    // "tutorial_skipped" when the player leaves a match tutorial by its skip button: the scenario
    // and the index of the last step it reached.
    void TutorialSkipped(const std::string& scenario, int step);

    // Every event sent so far, oldest first.
    const std::vector<SentEvent>& SentEvents() const { return sentEvents_; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    void Send(std::string name, Parameters parameters);

    std::vector<SentEvent> sentEvents_;
};

}  // namespace Game
