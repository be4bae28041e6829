#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// A match system that only initializes: it works on the match's context when the cascade
// initializes, and keeps the bus for what it raises.
class MatchInitializeSystem : public Dalvo::IInitializeSystem, protected MatchContextLookup {
public:
    MatchInitializeSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : MatchContextLookup(diContainer, diContext), eventBus_(eventBus) {}

protected:
    Dalvo::IEventBus* Bus() const { return eventBus_; }

    // Into the match's context, under exactly T.
    template <typename T>
    void RegisterInMatch(const std::shared_ptr<T>& record) const {
        if (Container()) Container()->Register(record, Context());
    }

private:
    Dalvo::IEventBus* eventBus_;
};

}  // namespace Game
