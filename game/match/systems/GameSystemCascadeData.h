#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The match's systems in five groups, each built with the project bus, the project container and
// the match's context: the match's initialization; the reactions that run first in a pass (time
// stops and slow motion, the match's start and intro, the result report); the match loop
// (possessions, rounds, turns, the throw, scoring, the rules, the match's end, the opponent, the
// simulation's reactions); the reactions that run last (emotes and messages); and the tear-down
// of the match's context and windows.
class GameSystemCascadeData : public Dalvo::SystemsCascadeData {
public:
    GameSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

// The records of the match, its camera and controllers, made ready before anything runs.
class GameInitializationSystems : public Dalvo::SystemsCascadeData {
public:
    GameInitializationSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

class GameStateLoopBeginSystems : public Dalvo::SystemsCascadeData {
public:
    GameStateLoopBeginSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

class GameStandardLoopSystems : public Dalvo::SystemsCascadeData {
public:
    GameStandardLoopSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

class GameStateLoopEndSystems : public Dalvo::SystemsCascadeData {
public:
    GameStateLoopEndSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

// Last among the tear-down systems, after the loop's own pending work has been cancelled.
class GameDeinitializationSystems : public Dalvo::SystemsCascadeData {
public:
    GameDeinitializationSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

}  // namespace Game
