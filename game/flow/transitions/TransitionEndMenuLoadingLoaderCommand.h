#pragma once

#include <memory>
#include <string_view>

#include "framework/facade/ui/IUIService.h"
#include "game/flow/transitions/TransitionImmediateStep.h"

namespace Game {

class GameMainCameraController;

// The last step back to the lobby: the lobby page and its bars come back (the bottom bar only
// once the player has played the matches the tutorial asks for), a skillshot match returns to
// the skillshot page, and the camera rig glides back to its origin. A lobby window that is
// neither registered nor loadable is logged and left out.
class TransitionEndMenuLoadingLoaderCommand final : public TransitionImmediateStep {
public:
    static constexpr const char* SkillshotPageKey = "SkillshotWindow";

    TransitionEndMenuLoadingLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus);

    void PerformStep() override;

private:
    static void Show(Halvoran::UI::IUIService* ui, std::string_view windowKey);

    std::shared_ptr<GameMainCameraController> mainCamera_;
};

}  // namespace Game
