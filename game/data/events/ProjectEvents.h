#pragma once

#include "game/framework/events/EventBus.h"

namespace Game {

// Asks to save all player data; the save gate spaces unforced requests.
class DataSaveAllRequestEvent : public ProjectEvent {
public:
    DataSaveAllRequestEvent() = default;
    explicit DataSaveAllRequestEvent(bool force) : Force(force) {}
    // Save at once instead of waiting for the minimum interval between saves.
    bool Force = false;
};

// The current tutorial step is completed; the match tutorial advances its scenario on it.
class GameTutorialStepFinishedEvent : public ProjectEvent {};

}  // namespace Game
