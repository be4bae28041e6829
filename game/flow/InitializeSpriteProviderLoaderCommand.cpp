/*
 * Loads the provider's template and places an instance of it in the world; a failed load is
 * logged, and both paths end with the step ready.
 */
#include "game/flow/InitializeSpriteProviderLoaderCommand.h"

#include "framework/logging/Log.h"
#include "platform/engine/Template.h"

namespace Game {

void InitializeSpriteProviderLoaderCommand::PerformStep() {
    const auto loaded = ::Engine::Templates::Load(ProviderTemplatePath);
    if (loaded)
        ::Engine::Templates::Instantiate(*loaded.value);
    else
        Halvoran::Log::ErrorFormat("InitializeSpriteProviderLoaderCommand: the sprite provider can't be loaded: {0}",
                                   loaded.error);
    isReady_ = true;
}

}  // namespace Game
