/*
 * Answers a whole batch of pin hits at once, through two services fetched in Initialize, each of
 * which may be missing.
 */
#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"

#include <utility>

#include "game/services/HapticsControllerService.h"

namespace Game {

GamePinHitPinReactiveSystem::GamePinHitPinReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container,
                                                         Dalvo::DIContext context)
    : ReactiveSystem(bus), diContainer(container), diContext(context) {}

void GamePinHitPinReactiveSystem::Initialize() {
    if (!diContainer) return;
    audio = diContainer->GetReference<Halvoran::Audio::IAudioService>(diContext);
    hapticsService = diContainer->GetReference<HapticsControllerService>(diContext);
}

void GamePinHitPinReactiveSystem::Execute(Events& events) {
    // Marked before anything else, so the hits are used up even when neither service was found.
    // Ten hits in one pass still give one sound and one pulse.
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (audio) {
        Halvoran::Audio::SoundPlayOptions options;
        options.startTime = StrikesSoundStartTime;
        audio->Play(StrikesSoundKey, std::move(options));
    }
    if (hapticsService) hapticsService->PlayHapticPreset(HapticsControllerService::HapticPreset::Failure);
}

}  // namespace Game
