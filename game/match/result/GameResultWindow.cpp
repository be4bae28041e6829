/*
 * Drives the result window: Show binds it to one match and fills the view, OnShown starts the
 * animation, Update feeds clicks and elapsed time to the view, and OnWillHide clears it. Button
 * subscriptions live from Initialize to Deinitialize, so they outlast single matches and work on
 * whichever container the last Show stored.
 */
#include "game/match/result/GameResultWindow.h"

#include "game/data/events/ProjectEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameEmotesView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace Game {

namespace {

Halvoran::ScopedSubscription OnClick(const ::Engine::Ref<::Engine::GameObject>& object, std::function<void()> handler) {
    // A missing object or button gives an empty subscription, so a template without that button
    // still initializes.
    if (!object) return {};
    const auto button = object->GetComponent<::Engine::UI::Button>();
    return button ? button->OnClick().Subscribe(std::move(handler)) : Halvoran::ScopedSubscription{};
}

}  // namespace

void GameResultWindow::Show(Dalvo::IDIContainer& container, Dalvo::DIContext context) {
    diContainer = &container;
    diContext = context;
    container.Fetch(*this, context, true);
    // The view is filled before the base class shows the window, so it does not appear with the
    // content of the previous match.
    view.Show(container, context);
    BaseModalWindow::Show();
}

void GameResultWindow::OnShown() {
    BaseModalWindow::OnShown();
    view.LaunchAnimation();
}

void GameResultWindow::OnWillHide() {
    BaseModalWindow::OnWillHide();
    view.Clear();
}

void GameResultWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    continueClick_ = OnClick(view.continueButton, [this] { OnContinuePressed(); });
    inviteClick_ = OnClick(view.invitePlayerButton, [this] { InvitePlayerPressed(); });
    reportClick_ = OnClick(view.reportPlayerButton, [this] { ReportPlayerPressed(); });
}

void GameResultWindow::Deinitialize() {
    // The handlers capture this window, so they are dropped before the base and the view are taken
    // down.
    continueClick_.Reset();
    inviteClick_.Reset();
    reportClick_.Reset();
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
}

void GameResultWindow::Update() {
    BaseModalWindow::Update();
    if (::Engine::Input::GetMouseButtonDown(0)) view.SpeedUpAnimation();
    // Unscaled time keeps the wait for the backend running when the game's time is slowed or
    // stopped.
    view.UpdateDataWait(::Engine::Time::UnscaledDeltaTime());
}

void GameResultWindow::OnContinuePressed() {
    // One way back per match: a second press while the window hides asks for nothing more.
    if (IsHiding() || IsHidden()) return;
    // Fired before hiding, while the stored container and context still serve this match; without
    // a container or bus the window just hides.
    if (diContainer)
        if (const auto bus = diContainer->GetReference<Dalvo::IEventBus>(diContext)) bus->Fire<EndGameRequestEvent>();
    BaseModalWindow::Hide();
}

void GameResultWindow::InvitePlayerPressed() {
    if (view.invitePlayerButton) view.invitePlayerButton->SetActive(false);
}

void GameResultWindow::ShowEmoticon(const EmoteItem& emoteToShow, bool isSentByPlayer, float delay) {
    // Without an emotes view the request is dropped, not queued.
    if (view.emotesView) view.emotesView->ShowEmoticon(emoteToShow, isSentByPlayer, delay);
}

void GameResultWindow::ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay) {
    if (view.emotesView) view.emotesView->ShowMessage(messageKey, isSentByPlayer, delay);
}

}  // namespace Game
