#pragma once

#include <memory>
#include <string>

#include "game/framework/loader/LoaderStep.h"

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class DevToDevAnalyticsService;

// The initial loading's step that sends a new player into the first tutorial match ("Pitcher")
// instead of the lobby: the match is asked for here and loads once the initial loading is done.
class InitializeTutorialLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingGameSave";

    // What the step asks, from the project's context.
    struct Environment {
        // None: no tutorial is started, with an error line.
        std::shared_ptr<Services::TutorialProgressionService> tutorialProgression;
        // None: the running step is not reported.
        std::shared_ptr<DevToDevAnalyticsService> devToDev;
    };

    InitializeTutorialLoaderCommand(Dalvo::IEventBus* bus, Environment environment)
        : LoaderStep(bus), environment_(std::move(environment)) {}

    // Starts the tutorial match when "Pitcher" is the next scenario to play and it is there to
    // be played.
    void PerformStep() override;
    bool IsReady() override { return true; }
    float GetProgress() override { return 1.0f; }
    std::string GetDescription() override { return DescriptionKey; }

private:
    Environment environment_;
};

}  // namespace Game
