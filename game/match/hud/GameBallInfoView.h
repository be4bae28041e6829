#pragma once

#include <memory>

#include "backend/records/InventoryUserData.h"
#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/framework/injection/DIContext.h"
#include "game/ui/BaseWindowViewPart.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BowlingBallsController;
class GameBallInfoPaneElement;
class GameplayStateData;

// One side's ball pane of the HUD: the ball's element on a rectangle that slides between its
// shown and hidden anchored x.
class GameBallInfoPane : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::RectTransform> moveParent;
    ::Engine::Ref<::Game::GameBallInfoPaneElement> ballInfoElement;
    float showX = 0.0F;
    float hiddenX = -600.0F;

    // The field list is described with the element's type at hand (GameBallInfoView.cpp).
    HALVORAN_FIELDS(GameBallInfoPane);

    // Fills the element (unlocked) and slides in; a slide under way stops where it is first.
    void Show(const Halvoran::GameBackend::OwnedItemData& ballData, int ballType, float fadeTime);
    void Hide(float fadeTime);
    // The anchored x the pane is at or sliding to.
    bool IsIn() const { return isIn_; }

private:
    void SlideTo(float x, float fadeTime);

    bool isIn_ = false;
};

// The HUD's ball panes: the side that has just chosen a ball sees that ball slide in. Every hide
// also fades the whole part out, so a pane shows only between ShowPane and the next hide.
class GameBallInfoView : public BaseWindowViewPart {
public:
    // Template fields.
    ::Engine::Ref<GameBallInfoPane> playerPane;
    ::Engine::Ref<GameBallInfoPane> enemyPane;

    // From the match context at StartGame.
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayStateData> stateData;

    // The field list is described with the injected types at hand (GameBallInfoView.cpp).
    HALVORAN_FIELDS(GameBallInfoView);

    // Start of a match: injects from the match context (the panes' elements too) and hides all.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // The side's owned entry of the chosen ball slides in. A side whose inventory holds no entry
    // of that ball keeps its pane hidden, with a warning: a blank pane would name no ball.
    void ShowPane(PlayerType player);
    // Slides the side's pane out and fades the part out, whatever the side.
    void HidePane(PlayerType player);
    void HideAllPanes();
};

}  // namespace Game
