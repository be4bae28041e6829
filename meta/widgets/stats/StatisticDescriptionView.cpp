/*
 * Fills one row of the statistics window: Initialize sets what depends only on the statistic's
 * type, SetValue the number, which can differ on each show.
 */
#include "meta/widgets/stats/StatisticDescriptionView.h"

#include "localization/components/LocalizedTextExtensions.h"
#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"
#include "meta/widgets/stats/StatisticSliderView.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

void StatisticDescriptionView::Initialize() {
    // For Speed the name key is "speed", the description key "speedDescription" and the sprite
    // "icon_Speed", so a renamed statistic needs new texts and a new sprite.
    const std::string key = StatisticKey(statisticType);
    if (nameLabel) LocalizedTextExtensions::SetText(*nameLabel, key);
    if (descriptionLabel) LocalizedTextExtensions::SetText(*descriptionLabel, key + "Description");
    if (iconImage) {
        // Without a provider the icon keeps the sprite it has.
        if (auto sprites = Halvoran::UI::Widgets::SpritesProvider::Instance())
            iconImage->SetSprite(sprites->GetCommonSpritesSprite("icon_" + StatisticName(statisticType)));
    }
}

void StatisticDescriptionView::SetValue(int statValue) {
    if (valueLabel)
        LocalizedTextExtensions::SetTextDirectly(*valueLabel,
                                                 Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(statValue, true));
}

}  // namespace Game
