#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/transitions/TransitionRecipeSlots.h"
#include "game/framework/bus/EventCollector.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// Answers a start request with the recipe into a match, closing the command queue in the
// request's own pass. Of several requests gathered in one pass the last is served: the others
// are taken out of the event collector, where the steps read the request back from.
class TransitionStartGameHandlerSystem final : public Dalvo::ReactiveSystem<StartGameRequestEvent>,
                                               public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<StartGameRequestEvent>::Execute;

    TransitionStartGameHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                     TransitionRecipeSlots slots = {});

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void ApplyUserData(const StartGameRequestEvent& entity);
    void TriggerStartGameTransition();

    Dalvo::IDIContainer* diContainer_;
    TransitionRecipeSlots slots_;
    std::shared_ptr<Dalvo::LoaderQueue> loaderQueue_;
    std::shared_ptr<Dalvo::CommandQueue> queueDictionary_;
    std::shared_ptr<ProjectSessionData> projectSessionData_;
    std::shared_ptr<Dalvo::EventCollector> eventCollector_;
    std::shared_ptr<Services::UserSaveDataService> userSaveDataService_;
};

}  // namespace Game
