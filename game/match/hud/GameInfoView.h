#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "game/ui/BaseWindowViewPart.h"

namespace Halvoran::Localization {
class LocalizedUiText;
}  // namespace Halvoran::Localization

namespace Game {

// One turn banner: it slides in from the left, stays, slides out to the right and switches itself
// off at the end.
class GameInfoViewTab : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::RectTransform> parentRt;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> mainText;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> additionalText;
    float xStart = -1080.0F;
    float xEnd = 1080.0F;
    float durationIn = 0.3F;
    float durationOut = 0.3F;
    float durationStay = 1.2F;
    ::Engine::Tweening::Ease easeIn = ::Engine::Tweening::Ease::OutCubic;
    ::Engine::Tweening::Ease easeOut = ::Engine::Tweening::Ease::InCubic;

    HALVORAN_FIELDS(GameInfoViewTab) {
        HALVORAN_FIELD(parentRt);
        HALVORAN_FIELD(mainText);
        HALVORAN_FIELD(additionalText);
        HALVORAN_FIELD(xStart);
        HALVORAN_FIELD(xEnd);
        HALVORAN_FIELD(durationIn);
        HALVORAN_FIELD(durationOut);
        HALVORAN_FIELD(durationStay);
    }

    // Both texts are localization keys; an empty key shows nothing.
    void SetInfo(const std::string& titleText, const std::string& addText, bool withAnim);
    void SetInfo(const std::string& titleText, const std::string& addText, float in, float out, float stay,
                 bool withAnim);
    // The keys the tab shows.
    std::string MainKey() const;
    std::string AdditionalKey() const;

protected:
    void OnDestroy() override;

private:
    ::Engine::Tweening::Sequence sequence_;
};

// The two turn banners of the HUD, the local player's and the opponent's.
class GameInfoView : public BaseWindowViewPart {
public:
    ::Engine::Ref<GameInfoViewTab> playerInfo;
    ::Engine::Ref<GameInfoViewTab> enemyInfo;

    HALVORAN_FIELDS(GameInfoView) {
        HALVORAN_FIELD(playerInfo);
        HALVORAN_FIELD(enemyInfo);
    }

    // Start of a match: both tabs inactive.
    void StartGame();
    void ShowPlayerInfo(const std::string& titleText, const std::string& addText, bool withAnim);
    void ShowEnemyInfo(const std::string& titleText, const std::string& addText, bool withAnim);
};

}  // namespace Game
