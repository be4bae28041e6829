/*
 * Fills a modal window's statistic rows from one set of values and ties its two named buttons to
 * hiding it. Values are written before the base shows the window, so it does not open with those
 * of the previous show.
 */
#include "meta/widgets/stats/ComponentStatisticsWindow.h"

#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void ComponentStatisticsWindowView::Initialize() {
    for (auto& row : statistics)
        if (row) row->Initialize();
}

void ComponentStatisticsWindowView::Fill(const EquipmentStatisticsData& statisticsData) {
    // Each row picks its value by its own statisticType, so the order of rows in the template does
    // not matter.
    for (auto& row : statistics)
        if (row) row->SetValue(statisticsData.GetStatValue(row->statisticType));
}

void ComponentStatisticsWindow::Show(const EquipmentStatisticsData& statisticsData) {
    view.Fill(statisticsData);
    BaseModalWindow::Show();
}

void ComponentStatisticsWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    closeClick_ = SubscribeNamedButton(GetGameObject(), CloseName, [this] { OnBackButton(); });
    fadeClick_ = SubscribeNamedButton(GetGameObject(), FadeName, [this] { OnBackButton(); });
}

void ComponentStatisticsWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    // The click callbacks capture this, so their subscriptions end here.
    closeClick_.Reset();
    fadeClick_.Reset();
}

}  // namespace Game
