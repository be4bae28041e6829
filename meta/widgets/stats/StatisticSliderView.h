#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"

namespace Game {

// The name every statistic's texts and icon are built from: "Speed" … "Control".
std::string StatisticName(ComponentStat stat);
// The lower-case name: the row's raw name text and the window's name key ("speed").
std::string StatisticKey(ComponentStat stat);

// One row of the statistics panel: the value slider, the maximum drawn over it and the next
// level's value behind it. The sliders' ranges come from the template.
class StatisticSliderView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> nextLevelValueLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> valueLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> nameLabel;
    ::Engine::Ref<::Engine::UI::Image> iconImage;
    ::Engine::Ref<::Engine::UI::Slider> slider;
    ::Engine::Ref<::Engine::UI::Slider> nextLevelSlider;
    ::Engine::Ref<::Engine::UI::Slider> maxSlider;
    ::Engine::Ref<::Engine::UI::Image> backgroundSliderImage;
    ::Engine::Ref<::Engine::UI::Image> maxValueSliderImage;
    ComponentStat statisticType = ComponentStat::Speed;
    // The value the row shows now.
    int shownValue = 0;

    void Initialize();
    // The colour is carried for the callers; the row's texts keep the template's colour.
    void SetValue(int statisticValue, bool showMax, const ::Engine::Color& textColor = ::Engine::Color::White());
    void SetValueNextLevel(bool show, int statisticValue);
    void SetupColors(const ::Engine::Color& sliderBg, const ::Engine::Color& sliderMax);

    HALVORAN_FIELDS(StatisticSliderView) {
        HALVORAN_FIELD(nextLevelValueLabel);
        HALVORAN_FIELD(valueLabel);
        HALVORAN_FIELD(nameLabel);
        HALVORAN_FIELD(iconImage);
        HALVORAN_FIELD(slider);
        HALVORAN_FIELD(nextLevelSlider);
        HALVORAN_FIELD(maxSlider);
        HALVORAN_FIELD(backgroundSliderImage);
        HALVORAN_FIELD(maxValueSliderImage);
        HALVORAN_FIELD(statisticType);
    }
};

}  // namespace Game
