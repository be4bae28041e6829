#pragma once

#include <vector>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Game {

// One row of a statistics comparison: the statistic's name and icon, each side's value as a
// slider and a number, and an arrow per side whose size tells which side is higher.
class VersusStatsNode : public ::Engine::Behaviour {
public:
    enum class ArrowSize { Big = 0, Equal = 1, Small = 2 };

    static constexpr const char* IconPrefix = "icon_";
    static constexpr const char* BigArrowSprite = "arrow_stat_big";
    static constexpr const char* EqualArrowSprite = "arrow_stat_equal";
    static constexpr const char* SmallArrowSprite = "arrow_stat_small";

    // Template fields.
    ComponentStat statsType = ComponentStat::Speed;
    // Every one shows the statistic's icon.
    std::vector<::Engine::Ref<::Engine::UI::Image>> statIcons;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> statNameLabel;
    ::Engine::Ref<::Engine::UI::Image> arrowLeftIcon;
    ::Engine::Ref<::Engine::UI::Slider> leftSlider;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> leftValueLabel;
    ::Engine::Ref<::Engine::UI::Image> arrowRightIcon;
    ::Engine::Ref<::Engine::UI::Slider> rightSlider;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> rightValueLabel;

    HALVORAN_FIELDS(VersusStatsNode) {
        HALVORAN_FIELD(statsType);
        HALVORAN_FIELD(statIcons);
        HALVORAN_FIELD(statNameLabel);
        HALVORAN_FIELD(arrowLeftIcon);
        HALVORAN_FIELD(leftSlider);
        HALVORAN_FIELD(leftValueLabel);
        HALVORAN_FIELD(arrowRightIcon);
        HALVORAN_FIELD(rightSlider);
        HALVORAN_FIELD(rightValueLabel);
    }

    // The sliders show the values clamped to their ranges; the arrows compare the values
    // themselves, so two values past the maximum still show which one is higher.
    void SetupValues(int leftValue, int rightValue);
    // The name's key is the statistic's declared name in lower case; the icon "icon_" and the
    // declared name.
    void SetupBase();
    // The arrows of the values last set up.
    void SetCompareValue();
    // The arrow's scale factor on all three axes; a mirrored arrow stays mirrored.
    static void SetArrow(const ::Engine::Ref<::Engine::UI::Image>& arrow, ArrowSize size);
    static float ScaleOf(ArrowSize size);

private:
    int leftValue_ = 0;
    int rightValue_ = 0;
};

}  // namespace Game

HALVORAN_ENUM(Game::VersusStatsNode::ArrowSize, Big, Equal, Small)
