#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/commands/MatchCommand.h"

namespace Halvoran::Audio {
class IAudioService;
}

namespace Halvoran::UI {
class IUIService;
}

namespace Game {

class GameplayStateData;
struct GameplayRoundRulesConfigData;

// The last command of a match: asks for the result report (GameEndResultEvent, handled in the
// next pass, when the window is already up), opens the result window on the match's context and
// plays the result's sounds. It is ready as soon as it has done so.
class GameReportResultCommand final : public MatchCommand {
public:
    static constexpr const char* WinSound = "you_win";
    static constexpr const char* MatchWinSound = "match_win";
    static constexpr const char* LoseSound = "you_loose";
    static constexpr const char* MatchLoseSound = "match_lose";
    static constexpr const char* DrawSound = "match_draw";

    GameReportResultCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    void PlaySummarySounds();

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio_;
};

}  // namespace Game
