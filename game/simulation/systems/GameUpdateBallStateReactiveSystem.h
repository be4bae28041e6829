#pragma once

#include <memory>

#include "framework/framehost/IFrameHostService.h"
#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/simulation/PhysicsLayers.h"

namespace Game {

class GameModesConfigProviderService;
class GameplayStateData;
class HapticsControllerService;
struct GameMode;

// Stores the state the ball reports in the match data, cuts the wait for the turn's end when the
// ball is in the gutter or past the finish line, and switches collisions between the ball and
// the pin layers so that a gutter ball that has touched no pin cannot knock pins down.
class GameUpdateBallStateReactiveSystem final : public Dalvo::ReactiveSystem<GameUpdateBallStateEvent>,
                                                 public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<GameUpdateBallStateEvent>::Execute;

    // How long a gutter ball that has touched no pin keeps meeting the pins, in game seconds.
    static constexpr double GutterPinLayerDelay = 0.1;

    // Partners; an empty member means the facade's.
    struct Environment {
        // Empty: Core::FrameHost(); without one the delayed switch happens at once.
        std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
        // Empty: Core::GetService<HapticsControllerService>(); without one nothing vibrates.
        std::shared_ptr<HapticsControllerService> hapticsService;
        // Empty: Core::GetService<GameModesConfigProviderService>().
        std::shared_ptr<GameModesConfigProviderService> gameModes;
    };

    GameUpdateBallStateReactiveSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                      Dalvo::DIContext diContext = {}, Environment environment = {});
    ~GameUpdateBallStateReactiveSystem() override;

    // Takes the match data from the match context, the mode's record and the layer numbers.
    void Initialize() override;

    // Ball-pin collisions on or off at once; a pending delayed switch is dropped.
    void SetPinLayerActive(bool active);
    // The same after delay seconds of game time; a later switch replaces it.
    void SetPinLayerDelayed(double delay, bool active);
    bool IsPinLayerSwitchPending() const { return static_cast<bool>(pendingSwitch_); }

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<Halvoran::Engine::IFrameHostService> FrameHost() const;
    void CancelPendingSwitch();
    void ApplyPinLayer(bool active) const;

    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    Environment environment_;
    std::shared_ptr<GameplayStateData> stateData;
    const GameMode* gameMode = nullptr;
    std::shared_ptr<HapticsControllerService> hapticsService;
    int pinLayer = PhysicsLayers::Pin;
    int ballLayer = PhysicsLayers::Ball;
    Halvoran::Engine::InvokeAfterKey pendingSwitch_;
    // The frame host the pending switch was scheduled on.
    std::weak_ptr<Halvoran::Engine::IFrameHostService> pendingHost_;
};

}  // namespace Game
