#include "game/data/arenas/ArenasConfig.h"

#include "framework/config/ConfigProblems.h"
#include "framework/reflection/EnumDescription.h"

namespace Game {

std::string LayoutTypeName(LayoutType type) { return Halvoran::Reflection::EnumMemberName(type); }

LayoutType ChooseWeightedPinsLayout(const std::vector<PinsLayoutData>& pinsLayouts, float value01) {
    float total = 0.0F;
    for (const auto& layout : pinsLayouts) total += static_cast<float>(layout.chance);
    if (total <= 0.0F) return LayoutType::Default;

    float value = value01 * total;
    const PinsLayoutData* lastWeighted = nullptr;
    for (const auto& layout : pinsLayouts) {
        const auto chance = static_cast<float>(layout.chance);
        if (value < chance) return layout.type;
        value -= chance;
        if (layout.chance > 0) lastWeighted = &layout;
    }
    // The draw includes its upper end: a value of exactly the total belongs to the last weighted
    // entry, so a layout of weight zero is never played.
    return lastWeighted ? lastWeighted->type : LayoutType::Default;
}


void ArenasConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < Arenas.size(); ++i) {
        const std::string layouts = ConfigProblems::Item("Arenas", i, "pinsLayouts");
        for (std::size_t j = 0; j < Arenas[i].pinsLayouts.size(); ++j)
            check.RequireAtLeast(ConfigProblems::Item(layouts, j, "chance"), Arenas[i].pinsLayouts[j].chance, 0);
    }
}

}  // namespace Game
