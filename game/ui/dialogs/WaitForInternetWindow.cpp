/*
 * Decides whether the no-connection screen may come up and runs its icon's blink. TryShow looks at
 * the window in front and shows this one only if that window may be covered. The will-show step
 * then builds an endless fade, and both hiding and deinitializing end it through ResetEffect.
 */
#include "game/ui/dialogs/WaitForInternetWindow.h"

#include <memory>

#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "ui/windows/ActivityWindow.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// Screens that must stay in front of the no-connection screen.
bool KeepsTheScreen(const Halvoran::UI::IWindow& window) {
    return dynamic_cast<const LoadingWindow*>(&window) || window.Key() == WaitForInternetWindow::OpponentDrawWindowKey ||
           dynamic_cast<const CustomMessageDialogWindow*>(&window) ||
           dynamic_cast<const Halvoran::UI::PredefinedWindows::ActivityWindow*>(&window);
}

}  // namespace

void WaitForInternetWindow::TryShow() {
    if (const auto ui = AskFor(environment_.uiService)) {
        // With no focused window the history's top is judged instead; with neither, or without a
        // UI service, nothing holds the screen back.
        std::shared_ptr<Halvoran::UI::IWindow> front = ui->GetCurrentFocusedWindow();
        if (!front) front = ui->GetTopHistoryWindow();
        if (front && KeepsTheScreen(*front)) return;
    }
    if (!IsShowing() && !IsVisible()) Show();
}

void WaitForInternetWindow::ResetEffect() {
    blinkSequence_.Kill();
    // The emptied handle is what lets the next OnWillShow build a new blink.
    blinkSequence_ = {};
}

void WaitForInternetWindow::OnWillShow() {
    BaseModalWindow::OnWillShow();
    // A blink that is still held goes on, so a repeated will-show does not stack a second one on
    // the icon.
    if (blinkSequence_ || !iconImage) return;
    iconImage->SetColor(::Engine::Color{1.0F, 1.0F, 1.0F, 0.0F});
    const auto icon = iconImage;
    auto blink = Tweening::ToAlpha([icon] { return icon ? icon->Color() : ::Engine::Color{}; },
                                   [icon](::Engine::Color color) {
                                       if (icon) icon->SetColor(color);
                                   },
                                   1.0F, BlinkDuration);
    blink.SetEase(Tweening::Ease::InOutCubic);
    blinkSequence_ = Tweening::NewSequence();
    blinkSequence_.Append(blink);
    // Yoyo plays every other loop backwards: alpha goes 0 to 1 in 0.5 seconds and back in the next
    // 0.5, one blink a second.
    blinkSequence_.SetLoops(Tweening::EndlessLoops, Tweening::LoopType::Yoyo);
    blinkSequence_.SetTarget(icon);
}

void WaitForInternetWindow::OnHidden() {
    BaseModalWindow::OnHidden();
    ResetEffect();
}

void WaitForInternetWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    ResetEffect();
}

}  // namespace Game
