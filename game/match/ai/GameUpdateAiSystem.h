#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Event.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/context/MatchContextLookup.h"

namespace Game {

class AiGameplayConfig;
class AiStateData;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class IAiDraws;
class IInternetConnectionSource;
struct GameplayRoundRulesConfigData;

// The opponent's clock: in the opponent's turn of a match the computer plays, it advances the
// time since the last action and raises at most one action a frame, each once its drawn wait has
// passed: pick up, put back, move sideways, aim, throw. Frozen while the device is offline.
class GameUpdateAiSystem final : public Dalvo::IExecuteSystem,
                                 public Dalvo::IInitializeSystem,
                                 protected MatchContextLookup {
public:
    GameUpdateAiSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;
    void Execute() override;

    // The turn's waits, from the tie-break arrays in a tie-break round.
    void RandomizeStateData();

    // How many leading windows of a wait array a turn uses: at least `fewest`, fewer than the
    // array's length; the one window of a one-window array, none of an empty one (the draw
    // adds the one pick-up without a wait then).
    static int DrawWaitCount(int fewest, const std::vector<glm::vec2>& windows, IAiDraws& draws);

private:
    bool OpponentActs() const;

    Dalvo::IEventBus* bus_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<AiStateData> aiState_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<AiGameplayConfig> aiConfig_;
    std::shared_ptr<IInternetConnectionSource> connection_;
    std::shared_ptr<IAiDraws> draws_;
    // A turn that ends without the opponent's throw (its time ran out) must not hand its state
    // to the next turn.
    Halvoran::ScopedSubscription turnEnded_;
};

}  // namespace Game
