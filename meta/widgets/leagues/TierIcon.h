#pragma once

#include <string>
#include <vector>

#include "backend/league/LeagueConfig.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// A league tier's emblem with its background boxes and name.
class TierIcon : public ::Engine::Behaviour {
public:
    static constexpr const char* BigBackgroundFormat = "league_box_{0}";
    static constexpr const char* SmallBackgroundFormat = "league_btn_{0}";
    static constexpr const char* PositionBackgroundFormat = "league_small_box_{0}";

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> tierImage;
    // The emblem's rect; found on first use when the template leaves it out.
    ::Engine::Ref<::Engine::UI::RectTransform> tierIconRT;
    ::Engine::Ref<::Engine::UI::Image> bigBackgroundImage;
    ::Engine::Ref<::Engine::UI::Image> smallBackgroundImage;
    ::Engine::Ref<::Engine::UI::Image> positionBackgroundImage;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> tierNameLabel;
    // Where the emblem of tier i stands, for the first tiers.
    std::vector<::Engine::Ref<::Engine::UI::RectTransform>> iconPositions;

    HALVORAN_FIELDS(TierIcon) {
        HALVORAN_FIELD(tierImage);
        HALVORAN_FIELD(tierIconRT);
        HALVORAN_FIELD(bigBackgroundImage);
        HALVORAN_FIELD(smallBackgroundImage);
        HALVORAN_FIELD(positionBackgroundImage);
        HALVORAN_FIELD(tierNameLabel);
        HALVORAN_FIELD(iconPositions);
    }

    // A tier the league configuration does not hold (null) hides the icon until a tier comes.
    void SetTier(const Halvoran::GameBackend::LeagueTierData* tierData);
    void SetImagesForTier(int tier);
    // The sprite group of the tier's boxes: 2 for tiers 1 to 3, 3 for 4 to 6, 4 for 7 to 9, 5 for
    // 10 and 11, 6 for 12, 1 for every other id.
    static int GetTierSpriteValue(int tierNo);

private:
    bool hiddenForNoData_ = false;
};

}  // namespace Game
