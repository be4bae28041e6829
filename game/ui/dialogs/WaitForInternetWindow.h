#pragma once

#include <utility>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/dialogs/WaitForInternetWindowView.h"

namespace Game {

// Covers the screen while the connection is lost, its icon blinking until it hides.
class WaitForInternetWindow : public BaseModalWindow<WaitForInternetWindowView> {
public:
    // The matchmaking screen, known by its key (keys equal class names) until its class exists.
    static constexpr const char* OpponentDrawWindowKey = "OpponentDrawWindow";
    // One fade of the icon, in or out.
    static constexpr float BlinkDuration = 0.5F;

    explicit WaitForInternetWindow(GameWindowEnvironment environment) : environment_(std::move(environment)) {}

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> iconImage;

    // Shows the window unless it is showing or visible already, or the window in front (the
    // focused one, else the history's top) is the loading screen, the matchmaking screen, a
    // message dialog or the activity window, which must not be covered.
    void TryShow();
    // Stops the blink and forgets it.
    void ResetEffect();
    // The running blink; none while the window is hidden.
    const ::Engine::Tweening::Sequence& BlinkSequence() const { return blinkSequence_; }

    HALVORAN_FIELDS(WaitForInternetWindow) { HALVORAN_FIELD(iconImage); }

protected:
    void OnWillShow() override;
    void OnHidden() override;
    void Deinitialize() override;

private:
    GameWindowEnvironment environment_;
    ::Engine::Tweening::Sequence blinkSequence_;
};

}  // namespace Game
