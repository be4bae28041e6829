#pragma once

#include <string>

#include "base/Event.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/dialogs/ShortInfoWindowView.h"

namespace Game {

// A short notice that hides itself after the view's visibilityTime of scaled time, or at once
// when its backdrop (the template's object named FadeName, with a button) is tapped.
class ShortInfoWindow : public BaseModalWindow<ShortInfoWindowView> {
public:
    static constexpr const char* FadeName = "Fade";

    using BaseModalWindow::Show;

    // Shows the already translated text and starts the timer.
    void Show(const std::string& text);
    // A tap on the backdrop.
    void OnFadeClicked();

protected:
    void Initialize() override;
    void Deinitialize() override;
    void OnWillHide() override;
    void Update() override;

private:
    float timer = 0.0F;
    bool isTimerEnabled = false;
    Halvoran::ScopedSubscription fadeClick_;
};

}  // namespace Game
