#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseHudWindow.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BallRotator;
class GameplayTutorialData;

// The match HUD, shown over the lane during a match. It holds no match logic: the match systems
// call it as the match advances, and it reads the match data from the match's context. The
// aiming path below reads the needle and the aim control through IThrowAimSource.
class GameplayWindow : public BaseHudWindow<GameplayWindowView>, public IThrowAimSource {
public:
    // From the match context at StartGame.
    std::shared_ptr<GameplayTutorialData> tutorialData;

    // The field list is described with the injected types at hand (GameplayWindow.cpp).
    HALVORAN_FIELDS(GameplayWindow);

    GameplayWindow();
    ~GameplayWindow() override;

    // Called by the last step of the loading into a match.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void SetBallRotatorActive(bool active, bool reset);
    void SetPitcherViewActive(bool active);
    void SetPowerMeterViewActive(bool active);
    // The throw overlay gauge's needle, 0..1.
    float GetPrecisionFactor() const override;
    // The aim control; read by the aiming path and the computer opponent.
    ::Engine::Ref<BallRotator> GetBallRotator() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;
};

}  // namespace Game
