#pragma once

#include <memory>

#include "game/ui/BaseModalWindow.h"
#include "game/ui/dialogs/WaitingWindowView.h"

namespace Game {

// The modal spinner shown while the game waits for the backend or a load: it takes all input
// from the moment it is shown and becomes visible only after the caller's delay.
class WaitingWindow : public BaseModalWindow<WaitingWindowView> {
public:
    // Seconds the images take to fade in once the delay has passed.
    static constexpr float FadeDuration = 0.2F;
    // Degrees the spinner turns each frame (a fixed step per frame, not per second).
    static constexpr float SpinnerStepPerFrame = -2.0F;

    using BaseModalWindow::Show;
    // Shows the window at once and fades the spinner in after delay seconds.
    void Show(float delay);

    // Counted holds, for waits that overlap (loads running side by side): a hold shows the
    // window as Show(delay) does unless it is already up, and the window hides when the last
    // hold is released. A release without a hold does nothing.
    void Hold(float delay);
    void Release();
    int Holders() const { return holders_; }

protected:
    void OnWillShow() override;
    void OnHidden() override;
    void Update() override;

private:
    int holders_ = 0;
    // The real time the spinner of the last Show starts to fade in.
    float spinnerDueAt_ = 0.0F;
};

}  // namespace Game
