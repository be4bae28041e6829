/*
 * Draws the overlay of a tutorial step around its target and can redraw it over the following
 * frames. Show stores the step and target, applies them and may start a routine that calls
 * ApplyView again each frame. Hiding the window or showing another step stops that routine, so one
 * at most is running.
 */
#include "game/match/hud/ForceClickWindow.h"

#include <utility>

#include "framework/routines/WaitObjects.h"
#include "game/data/events/ProjectEvents.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

ForceClickWindow::ForceClickWindow(Environment environment) : environment_(std::move(environment)) {}
ForceClickWindow::~ForceClickWindow() = default;

void ForceClickWindow::Initialize() {
    BaseHudWindow::Initialize();
    view.Initialize();
    if (view.screenFade) view.screenFade->HideImmediately();
    buttonClicks_.push_back(SubscribeNamedButton(GetGameObject(), SkipButtonName, [this] { OnSkipButton(); }));
}

void ForceClickWindow::Deinitialize() {
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
    buttonClicks_.clear();
}

void ForceClickWindow::Show(const MenuTutorialStepData& tutorialStep,
                            const ::Engine::Ref<::Engine::UI::RectTransform>& target) {
    // The previous step's routine has to stop before step_ and target_ change, or it would go on
    // redrawing with the new step's data.
    ClearRoutine();
    step_ = tutorialStep;
    target_ = target;
    // Applied before the window shows, so the overlay of an earlier step doesn't appear first.
    ApplyView();
    BaseHudWindow::Show();
    // 0 starts no routine. With 3 the overlay is applied once above and again in each of the next
    // three frames.
    if (step_.forceLateFrameFadeFrames != 0) forceUpdateRoutine = StartRoutine(ForceUpdate(step_.forceLateFrameFadeFrames));
}

void ForceClickWindow::ApplyView() {
    if (view.screenFade) {
        // A step without a fade still passes its target, with an alpha of 0.
        view.screenFade->UpdateFade(target_, step_.ScreenFade, step_.ScreenFade ? 1.0F : 0.0F, step_.FrameOffset);
        view.screenFade->UpdateHand(step_.HasHand, step_.HandAnchorMin, step_.HandAnchorMax);
    }
    if (view.skipButton) view.skipButton->SetActive(true);
}

Halvoran::Routine ForceClickWindow::ForceUpdate(std::int32_t frames) {
    // A negative count makes the first test true forever, so only ClearRoutine ends the loop.
    for (std::int32_t frame = 0; frames < 0 || frame < frames; ++frame) {
        // The wait comes first because Show has already applied the view for the current frame.
        co_await Halvoran::NextFrame{};
        ApplyView();
    }
}

void ForceClickWindow::HideFadeAndKeepInputBlocking() {
    if (view.screenFade) {
        // An empty target leaves no control to single out, and the alpha of 0 makes the fade
        // invisible while it stays switched on.
        view.screenFade->UpdateFade(::Engine::Ref<::Engine::UI::RectTransform>{}, true, 0.0F, 0.0F);
        view.screenFade->UpdateHand(false, step_.HandAnchorMin, step_.HandAnchorMax);
    }
    if (view.skipButton) view.skipButton->SetActive(false);
}

void ForceClickWindow::SetFadeInteractability(bool blocksRaycasts) {
    if (view.screenFade) view.screenFade->UpdateInteractability(blocksRaycasts);
}

void ForceClickWindow::OnSkipButton() {
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus)) bus->Fire<MenuTutorialForceSkipEvent>();
}

void ForceClickWindow::ClearRoutine() {
    if (forceUpdateRoutine) StopRoutine(forceUpdateRoutine);
    forceUpdateRoutine = {};
}

// A routine with a negative count would otherwise outlast the window's time on screen.
void ForceClickWindow::OnWillHide() {
    BaseHudWindow::OnWillHide();
    ClearRoutine();
}

}  // namespace Game
