#pragma once

#include <memory>

#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"

namespace Game {

// The initial loading's last step: the player has now launched the game once, and saving,
// held since start-up, opens. It runs after the first-launch analytics have read the flag, and
// the save it asks for while saving is still held is the one the unlock performs.
class InitialLoadingEndLoaderCommand {
public:
    static constexpr const char* DescriptionKey = "loadingMap";

    // The game's services from the facade (Core::GetService), fetched when the step performs.
    InitialLoadingEndLoaderCommand() = default;
    // The given services (each may be empty: then the facade's).
    InitialLoadingEndLoaderCommand(std::shared_ptr<Services::SaveDataService> saveDataService,
                                   std::shared_ptr<Services::UserSaveDataService> userSaveDataService)
        : explicitSaveDataService_(std::move(saveDataService)),
          explicitUserSaveDataService_(std::move(userSaveDataService)) {}

    // Finishes at once. A missing service is an error in the log; the step still finishes, so
    // the loading is not held by it.
    void PerformStep();
    bool IsReady() const { return stepFinished_; }
    float GetProgress() const { return stepFinished_ ? 1.0f : 0.0f; }
    const char* GetDescription() const { return DescriptionKey; }

private:
    std::shared_ptr<Services::SaveDataService> explicitSaveDataService_;
    std::shared_ptr<Services::UserSaveDataService> explicitUserSaveDataService_;
    bool stepFinished_ = false;
};

}  // namespace Game
