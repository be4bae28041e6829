#pragma once

#include <memory>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

class HapticsControllerService;

// The clatter of pins striking each other: one sound and one haptic pulse per pass that heard
// any pin-on-pin hit.
class GamePinHitPinReactiveSystem final : public Dalvo::ReactiveSystem<GamePinHitPinEvent>,
                                           public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<GamePinHitPinEvent>::Execute;

    static constexpr const char* StrikesSoundKey = "strikes";
    // The clip's first hundredths are silence.
    static constexpr float StrikesSoundStartTime = 0.03F;

    GamePinHitPinReactiveSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                Dalvo::DIContext diContext = {});

    // Takes the audio and the haptics from the match context (the project's services through its
    // fallback); without either, that part stays silent.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    std::shared_ptr<HapticsControllerService> hapticsService;
};

}  // namespace Game
