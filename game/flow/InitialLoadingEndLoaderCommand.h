#pragma once

#include <memory>
#include <string>

#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// The initial loading's last step: the player has now launched the game once, and saving,
// held since start-up, opens. It runs after the first-launch analytics have read the flag, and
// the save it asks for while saving is still held is the one the unlock performs.
class InitialLoadingEndLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingMap";

    // The services the step works on, from the project's context.
    struct Environment {
        std::shared_ptr<Services::SaveDataService> saveDataService;
        std::shared_ptr<Services::UserSaveDataService> userSaveDataService;
    };

    InitialLoadingEndLoaderCommand(Dalvo::IEventBus* bus, Environment environment)
        : LoaderStep(bus), environment_(std::move(environment)) {}

    // Finishes at once. A missing service is an error in the log; the step still finishes, so
    // the loading is not held by it.
    void PerformStep() override;
    bool IsReady() override { return stepFinished_; }
    float GetProgress() override { return stepFinished_ ? 1.0f : 0.0f; }
    std::string GetDescription() override { return DescriptionKey; }

private:
    Environment environment_;
    bool stepFinished_ = false;
};

}  // namespace Game
