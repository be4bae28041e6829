#pragma once

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"

namespace Game {

// One statistic explained in the statistics window: icon, name, what it does and its value.
class StatisticDescriptionView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> nameLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> descriptionLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> valueLabel;
    ::Engine::Ref<::Engine::UI::Image> iconImage;
    ComponentStat statisticType = ComponentStat::Speed;

    // Name and description keys and the icon of the row's statistic.
    void Initialize();
    void SetValue(int statValue);

    HALVORAN_FIELDS(StatisticDescriptionView) {
        HALVORAN_FIELD(nameLabel);
        HALVORAN_FIELD(descriptionLabel);
        HALVORAN_FIELD(valueLabel);
        HALVORAN_FIELD(iconImage);
        HALVORAN_FIELD(statisticType);
    }
};

}  // namespace Game
