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

    GameUpdateBallStateReactiveSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                      Dalvo::DIContext diContext = {});
    ~GameUpdateBallStateReactiveSystem() override;

    // Takes the match data, the frame host, the haptics and the modes from the match context
    // (the project's services through its fallback), the mode's record and the layer numbers.
    // Without a frame host the delayed switch happens at once; without haptics nothing vibrates.
    void Initialize() override;

    // Ball-pin collisions on or off at once; a pending delayed switch is dropped.
    void SetPinLayerActive(bool active);
    // The same after delay seconds of game time; a later switch replaces it.
    void SetPinLayerDelayed(double delay, bool active);
    bool IsPinLayerSwitchPending() const { return static_cast<bool>(pendingSwitch_); }

protected:
    void Execute(Events& events) override;

private:
    void CancelPendingSwitch();
    void ApplyPinLayer(bool active) const;

    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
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
