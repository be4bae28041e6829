/*
 * Feeds one set of equipment statistics to the total and the rows. Normal values come through
 * OnWillShow or ShowStats, which keep them in statisticsData before UpdateSliders draws them. A
 * maximum goes to UpdateSliders alone, so statisticsData still holds the values to return to.
 * Initialize has to run before OnWillShow, as it fetches the service read there.
 */
#include "meta/widgets/stats/StatisticsView.h"

#include "framework/Core.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/NamedButtons.h"
#include "meta/widgets/stats/ComponentStatisticsWindow.h"
#include "ui/utils/NumbersUtility.h"

namespace Game {

StatisticsView::Environment StatisticsView::CoreEnvironment() {
    return {.components = [] { return Core::GetService<ComponentsService>(); }, .uiService = [] { return Core::UI(); }};
}

void StatisticsView::Initialize() {
    // An empty factory leaves the service null, and OnWillShow then shows default statistics.
    componentService_ = environment_.components ? environment_.components() : nullptr;
    for (auto& row : statisticSliderViews)
        if (row) row->Initialize();
    infoClick_ = SubscribeNamedButton(GetGameObject(), InfoButtonName, [this] { ShowStatisticsWindow(); });
}

void StatisticsView::OnWillShow() {
    if (areValuesInitialized) return;
    statisticsData = componentService_ ? componentService_->GetEquipmentStatistics() : EquipmentStatisticsData{};
    UpdateSliders(statisticsData, false);
}

void StatisticsView::ShowStats(const EquipmentStatisticsData& data) {
    statisticsData = data;
    UpdateSliders(data, false);
}

void StatisticsView::UpdateSliders(const EquipmentStatisticsData& data, bool showMax) {
    const ::Engine::Color& textColor = showMax ? maxTextColor : normalTextColor;
    if (totalPowerLabel) {
        totalPowerLabel->SetText(Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(data.TotalPower, true));
        totalPowerLabel->SetColor(textColor);
    }
    for (auto& row : statisticSliderViews) {
        if (!row) continue;
        const int value = data.GetStatValue(row->statisticType);
        // A hidden row is not written to, so it keeps its earlier shownValue until its value is
        // above 0 again.
        row->GetGameObject().SetActive(value > 0);
        if (value > 0) row->SetValue(value, showMax, textColor);
    }
}

void StatisticsView::ShowStatsLevelUp(const EquipmentStatisticsData& data, bool visible) {
    // When visible is false the 0 is only a filler: SetValueNextLevel resets the row whatever the
    // number.
    for (auto& row : statisticSliderViews)
        if (row) row->SetValueNextLevel(visible, visible ? data.GetStatValue(row->statisticType) : 0);
}

void StatisticsView::SetMaxStatsButtonActive(bool active) {
    if (maxStatsButton) maxStatsButton->SetActive(active);
}

void StatisticsView::ShowStatisticsWindow() {
    // Without a UI service or a window the click does nothing. The window gets statisticsData, so
    // it lists the normal values even while a maximum is drawn.
    auto ui = environment_.uiService ? environment_.uiService() : nullptr;
    if (!ui) return;
    if (auto window = UIExtensions::GetOrLoadWindow<ComponentStatisticsWindow>(*ui)) window->Show(statisticsData);
}

void StatisticsView::SetupColorScheme(const ::Engine::Color& sliderBg, const ::Engine::Color& sliderMax) {
    for (auto& row : statisticSliderViews)
        if (row) row->SetupColors(sliderBg, sliderMax);
    // The total's colour for a maximum follows the scheme too, but only from the next
    // UpdateSliders on.
    maxTextColor = sliderMax;
}

}  // namespace Game
