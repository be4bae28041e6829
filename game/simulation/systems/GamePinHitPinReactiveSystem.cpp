#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"

#include <utility>

#include "framework/Core.h"
#include "game/services/HapticsControllerService.h"

namespace Game {

GamePinHitPinReactiveSystem::GamePinHitPinReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container,
                                                         Dalvo::DIContext context, Environment environment)
    : ReactiveSystem(bus), diContainer(container), diContext(context), environment_(std::move(environment)) {}

void GamePinHitPinReactiveSystem::Initialize() {
    hapticsService = environment_.hapticsService ? environment_.hapticsService : Core::GetService<HapticsControllerService>();
}

void GamePinHitPinReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (const auto audio = environment_.audio ? environment_.audio : Core::Audio()) {
        Halvoran::Audio::SoundPlayOptions options;
        options.startTime = StrikesSoundStartTime;
        audio->Play(StrikesSoundKey, std::move(options));
    }
    if (hapticsService) hapticsService->PlayHapticPreset(HapticsControllerService::HapticPreset::Failure);
}

}  // namespace Game
