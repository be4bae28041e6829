#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// The kinds of equipment statistic a ball parameter can be driven by.
enum class ComponentStat { Speed = 0, Weight = 1, Impact = 2, Guide = 3, Hook = 4, Control = 5 };
HALVORAN_ENUM(ComponentStat, Speed, Weight, Impact, Guide, Hook, Control)

// The summed statistics of a player's equipment.
struct EquipmentStatisticsData {
    std::int32_t TotalPower = 0;
    std::int32_t Power = 0;
    std::int32_t Weight = 0;
    std::int32_t Impact = 0;
    std::int32_t Guide = 0;
    std::int32_t Hook = 0;
    std::int32_t Control = 0;

    // Speed reads Power; a value outside the six kinds reads TotalPower.
    std::int32_t GetStatValue(ComponentStat stat) const;

    friend EquipmentStatisticsData operator+(const EquipmentStatisticsData& a, const EquipmentStatisticsData& b);
    friend bool operator==(const EquipmentStatisticsData&, const EquipmentStatisticsData&) = default;

    HALVORAN_FIELDS(EquipmentStatisticsData) {
        HALVORAN_FIELD(TotalPower);
        HALVORAN_FIELD(Power);
        HALVORAN_FIELD(Weight);
        HALVORAN_FIELD(Impact);
        HALVORAN_FIELD(Guide);
        HALVORAN_FIELD(Hook);
        HALVORAN_FIELD(Control);
    }
};

}  // namespace Game
