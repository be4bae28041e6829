#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"

namespace Game {

// The analytics user card. This program carries no analytics SDK: the service keeps the card's
// properties and logs each one it would send, so callers and tests see what reaches analytics.
class DevToDevAnalyticsService : public Halvoran::CoreService {
public:
    using UserPropertyValue = std::variant<std::int64_t, double, bool, std::string>;

    // Sets one property of the user card and sends it.
    void UpdateUserProperty(const std::string& name, UserPropertyValue value);
    // Any number, flag or text: each keeps its kind on the card (a flag never turns into a
    // number, a fraction is never cut to an integer).
    template <typename V>
        requires(!std::is_same_v<std::decay_t<V>, UserPropertyValue>)
    void UpdateUserProperty(const std::string& name, const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            UpdateUserProperty(name, UserPropertyValue(value));
        else if constexpr (std::is_integral_v<V>)
            UpdateUserProperty(name, UserPropertyValue(static_cast<std::int64_t>(value)));
        else if constexpr (std::is_floating_point_v<V>)
            UpdateUserProperty(name, UserPropertyValue(static_cast<double>(value)));
        else
            UpdateUserProperty(name, UserPropertyValue(std::string(value)));
    }

    // Reports the player's tutorial step (the running step number across the scenarios).
    void UpdateTutorial(std::int32_t step);
    // The tutorial step reported last; none before the first report.
    std::optional<std::int32_t> TutorialStep() const { return tutorialStep_; }

    // A progression event around a match: started for a location at a difficulty, then ended
    // with its outcome.
    struct ProgressionEvent {
        std::string locationId;
        std::int32_t aiLevel = 0;
        bool ended = false;
        // Only for an ended event.
        bool isWin = false;
    };

    // Starts a progression event for the location; aiLevel is its difficulty.
    void StartProgressionEvent(const std::string& locationId, std::int32_t aiLevel);
    // Finishes the location's progression event, successful or not; the level is not used.
    void EndProgressionEvent(const std::string& locationId, std::int32_t aiLevel, bool isWin);
    // Every start and end reported so far, oldest first.
    const std::vector<ProgressionEvent>& ProgressionEvents() const { return progressionEvents_; }

    // The card as sent so far, in the order the properties were first set.
    const Halvoran::OrderedMap<std::string, UserPropertyValue>& UserProperties() const { return userProperties_; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::OrderedMap<std::string, UserPropertyValue> userProperties_;
    std::optional<std::int32_t> tutorialStep_;
    std::vector<ProgressionEvent> progressionEvents_;
};

}  // namespace Game
