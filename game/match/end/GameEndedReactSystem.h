#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Halvoran::GameBackend {
class ISkillshotService;
}

namespace Halvoran::UI {
class IUIService;
}

namespace Services {
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
class CharacterControllerBase;
class GameplayStateData;

// The match is over: it stays in its summary state with the HUD gone. A match of two sides shows
// both bowlers, their closing shot when the player wants it, then the result report and window;
// a skillshot run reports its points to the skillshot module and goes back to the menu on the
// answer, whatever it says.
class GameEndedReactSystem final : public MatchReactiveSystem<GameEndedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    static constexpr const char* ErrorTitleKey = "error";
    static constexpr const char* OkButtonKey = "okText";
    static constexpr const char* NoSkillshotServiceMessage =
        "GameEndedReactSystem: there is no skillshot module; the run's points are not reported.";

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void StandardEnd();
    void SkillshotEnd();
    void OnSkillshotReported(bool success, int points, const std::string& mode, bool premium,
                             const std::string& failureText);

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<CharacterControllerBase> characters_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshot_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    // The skillshot module's answer may come after the match is gone; it then changes nothing.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
