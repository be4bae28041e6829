/*
 * Slides in a pane with the ball a side has chosen and slides it out again, fading the surrounding
 * part along with it. GameBallInfoPane moves one rectangle and fills its element; GameBallInfoView
 * picks the side, finds the owned entry by ball id and drives the two panes. StartGame has to run
 * before ShowPane, since it injects the controller and the match state that the lookup reads.
 */
#include "game/match/hud/GameBallInfoView.h"

#include <algorithm>
#include <string>

#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/effects/GameBallInfoPaneElement.h"
#include "game/ui/UiTweens.h"
#include "platform/tween/Tween.h"

namespace Game {

void GameBallInfoPane::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameBallInfoPane>& fields) {
    HALVORAN_FIELD(moveParent);
    HALVORAN_FIELD(ballInfoElement);
    HALVORAN_FIELD(showX);
    HALVORAN_FIELD(hiddenX);
}

void GameBallInfoPane::Show(const Halvoran::GameBackend::OwnedItemData& ballData, int ballType, float fadeTime) {
    if (ballInfoElement) ballInfoElement->SetData(ballData, ballType, false);
    SlideTo(showX, fadeTime);
    // The flag flips as the slide starts, not when it ends, so it gives the direction rather than
    // the arrival.
    isIn_ = true;
}

void GameBallInfoPane::Hide(float fadeTime) {
    SlideTo(hiddenX, fadeTime);
    isIn_ = false;
}

// Both Show and Hide come through here, so the latest request wins: the slide under way is killed
// before the new one starts.
void GameBallInfoPane::SlideTo(float x, float fadeTime) {
    if (!moveParent) return;
    ::Engine::Tweening::KillByTarget(*moveParent);
    SlideAnchoredX(moveParent, x, fadeTime);
}

void GameBallInfoView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameBallInfoView>& fields) {
    // The group and the fade time are inherited from the base part and listed here with the view's
    // own fields.
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(fadeTime);
    HALVORAN_FIELD(playerPane);
    HALVORAN_FIELD(enemyPane);
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

void GameBallInfoView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    for (const auto& pane : {playerPane, enemyPane})
        if (pane && pane->ballInfoElement) diContainer.Fetch(*pane->ballInfoElement, diContext, true);
    // Comes last, so a match begins with both panes sent to their hidden x. They slide there over
    // fadeTime rather than jump.
    HideAllPanes();
}

void GameBallInfoView::ShowPane(PlayerType player) {
    Show(true, true, true);
    const auto ball = ballsController ? ballsController->GetChosenBall() : nullptr;
    if (!ball || !stateData) return;
    const bool opponent = player == PlayerType::Opponent;
    // Values other than the two sides stop here, so below a false opponent flag can be read as the
    // player.
    if (!opponent && player != PlayerType::Player) return;
    // One flag picks all three, so inventory, pane and ball id belong to the same side. For
    // Opponent they are opponentData, enemyPane and opponentBallId.
    const auto& side = opponent ? stateData->opponentData : stateData->playerData;
    const auto& pane = opponent ? enemyPane : playerPane;
    const std::string& ballId = opponent ? ball->opponentBallId : ball->playerBallId;
    // Points into the side's owned list without copying the entry, and is used before this call
    // returns.
    const Halvoran::GameBackend::OwnedItemData* found = nullptr;
    if (side && side->inventoryData) {
        const auto& owned = side->inventoryData->ownedItems;
        const auto at = std::find_if(owned.begin(), owned.end(),
                                     [&ballId](const auto& item) { return item.itemId == ballId; });
        if (at != owned.end()) found = &*at;
    }
    if (!found) {
        Halvoran::Log::Warning("GameBallInfoView: the " + std::string(opponent ? "opponent's" : "player's") +
                               " inventory holds no ball \"" + ballId + "\"; its pane stays hidden.");
        return;
    }
    if (pane) pane->Show(*found, static_cast<int>(ball->type), fadeTime);
}

// The slide touches one pane, but the fade after it applies to the part that both panes share.
void GameBallInfoView::HidePane(PlayerType player) {
    if (player == PlayerType::Opponent && enemyPane) enemyPane->Hide(fadeTime);
    if (player == PlayerType::Player && playerPane) playerPane->Hide(fadeTime);
    Hide(true, false, false);
}

void GameBallInfoView::HideAllPanes() {
    if (playerPane) playerPane->Hide(fadeTime);
    if (enemyPane) enemyPane->Hide(fadeTime);
    Hide(true, false, false);
}

}  // namespace Game
