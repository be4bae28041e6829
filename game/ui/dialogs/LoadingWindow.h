#pragma once

#include <string>
#include <utility>

#include "framework/facade/ui/ILoadingWindow.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/dialogs/LoadingWindowView.h"

namespace Game {

// The game's loading screen, shown by the loading systems of the application flow. It stands in
// for the framework's loading window (same key) while states switch.
class LoadingWindow : public BaseModalWindow<LoadingWindowView>, public virtual Halvoran::UI::ILoadingWindow {
public:
    explicit LoadingWindow(GameWindowEnvironment environment) : environment_(std::move(environment)) {}

    // Kept for the state service; the screen draws the loader's reports instead.
    float LoadingProgress() const override { return loadingProgress_; }
    void SetLoadingProgress(float value) override { loadingProgress_ = value; }

    // One progress report of the loader (see LoadingWindowView::UpdateView). Once the backend is
    // ready or knows the player, the version and the player's id are written too.
    void UpdateView(float value, const std::string& localeKey, const std::string& param1, const std::string& param2);

protected:
    void OnWillShow() override;
    void Initialize() override;
    void Deinitialize() override;

private:
    GameWindowEnvironment environment_;
    float loadingProgress_ = 0.0F;
};

}  // namespace Game
