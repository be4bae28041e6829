#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/buttons/CustomButton.h"
#include "game/ui/BaseWindowViewPart.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class GameplayParametersConfig;
class GameplayStateData;

// The HUD's own part: the two player panels and the ball-change button. It routes each call to
// the panel of the side named, the local player's or the opponent's.
class GameHudView : public BaseWindowViewPart {
public:
    // Template fields.
    ::Engine::Ref<Halvoran::UI::Buttons::CustomButton> ballChangeButton;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;
    // From the gameplay configuration service at StartGame: AutoPickup.
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;

    HALVORAN_FIELDS(GameHudView);

    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void OnPossessionStarted();
    void OnPossessionEnded();
    void OnTurnStarted(PlayerType whoThrowsNow);
    // The button shows only while active and the balls are not picked up by themselves.
    void SetBallChangeActive(bool active);
    bool IsBallChangeShown() const;
};

}  // namespace Game
