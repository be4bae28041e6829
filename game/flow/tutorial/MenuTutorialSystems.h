#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The menu tutorial on the project bus for the life of the application: the focus points'
// registry and the run's menu tutorial record, then the first lobby arrival passing the menu
// tutorial.
class MenuTutorialSystems : public Dalvo::SystemsCascadeData {
public:
    MenuTutorialSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer);
};

}  // namespace Game
