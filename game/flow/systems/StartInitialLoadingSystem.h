#pragma once

#include <memory>

#include "framework/facade/data/IDataService.h"
#include "framework/states/IStateService.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class DevToDevAnalyticsService;

// Builds the initial loading and starts it on the loader queue when the first application state
// has been announced. Once per project cascade: later announcements (the main state's among
// them) build nothing.
class StartInitialLoadingSystem final : public Dalvo::ReactiveSystem<StateLoadedEvent>,
                                        public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<StateLoadedEvent>::Execute;

    StartInitialLoadingSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // Takes the loader queue, the session data and the services the steps work on from the
    // global context.
    void Initialize() override;

protected:
    // The events' content is not read: whichever state came first starts the loading.
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Dalvo::LoaderQueue> loaderQueue_;
    std::shared_ptr<ProjectSessionData> sessionData_;
    std::shared_ptr<Halvoran::Data::IDataService> dataService_;
    std::shared_ptr<Halvoran::States::IStateService> states_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
    std::shared_ptr<Services::UserSaveDataService> userSaveDataService_;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<DevToDevAnalyticsService> devToDev_;
};

}  // namespace Game
