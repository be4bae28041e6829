#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "game/ui/BaseWindowView.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BallRotator;
class ForceMeterView;
class GamePitcherView;
class GameplayStateData;

// The drawing half of the match HUD: the aim control and the throw overlay the throw needs.
class GameplayWindowView : public BaseWindowView {
public:
    // Template fields.
    // Fade-out of the throw overlay in a tutorial match.
    float tutorialFadeTime = 0.3F;
    ::Engine::Ref<::Game::GamePitcherView> gamePitcherView;
    ::Engine::Ref<::Game::BallRotator> ballRotator;
    ::Engine::Ref<::Game::ForceMeterView> forceMeterView;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;

    // The field list is described with the parts' types at hand (GameplayWindowView.cpp).
    HALVORAN_FIELDS(GameplayWindowView);

    ::Engine::Ref<::Game::GamePitcherView> GamePitcherView() const { return gamePitcherView; }
    ::Engine::Ref<::Game::BallRotator> BallRotator() const { return ballRotator; }
    ::Engine::Ref<::Game::ForceMeterView> ForceMeterView() const { return forceMeterView; }

    // Start of a match: injects from the match context and starts the aim control and the throw
    // overlay.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // Shows or hides the aim control, its direction back to straight ahead when reset.
    void SetBallRotatorActive(bool active, bool reset);
    // Shown: the overlay fades in for a pull. Hidden: it fades out, over tutorialFadeTime in a
    // tutorial match, else over its own fade time.
    void SetPitcherViewActive(bool active);
    void SetPowerMeterViewActive(bool active);
    // The aim control's arrows.
    ::Engine::Ref<::Engine::UI::RectTransform> GetRightArrow() const;
    ::Engine::Ref<::Engine::UI::RectTransform> GetLeftArrow() const;
};

}  // namespace Game
