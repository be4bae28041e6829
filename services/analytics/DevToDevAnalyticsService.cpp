#include "services/analytics/DevToDevAnalyticsService.h"

#include "framework/logging/Log.h"
#include "base/text/Format.h"

namespace Game {

namespace {

std::string ValueText(const DevToDevAnalyticsService::UserPropertyValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(v));
        },
        value);
}

}  // namespace

void DevToDevAnalyticsService::UpdateUserProperty(const std::string& name, UserPropertyValue value) {
    const auto text = ValueText(value);
    userProperties_.Set(name, std::move(value));
    Halvoran::Log::Info("[DevToDev] User property " + name + " = " + text);
}

void DevToDevAnalyticsService::UpdateTutorial(std::int32_t step) {
    tutorialStep_ = step;
    Halvoran::Log::Info("[DevToDev] Tutorial step " + Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(step)));
}

void DevToDevAnalyticsService::StartProgressionEvent(const std::string& locationId, std::int32_t aiLevel) {
    progressionEvents_.push_back({locationId, aiLevel, false, false});
    Halvoran::Log::Info("[DevToDev] Progression started " + locationId + ", difficulty " +
                        Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(aiLevel)));
}

void DevToDevAnalyticsService::EndProgressionEvent(const std::string& locationId, std::int32_t aiLevel, bool isWin) {
    progressionEvents_.push_back({locationId, aiLevel, true, isWin});
    Halvoran::Log::Info("[DevToDev] Progression ended " + locationId + (isWin ? ", completed" : ", not completed"));
}

}  // namespace Game
