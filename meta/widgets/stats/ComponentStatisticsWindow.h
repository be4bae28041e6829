#pragma once

#include <vector>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/BaseWindowView.h"
#include "meta/widgets/stats/StatisticDescriptionView.h"

namespace Game {

class ComponentStatisticsWindowView : public BaseWindowView {
public:
    std::vector<::Engine::Ref<StatisticDescriptionView>> statistics;

    void Initialize() override;
    // Every row, a statistic of 0 included.
    void Fill(const EquipmentStatisticsData& statisticsData);

    HALVORAN_FIELDS(ComponentStatisticsWindowView) { HALVORAN_FIELD(statistics); }
};

// The modal window that explains each statistic with the values of the panel it was opened from.
// The template's close button and its backdrop (objects CloseName and FadeName) hide it.
class ComponentStatisticsWindow : public BaseModalWindow<ComponentStatisticsWindowView> {
public:
    static constexpr const char* CloseName = "CloseButton";
    static constexpr const char* FadeName = "Fade";

    using BaseModalWindow::Show;

    // Fills the rows, then shows the window.
    void Show(const EquipmentStatisticsData& statisticsData);
    void OnBackButton() { Hide(); }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Halvoran::ScopedSubscription closeClick_;
    Halvoran::ScopedSubscription fadeClick_;
};

}  // namespace Game
