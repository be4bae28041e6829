#pragma once

#include <string>

#include "game/framework/loader/LoaderStep.h"

namespace Game {

// The initial loading's step that puts the sprite catalogue's provider object into the world,
// where the screens loaded after it find it. It is ready at once.
class InitializeSpriteProviderLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingMap";
    static constexpr const char* ProviderTemplatePath = "SpritesProvider/SpritesProvider";

    explicit InitializeSpriteProviderLoaderCommand(Dalvo::IEventBus* bus) : LoaderStep(bus) {}

    // A template that cannot be loaded is an error in the log; the step is ready all the same,
    // so that the loading is not held by it (the screens then show no pictures).
    void PerformStep() override;
    bool IsReady() override { return isReady_; }
    float GetProgress() override { return isReady_ ? 1.0f : 0.0f; }
    std::string GetDescription() override { return DescriptionKey; }

private:
    bool isReady_ = false;
};

}  // namespace Game
