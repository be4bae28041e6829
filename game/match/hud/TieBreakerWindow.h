#pragma once

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/match/hud/TieBreakerWindowView.h"
#include "game/ui/BaseModalWindow.h"

namespace Game {

// Announces a tie-break round when a match ends level, counts down on its slider and hides by
// itself: after firstVisibilityTime the first time a player meets one, nextVisibilityTime later.
// The match waits for its will-hide event before it plays the round.
class TieBreakerWindow : public BaseModalWindow<TieBreakerWindowView> {
public:
    static constexpr const char* counterTextDots = "...";
    static constexpr const char* FadeName = "Fade";

    // Template fields.
    float firstVisibilityTime = 5.0F;
    float nextVisibilityTime = 3.0F;

    float timer = 0.0F;
    bool isTimerEnabled = false;
    bool firstPopup = false;

    HALVORAN_FIELDS(TieBreakerWindow) {
        HALVORAN_FIELD(firstVisibilityTime);
        HALVORAN_FIELD(nextVisibilityTime);
    }

    using BaseModalWindow::Show;

    void Show(bool showFirstTime);
    // The info button shows or hides the explanation; the countdown goes on.
    void OnInfoClicked();
    // A tap on the dimmed background does nothing: the notice goes when its time is up.
    void OnFadeClicked() {}
    // The seconds the notice stays, by its variant.
    float VisibilityTime() const { return firstPopup ? firstVisibilityTime : nextVisibilityTime; }

protected:
    void Initialize() override;
    void Deinitialize() override;
    void OnWillShow() override;
    void OnWillHide() override;
    void Update() override;

private:
    Halvoran::ScopedSubscription infoClick_;
    Halvoran::ScopedSubscription fadeClick_;
};

}  // namespace Game
