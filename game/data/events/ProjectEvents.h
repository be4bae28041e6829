#pragma once

#include <string>
#include <vector>

#include "game/framework/bus/EventData.h"

namespace Game {

// The events of the project cascade. They live this low because the match, its windows and the
// game's data services fire them as well as the flow above.

// A game state has been entered; the initial loading starts on the one from the initial state.
class StateLoadedEvent : public Dalvo::EventData {
public:
    StateLoadedEvent() = default;
    explicit StateLoadedEvent(std::string identifier) : Identifier(std::move(identifier)) {}
    // The entered state's identifier.
    std::string Identifier;
};

// Asks to save all player data; the save gate spaces unforced requests.
class DataSaveAllRequestEvent : public Dalvo::EventData {
public:
    DataSaveAllRequestEvent() = default;
    explicit DataSaveAllRequestEvent(bool force) : Force(force) {}
    // Save at once instead of waiting for the minimum interval between saves.
    bool Force = false;
};

// The match has ended or is being left; the way back to the menu starts on it.
class EndGameRequestEvent : public Dalvo::EventData {};

// The menu is ready after a loading; the menu's arrival steps are queued on it.
class MenuLoadedEvent : public Dalvo::EventData {
public:
    // Whether this arrival ends the initial loading rather than a match.
    bool IsInitialLoading = false;
};

// The popup queue has shown everything it had for this arrival in the menu.
class MenuShowingPopupsEndedEvent : public Dalvo::EventData {};

// The lobby asks for another arena scene behind the menu.
class ProjectSceneChangeEvent : public Dalvo::EventData {
public:
    // Empty: none.
    std::string sceneName;
};

// The display balls to spawn: all, the player's only and the opponent's only.
class PropsBallsSpawnEvent : public Dalvo::EventData {
public:
    std::vector<std::string> ballsNames;
    std::vector<std::string> onlyPlayerBallsNames;
    std::vector<std::string> onlyOpponentBallsNames;
};

// The current tutorial step is completed; the match tutorial advances its scenario on it.
class GameTutorialStepFinishedEvent : public Dalvo::EventData {};

// The player skipped the menu tutorial's forced click. The menu tutorial's records carry no
// step-by-step lobby tutorial yet, so nothing handles it.
class MenuTutorialForceSkipEvent : public Dalvo::EventData {};

// A lobby control marked as a menu tutorial focus point was enabled or disabled: a highlight on
// it would have to be placed again.
class MenuTutorialRefreshFocusPointEvent : public Dalvo::EventData {};

// A lobby control marked as a menu tutorial focus point was pressed.
class TutorialFocusPointPressedEvent : public Dalvo::EventData {
public:
    TutorialFocusPointPressedEvent() = default;
    explicit TutorialFocusPointPressedEvent(std::string pointKey) : PointKey(std::move(pointKey)) {}
    std::string PointKey;
};

}  // namespace Game
