#pragma once

#include <memory>
#include <string>

#include "framework/facade/ui/IUIService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/ui/dialogs/LoadingWindow.h"

namespace Game {

// What the two steps that open a transition share: they hide what the screen showed and then
// wait for the loading window, which the loading screen shows when the run starts, so that what
// the next steps tear down and build happens behind it. Without a registered loading window
// there is nothing to wait for.
class TransitionLoadingWindowStep : public Dalvo::LoaderStep {
public:
    bool IsReady() override { return !loadingWindow_ || loadingWindow_->IsVisible(); }
    float GetProgress() override { return IsReady() ? 1.0F : 0.0F; }
    std::string GetDescription() override { return "loadingStart"; }

protected:
    using LoaderStep::LoaderStep;

    void KeepLoadingWindow(Halvoran::UI::IUIService* ui) { loadingWindow_ = ui ? ui->GetWindow<LoadingWindow>() : nullptr; }
    // The window of that key hides when it is registered.
    static void HideIfRegistered(Halvoran::UI::IUIService* ui, const std::string& windowKey) {
        if (!ui) return;
        if (auto window = ui->GetWindow(windowKey)) window->Hide();
    }

private:
    std::shared_ptr<LoadingWindow> loadingWindow_;
};

}  // namespace Game
