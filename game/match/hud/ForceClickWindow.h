#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.h"
#include "framework/routines/Routine.h"
#include "game/data/tutorial/TutorialStepData.h"
#include "game/framework/bus/BusSource.h"
#include "game/match/hud/ForceClickWindowView.h"
#include "game/ui/BaseHudWindow.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// The menu tutorial's forced click: everything dark but the one control the player must tap,
// with a hand and a skip button. While the menu's layout settles after the step is shown, the
// overlay follows its target for as many frames as the step asks.
class ForceClickWindow : public BaseHudWindow<ForceClickWindowView> {
public:
    static constexpr const char* SkipButtonName = "SkipButton";

    // Where the window fires the skip; the registration gives it the project's bus.
    struct Environment {
        Dalvo::BusSource projectBus;
    };

    explicit ForceClickWindow(Environment environment);
    ~ForceClickWindow() override;

    // Applies the step around the target and shows the window. The step's
    // forceLateFrameFadeFrames (the stored key) counts the frames after this call in which the
    // overlay is applied again: a negative count re-applies every frame until the window hides.
    void Show(const MenuTutorialStepData& tutorialStep, const ::Engine::Ref<::Engine::UI::RectTransform>& target);
    // The overlay turns clear and the hand and skip button go, while touches stay blocked.
    void HideFadeAndKeepInputBlocking();
    void SetFadeInteractability(bool blocksRaycasts);
    // The skip button: fires MenuTutorialForceSkipEvent.
    void OnSkipButton();
    void ClearRoutine();

    bool IsReapplying() const { return forceUpdateRoutine.IsRunning(); }

    using BaseHudWindow::Show;

protected:
    void Initialize() override;
    void Deinitialize() override;
    void OnWillHide() override;

private:
    void ApplyView();
    Halvoran::Routine ForceUpdate(std::int32_t frames);

    Environment environment_;
    MenuTutorialStepData step_;
    ::Engine::Ref<::Engine::UI::RectTransform> target_;
    Halvoran::Routine forceUpdateRoutine;
    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
};

}  // namespace Game
