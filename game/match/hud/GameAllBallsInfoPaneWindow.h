#pragma once

#include <functional>
#include <memory>

#include "backend/records/InventoryUserData.h"
#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/ui/BaseHudWindow.h"
#include "game/ui/BaseWindowView.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BowlingBallsController;
class GameBallInfoPaneElement;
class GameplayStateData;
class GameplayTutorialData;

// The drawing half of the intro's ball window: the local player's three balls side by side on a
// rectangle that slides in when the window shows and out when it hides.
class GameAllBallsInfoPaneWindowView : public BaseWindowView {
public:
    // The unlock's shake of the accuracy ball's lock.
    static constexpr float LockShakeDuration = 1.0F;
    static constexpr float LockShakeStrength = 15.0F;
    static constexpr int LockShakeVibrato = 10;
    static constexpr float LockShakeRandomness = 90.0F;
    static constexpr float LockFadeDuration = 0.5F;

    // Template fields.
    ::Engine::Ref<::Game::GameBallInfoPaneElement> heavyBallInfoElement;
    ::Engine::Ref<::Game::GameBallInfoPaneElement> fastBallInfoElement;
    ::Engine::Ref<::Game::GameBallInfoPaneElement> accuracyBallInfoElement;
    ::Engine::Ref<::Engine::UI::RectTransform> animationTransform;
    float showX = 0.0F;
    float hiddenX = 600.0F;
    float fadeTime = 0.3F;

    // The field list is described with the element's type at hand (GameAllBallsInfoPaneWindow.cpp).
    HALVORAN_FIELDS(GameAllBallsInfoPaneWindowView);

    // A ball without data keeps its element as it was.
    void Show(const Halvoran::GameBackend::OwnedItemData* heavyBallData,
              const Halvoran::GameBackend::OwnedItemData* fastBallData,
              const Halvoran::GameBackend::OwnedItemData* accuracyBallData, bool accuracyEnabled);
    void Hide();
    // Shakes the accuracy ball's lock, plays its particles, fades the lock out, then runs hide
    // (the window hides itself there) and callback.
    void PlayLockAnim(std::function<void()> hide, std::function<void()> callback);

private:
    ::Engine::Tweening::Sequence lockSequence_;
};

// The HUD window of the arena intro that shows the local player's balls: heavy, fast, accuracy.
// In the Accuracy tutorial the accuracy ball starts locked, and an unlock animation opens it.
class GameAllBallsInfoPaneWindow : public BaseHudWindow<GameAllBallsInfoPaneWindowView> {
public:
    // From the match context at Initialize(diContainer, diContext).
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayTutorialData> tutorialData;

    // The field list is described with the injected types at hand (GameAllBallsInfoPaneWindow.cpp).
    HALVORAN_FIELDS(GameAllBallsInfoPaneWindow);

    GameAllBallsInfoPaneWindow();
    ~GameAllBallsInfoPaneWindow() override;

    // By the last step of the loading into a match: injects from the match context (the
    // elements too) and initializes the window and its view.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // In the Accuracy tutorial, after the intro's opening text; callback is the next step.
    void PlayLockAnim(std::function<void()> callback);

protected:
    using BaseHudWindow::Initialize;
    void OnWillShow() override;
    void OnWillHide() override;
    void Deinitialize() override;
};

}  // namespace Game
