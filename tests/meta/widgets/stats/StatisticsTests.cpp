/*
 * Checks the equipment statistics panel and the window that explains its figures, both from
 * shipped templates. The panel keeps the values of the last normal show; the maximum and
 * next-level views are drawn over them, and hiding the maximum or opening the window goes back to
 * those kept values. Tests find a panel row by its statistic, because one statistic spreads over
 * several sliders and labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/utility/ReflectionUtility.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "meta/widgets/MetaWidgetsTypes.h"
#include "meta/widgets/WidgetTestSupport.h"
#include "meta/widgets/stats/ComponentStatisticsWindow.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "meta/widgets/stats/StatisticsView.h"
#include "platform/engine/Template.h"

namespace StatisticsTests {
namespace {

using Game::ComponentStat;
using Game::EquipmentStatisticsData;
using WidgetTests::Shows;

// The total is the sum of the six arguments, so a test cannot set it apart from them: 120, 0, 30,
// 5, 0 and 150 give the 305 expected below. The first argument fills Power, which the panel shows
// in its Speed row.
EquipmentStatisticsData Stats(int power, int weight, int impact, int guide, int hook, int control) {
    EquipmentStatisticsData data;
    data.Power = power;
    data.Weight = weight;
    data.Impact = impact;
    data.Guide = guide;
    data.Hook = hook;
    data.Control = control;
    data.TotalPower = power + weight + impact + guide + hook + control;
    return data;
}

// The shipped statistics panel and window under the UI service.
class StatisticsTest : public DialogTests::DialogTest {
protected:
    void AddServices() override {
        DialogTest::AddServices();
        // The registry is shared by the process, so the static initializer keeps later tests from
        // registering the same types again.
        static const bool registered = [] {
            Game::RegisterMetaWidgetsTypes(Halvoran::Utility::ReflectionUtility::Registry());
            return true;
        }();
        (void)registered;
    }

    void SetUp() override {
        DialogTest::SetUp();
        // Both templates are written before Start and before anything is loaded from them.
        WriteResource("UI/Stats/StatisticsView", WidgetTests::ShippedResource("UI/Stats/StatisticsView"));
        WriteResource("Windows/ComponentStatisticsWindow", WidgetTests::ShippedResource("Windows/ComponentStatisticsWindow"));
        Start();
        const auto loaded = Engine::Templates::Load("UI/Stats/StatisticsView");
        ASSERT_TRUE(loaded) << loaded.error;
        panel = Engine::Templates::Instantiate(*loaded.value)->GetComponent<Game::StatisticsView>();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->statisticSliderViews.size(), 6U);
        // Done once for each panel, before any test shows values on it.
        panel->Initialize();
    }

    void TearDown() override {
        panel = {};
        DialogTest::TearDown();
    }

    // Searches by statistic and not by index, so the order of the rows in the template is free. A
    // missing row throws, which fails the test with a message where a null reference would crash
    // it.
    Game::StatisticSliderView& Row(ComponentStat stat) {
        for (auto& row : panel->statisticSliderViews)
            if (row->statisticType == stat) return *row;
        throw std::runtime_error("no row");
    }
    bool Shown(ComponentStat stat) { return Row(stat).GetGameObject().ActiveSelf(); }

    Engine::Ref<Game::StatisticsView> panel;
};

TEST_F(StatisticsTest, RowsShowTheirValuesAndAZeroHidesItsRow) {
    panel->ShowStats(Stats(120, 0, 30, 5, 0, 150));
    EXPECT_TRUE(Shown(ComponentStat::Speed));
    EXPECT_FALSE(Shown(ComponentStat::Weight));
    EXPECT_FALSE(Shown(ComponentStat::Hook));
    EXPECT_FLOAT_EQ(Row(ComponentStat::Speed).slider->Value(), 120.0F);
    // 150 fills the slider completely, so it lies at the upper end of the slider's range.
    EXPECT_FLOAT_EQ(Row(ComponentStat::Control).slider->NormalizedValue(), 1.0F);
    EXPECT_EQ(Shows(Row(ComponentStat::Impact).valueLabel), "30");
    EXPECT_EQ(Shows(Row(ComponentStat::Speed).nameLabel), "speed");
    EXPECT_EQ(Row(ComponentStat::Guide).iconImage->Sprite().name, "icon_Guide");
    EXPECT_EQ(panel->totalPowerLabel->GetText(), "305");
    // Also in the maximum view.
    panel->ShowMaxStats(Stats(140, 0, 40, 0, 0, 150));
    // Guide was 5 in the normal values and is 0 in the maximum ones. The row hides, so the values
    // being drawn decide and not the ones from before.
    EXPECT_FALSE(Shown(ComponentStat::Guide));
    EXPECT_TRUE(Shown(ComponentStat::Speed));
}

TEST_F(StatisticsTest, TheMaximumDrawsOverTheValuesAndHidingItRestoresThem) {
    panel->ShowStats(Stats(100, 20, 0, 0, 0, 0));
    panel->ShowMaxStats(Stats(150, 20, 0, 0, 0, 0));
    auto& speed = Row(ComponentStat::Speed);
    // The normal slider stays at 100 while the maximum has a slider of its own at 150; the value
    // label and the total are shared by both views and switch over.
    EXPECT_FLOAT_EQ(speed.slider->Value(), 100.0F);
    EXPECT_FLOAT_EQ(speed.maxSlider->Value(), 150.0F);
    EXPECT_EQ(Shows(speed.valueLabel), "150");
    EXPECT_EQ(panel->totalPowerLabel->Color(), panel->maxTextColor);
    // An unchanged value is not drawn again, the first time or the second.
    Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(*Row(ComponentStat::Weight).valueLabel, "marked");
    // Weight is 20 in both calls, so its label is left alone and the mark written into it
    // survives. A redraw would have put "20" back.
    panel->ShowMaxStats(Stats(150, 20, 0, 0, 0, 0));
    EXPECT_EQ(Shows(Row(ComponentStat::Weight).valueLabel), "marked");
    EXPECT_FLOAT_EQ(speed.maxSlider->Value(), 150.0F);

    // No values are passed in: the panel restores the 100 it kept from ShowStats and sets the
    // maximum slider back to 0.
    panel->HideMaxStats();
    EXPECT_FLOAT_EQ(speed.slider->Value(), 100.0F);
    EXPECT_FLOAT_EQ(speed.maxSlider->Value(), 0.0F);
    EXPECT_EQ(Shows(speed.valueLabel), "100");
    EXPECT_EQ(panel->totalPowerLabel->Color(), panel->normalTextColor);
}

TEST_F(StatisticsTest, TheNextLevelShowsOnlyGains) {
    panel->ShowStats(Stats(100, 20, 0, 0, 0, 0));
    panel->ShowStatsLevelUp(Stats(110, 20, 0, 0, 0, 0), true);
    auto& speed = Row(ComponentStat::Speed);
    auto& weight = Row(ComponentStat::Weight);
    // The slider stands at the full new value, 110, while the label gives only the gain, 110 - 100
    // = 10.
    EXPECT_FLOAT_EQ(speed.nextLevelSlider->Value(), 110.0F);
    EXPECT_TRUE(speed.nextLevelValueLabel->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shows(speed.nextLevelValueLabel), "10");
    // Equal to what the row shows: nothing behind it.
    EXPECT_FLOAT_EQ(weight.nextLevelSlider->Value(), 0.0F);
    EXPECT_FALSE(weight.nextLevelValueLabel->GetGameObject().ActiveSelf());

    // With false the same gain is not drawn: the slider returns to 0 and the label is hidden,
    // although the values still differ.
    panel->ShowStatsLevelUp(Stats(110, 20, 0, 0, 0, 0), false);
    EXPECT_FLOAT_EQ(speed.nextLevelSlider->Value(), 0.0F);
    EXPECT_FALSE(speed.nextLevelValueLabel->GetGameObject().ActiveSelf());
}

TEST_F(StatisticsTest, TheWindowExplainsEveryStatisticWithTheLastShownValues) {
    panel->ShowStats(Stats(100, 0, 7, 0, 0, 0));
    // Shown last and with other numbers, so a window that took the most recent values would read
    // 150 and 9 in place of 100 and 7.
    panel->ShowMaxStats(Stats(150, 0, 9, 0, 0, 0));
    panel->ShowStatisticsWindow();
    Settle();
    const auto window = Load<Game::ComponentStatisticsWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsVisible());
    ASSERT_EQ(window->view.statistics.size(), 6U);
    for (const auto& row : window->view.statistics) {
        // One key serves both texts of a row: the name uses it as it is, and the description adds
        // "Description" to it.
        const std::string key = Game::StatisticKey(row->statisticType);
        EXPECT_TRUE(row->GetGameObject().ActiveInHierarchy()) << key;
        EXPECT_EQ(Shows(row->nameLabel), "#" + key);
        EXPECT_EQ(Shows(row->descriptionLabel), "#" + key + "Description");
    }
    // The values of the last normal show, zeros included.
    EXPECT_EQ(Shows(window->view.statistics[0]->valueLabel), "100");
    // In the panel a zero hides its row; the window keeps the row and writes the "0" out.
    EXPECT_EQ(Shows(window->view.statistics[1]->valueLabel), "0");
    EXPECT_EQ(Shows(window->view.statistics[2]->valueLabel), "7");

    Click(window->GetGameObject(), Game::ComponentStatisticsWindow::CloseName);
    Settle();
    EXPECT_TRUE(window->IsHidden());
}

}  // namespace
}  // namespace StatisticsTests
