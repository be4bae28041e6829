#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "meta/widgets/stats/StatisticSliderView.h"

namespace Game {

class ComponentsService;

// The panel of statistic rows under the equipment screens: the equipped set's values, one item's
// values with its maximum drawn over them, and the next level's gain behind them. A row whose
// value is 0 is hidden.
// The template's button named InfoButtonName opens the statistics window.
class StatisticsView : public ::Engine::Behaviour {
public:
    static constexpr const char* InfoButtonName = "InfoButton";

    struct Environment {
        std::function<std::shared_ptr<ComponentsService>()> components;
        std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
    };
    // Core's services; for the registration's factory.
    static Environment CoreEnvironment();

    explicit StatisticsView(Environment environment) : environment_(std::move(environment)) {}

    ::Engine::Ref<::Engine::UI::Text> totalPowerLabel;
    std::vector<::Engine::Ref<StatisticSliderView>> statisticSliderViews;
    ::Engine::Ref<::Engine::GameObject> maxStatsButton;
    ::Engine::Color normalTextColor = ::Engine::Color::White();
    ::Engine::Color maxTextColor{0.0F, 1.0F, 1.0F, 1.0F};
    // Nothing sets it, so every show reads the equipped set again.
    bool areValuesInitialized = false;
    // The values last shown as normal values.
    EquipmentStatisticsData statisticsData;

    void Initialize();
    void Deinitialize() { areValuesInitialized = false; }
    // The equipped set's values.
    void OnWillShow();
    void ShowStats(const EquipmentStatisticsData& data);
    void UpdateSliders(const EquipmentStatisticsData& data, bool showMax);
    void ShowMaxStats(const EquipmentStatisticsData& data) { UpdateSliders(data, true); }
    void HideMaxStats() { UpdateSliders(statisticsData, false); }
    void ShowStatsLevelUp(const EquipmentStatisticsData& data, bool visible);
    void SetMaxStatsButtonActive(bool active);
    // Opens the statistics window with the values last shown.
    void ShowStatisticsWindow();
    void SetupColorScheme(const ::Engine::Color& sliderBg, const ::Engine::Color& sliderMax);

    HALVORAN_FIELDS(StatisticsView) {
        HALVORAN_FIELD(totalPowerLabel);
        HALVORAN_FIELD(statisticSliderViews);
        HALVORAN_FIELD(maxStatsButton);
        HALVORAN_FIELD(normalTextColor);
        HALVORAN_FIELD(maxTextColor);
    }

private:
    Environment environment_;
    std::shared_ptr<ComponentsService> componentService_;
    Halvoran::ScopedSubscription infoClick_;
};

}  // namespace Game
