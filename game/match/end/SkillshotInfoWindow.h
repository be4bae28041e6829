#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "game/data/match/PlayerType.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/end/SkillshotInfoWindowView.h"
#include "game/ui/BaseModalWindow.h"

namespace Halvoran::GameBackend {
class ISkillshotService;
}

namespace Game {

// Shown once, between the arena intro and the first throw of the player's first skillshot run:
// the points of a pin in a free and in a premium run. Continuing (the button or the back key)
// marks the information seen and gives the lane to the side that throws first; the run waits
// until then.
class SkillshotInfoWindow : public BaseModalWindow<SkillshotInfoWindowView>, public Halvoran::UI::IBackRequestHandler {
public:
    static constexpr const char* ContinueButtonName = "ContinueButton";

    using BaseModalWindow::Show;

    // Fills the points from the skillshot module's configuration and shows the window; the
    // first possession is queued on the bus, with the match's container and context.
    void Show(std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshotService, Dalvo::IEventBus* eventBus,
              Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext, PlayerType whoThrowsFirst);
    // Once per show.
    void OnContinuePressed();
    void ProcessBackRequest() override { OnContinuePressed(); }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshotService_;
    Dalvo::IEventBus* eventBus_ = nullptr;
    Dalvo::IDIContainer* diContainer_ = nullptr;
    Dalvo::DIContext diContext_;
    PlayerType whoThrowsFirst_ = PlayerType::Player;
    bool waitingForContinue_ = false;
    Halvoran::ScopedSubscription continueClick_;
};

}  // namespace Game
