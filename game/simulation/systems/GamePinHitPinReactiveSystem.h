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

    // Partners; an empty member means the facade's.
    struct Environment {
        // Empty: Core::Audio() at each pass.
        std::shared_ptr<Halvoran::Audio::IAudioService> audio;
        // Empty: Core::GetService<HapticsControllerService>(); without one nothing vibrates.
        std::shared_ptr<HapticsControllerService> hapticsService;
    };

    GamePinHitPinReactiveSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                Dalvo::DIContext diContext = {}, Environment environment = {});

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    Environment environment_;
    std::shared_ptr<HapticsControllerService> hapticsService;
};

}  // namespace Game
