#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Halvoran::GameBackend {
struct MatchUserData;
}  // namespace Halvoran::GameBackend

namespace Game {

class AvatarsService;

// One player's panel on the result window: avatar and frame, name, trophies with the change of
// this match counted in, and the crown and winner sign of the side that won. A skillshot shows
// the points scored instead of the trophies.
class PlayerSummaryView : public ::Engine::Behaviour {
public:
    static constexpr float CrownAnimationInitialHeight = 150.0F;
    static constexpr const char* DefaultAvatarSprite = "default_avatar";

    // Template fields.
    ::Engine::Ref<::Engine::UI::RectTransform> crownTransform;
    ::Engine::Ref<::Engine::UI::RectTransform> containerTransform;
    // The trophy picture with the trophies beside it; a skillshot hides both.
    ::Engine::Ref<::Engine::UI::RectTransform> trophyIcon;
    ::Engine::Ref<::Engine::UI::RectTransform> addedTrophiesTransform;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> winnerLabel;
    ::Engine::Ref<::Engine::UI::Text> nameLabel;
    ::Engine::Ref<::Engine::UI::Text> scoreLabel;
    ::Engine::Ref<::Engine::UI::Text> addedTrophiesLabel;
    ::Engine::Ref<::Engine::UI::Text> scoredPointsLabel;
    ::Engine::Ref<::Engine::UI::Image> avatarImage;
    ::Engine::Ref<::Engine::UI::Image> avatarFrame;

    // The crown's anchored height as the template places it.
    float cachedInitialCrownHeight = 0.0F;

    HALVORAN_FIELDS(PlayerSummaryView) {
        HALVORAN_FIELD(crownTransform);
        HALVORAN_FIELD(containerTransform);
        HALVORAN_FIELD(trophyIcon);
        HALVORAN_FIELD(addedTrophiesTransform);
        HALVORAN_FIELD(winnerLabel);
        HALVORAN_FIELD(nameLabel);
        HALVORAN_FIELD(scoreLabel);
        HALVORAN_FIELD(addedTrophiesLabel);
        HALVORAN_FIELD(scoredPointsLabel);
        HALVORAN_FIELD(avatarImage);
        HALVORAN_FIELD(avatarFrame);
    }

    // "1,234" followed by a no-break space and the trophy sprite.
    static std::string TrophiesText(int trophies);

    // Records the crown's height; once, when the window is made.
    void Initialize();
    // The player's identity and trophies; the name is shown as it is, markup and all. No user
    // shows an empty name and the default avatar.
    void UpdateUI(const Halvoran::GameBackend::MatchUserData* userData, bool isLocal, int points,
                  const AvatarsService* avatars);
    // Crown and winner sign hidden, the scored points cleared.
    void HideResult();
    // A skillshot's score in place of the trophies.
    void ShowScoredPoints(int points);
    // Crown, winner sign, trophies back to "0" with their icon, scored points cleared.
    void Reset();

    // The crown drops onto the panel and the winner sign pops up. Starts where the crown hangs
    // above the panel, both at scale 0.
    ::Engine::Tweening::Sequence WinnerAnimation();
    // Counts the trophies from one value to the other, with the change popping up beside them.
    ::Engine::Tweening::Sequence TrophiesAnimation(int from, int to);
};

}  // namespace Game
