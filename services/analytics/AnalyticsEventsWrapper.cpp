#include "services/analytics/AnalyticsEventsWrapper.h"

#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Game {

namespace {

std::string ValueText(const AnalyticsEventsWrapper::ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(v));
        },
        value);
}

}  // namespace

void AnalyticsEventsWrapper::BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configVersion,
                                                     int fps, int screenWidth, int screenHeight) {
    Parameters parameters;
    parameters.Set("game_version", gameVersion);
    parameters.Set("config_no", configVersion);
    parameters.Set("fps", std::int64_t{fps});
    parameters.Set("screen_width", std::int64_t{screenWidth});
    parameters.Set("screen_height", std::int64_t{screenHeight});
    // A screen without width has no ratio to report; 0 keeps the parameter a number.
    const float ratio = screenWidth != 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
    parameters.Set("screen_ratio", ratio);
    Send("benchmark_completed", std::move(parameters));
}

void AnalyticsEventsWrapper::TutorialSkipped(const std::string& scenario, int step) {
    Parameters parameters;
    parameters.Set("scenario", scenario);
    parameters.Set("step", std::int64_t{step});
    Send("tutorial_skipped", std::move(parameters));
}

void AnalyticsEventsWrapper::Send(std::string name, Parameters parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) text += (text.empty() ? "" : ", ") + key + " = " + ValueText(value);
    Halvoran::Log::Info("[Analytics] Event " + name + ": " + text);
    sentEvents_.push_back({std::move(name), std::move(parameters)});
}

}  // namespace Game
