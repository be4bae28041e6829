#pragma once

#include <memory>
#include <string>

#include "framework/facade/data/IDataService.h"
#include "framework/states/IStateService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// Holds the initial loading until the player's data is there and the state machine has
// finished entering the initial state. The steps after it need the game's properties (the
// first-launch flag among them), which exist only once the cloud container has loaded, and the
// state machine takes no new switch while it is still entering a state.
class WaitForPlayerDataLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingGameSave";

    // What the step watches, from the project's context.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        std::shared_ptr<Halvoran::States::IStateService> states;
        std::shared_ptr<Services::UserSaveDataService> userSaveDataService;
    };

    WaitForPlayerDataLoaderCommand(Dalvo::IEventBus* bus, Environment environment);

    // Says in the log when the wait can never end (no data service, or no cloud container).
    void PerformStep() override;
    bool IsReady() override;
    float GetProgress() override { return IsReady() ? 1.0f : 0.0f; }
    std::string GetDescription() override { return DescriptionKey; }

private:
    Environment environment_;
};

}  // namespace Game
