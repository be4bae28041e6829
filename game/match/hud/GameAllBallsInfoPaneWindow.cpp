/*
 * Slides a pane with the local player's three balls in and out with the HUD window, and plays the
 * opening of the accuracy ball's lock. The window does the lookups: for each ball type it takes
 * the ball from the controller, finds the owned entry in the player's inventory and hands a
 * pointer to the view, which fills the elements and runs the tweens. Injection in Initialize has
 * to come before the first show, because the lookups read the injected members. Without them the
 * pane still slides, but its elements are not filled.
 */
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/effects/GameBallInfoPaneElement.h"
#include "game/ui/UiTweens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/tween/Shake.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using Halvoran::GameBackend::OwnedItemData;

void GameAllBallsInfoPaneWindowView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<GameAllBallsInfoPaneWindowView>& fields) {
    HALVORAN_FIELD(heavyBallInfoElement);
    HALVORAN_FIELD(fastBallInfoElement);
    HALVORAN_FIELD(accuracyBallInfoElement);
    HALVORAN_FIELD(animationTransform);
    HALVORAN_FIELD(showX);
    HALVORAN_FIELD(hiddenX);
    HALVORAN_FIELD(fadeTime);
}

void GameAllBallsInfoPaneWindowView::Show(const OwnedItemData* heavyBallData, const OwnedItemData* fastBallData,
                                          const OwnedItemData* accuracyBallData, bool accuracyEnabled) {
    const auto fill = [](const ::Engine::Ref<GameBallInfoPaneElement>& element, const OwnedItemData* data,
                         BowlingBallType type, bool locked) {
        if (element && data) element->SetData(*data, static_cast<int>(type), locked);
    };
    fill(heavyBallInfoElement, heavyBallData, BowlingBallType::HEAVY, false);
    fill(fastBallInfoElement, fastBallData, BowlingBallType::FAST, false);
    // The last argument is the locked flag, so accuracyEnabled set to true draws the accuracy ball
    // locked. The other two balls are passed as unlocked.
    fill(accuracyBallInfoElement, accuracyBallData, BowlingBallType::ACCURACY, accuracyEnabled);
    if (!animationTransform) return;
    // A slide still running on this rectangle is stopped first. Otherwise a quick hide and show
    // would leave two tweens writing the same x.
    Tweening::KillByTarget(*animationTransform);
    SlideAnchoredX(animationTransform, showX, fadeTime);
}

void GameAllBallsInfoPaneWindowView::Hide() {
    if (!animationTransform) return;
    Tweening::KillByTarget(*animationTransform);
    SlideAnchoredX(animationTransform, hiddenX, fadeTime);
}

void GameAllBallsInfoPaneWindowView::PlayLockAnim(std::function<void()> hide, std::function<void()> callback) {
    // An earlier run is killed before the new one is built, so two sequences do not shake and fade
    // the same lock.
    lockSequence_.Kill();
    lockSequence_ = Tweening::NewSequence();
    // The steps capture these references by value rather than the view, and test the element again
    // when they run.
    const auto element = accuracyBallInfoElement;
    const auto lock = element ? element->componentLock : nullptr;
    // With a lock the shake takes 1.0 s and the fade 0.5 s, so the particles start at 1.0 s and
    // hide runs at 1.5 s. Without one both tweens are left out but the callbacks stay, so the
    // caller's next step still comes.
    if (lock) {
        const auto lockTransform = ::Engine::Ref<::Engine::Transform>::From(&lock->GetTransform());
        lockSequence_.Append(Tweening::ShakePosition(lockTransform, LockShakeDuration, LockShakeStrength,
                                                     LockShakeVibrato, LockShakeRandomness, true));
    }
    lockSequence_.AppendCallback([element] {
        if (element && element->lockParticle) element->lockParticle->Play();
    });
    if (lock) {
        lockSequence_.Append(Tweening::ToAlpha([lock] { return lock->Color(); },
                                               [lock](::Engine::Color color) { lock->SetColor(color); }, 0.0F,
                                               LockFadeDuration));
    }
    // hide runs before callback, and either may be empty.
    lockSequence_.AppendCallback([hide = std::move(hide), callback = std::move(callback)] {
        if (hide) hide();
        if (callback) callback();
    });
}

void GameAllBallsInfoPaneWindow::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<GameAllBallsInfoPaneWindow>& fields) {
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

GameAllBallsInfoPaneWindow::GameAllBallsInfoPaneWindow() = default;
GameAllBallsInfoPaneWindow::~GameAllBallsInfoPaneWindow() = default;

void GameAllBallsInfoPaneWindow::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // The elements are objects of their own with their own injected members, so each is fetched
    // besides the window. All of this precedes the initialization of window and view.
    diContainer.Fetch(*this, diContext, true);
    for (const auto& element : {view.heavyBallInfoElement, view.fastBallInfoElement, view.accuracyBallInfoElement})
        if (element) diContainer.Fetch(*element, diContext, true);
    // This is the base class's overload without arguments, which the using declaration in the
    // header keeps visible beside this one.
    Initialize();
    view.Initialize();
}

void GameAllBallsInfoPaneWindow::Deinitialize() {
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
}

void GameAllBallsInfoPaneWindow::OnWillShow() {
    BaseHudWindow::OnWillShow();
    // Matches by the ball's playerBallId, not by its type. The result points into the inventory's
    // own list, so it holds just as long as that list is unchanged; here it is used up within
    // view.Show. Null means that a link of the chain is absent or the item is not owned.
    const auto ownedEntry = [this](BowlingBallType type) -> const OwnedItemData* {
        const auto ball = ballsController ? ballsController->GetBall(static_cast<int>(type)) : nullptr;
        // The conditional yields a temporary, and the const reference keeps it alive to the end of
        // the lambda.
        const auto& player = stateData ? stateData->playerData : nullptr;
        if (!ball || !player || !player->inventoryData) return nullptr;
        const auto& owned = player->inventoryData->ownedItems;
        const auto found = std::find_if(owned.begin(), owned.end(),
                                        [&ball](const OwnedItemData& item) { return item.itemId == ball->playerBallId; });
        return found == owned.end() ? nullptr : &*found;
    };
    const bool accuracyEnabled = tutorialData && tutorialData->IsCurrentScenario("Accuracy");
    view.Show(ownedEntry(BowlingBallType::HEAVY), ownedEntry(BowlingBallType::FAST),
              ownedEntry(BowlingBallType::ACCURACY), accuracyEnabled);
}

void GameAllBallsInfoPaneWindow::OnWillHide() {
    BaseHudWindow::OnWillHide();
    view.Hide();
}

void GameAllBallsInfoPaneWindow::PlayLockAnim(std::function<void()> callback) {
    // The window may be gone when the sequence reaches its hide.
    const auto self = ::Engine::Ref<GameAllBallsInfoPaneWindow>::From(this);
    // The callback follows in the same step, right after Hide returns, and runs even if the window
    // is gone by then.
    view.PlayLockAnim(
        [self] {
            if (self) self->Hide({}, {});
        },
        std::move(callback));
}

}  // namespace Game
