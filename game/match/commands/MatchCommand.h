#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/AbstractCommand.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/context/MatchContextLookup.h"

namespace Game {

// A command of the match's presentation: it takes its collaborators from the match's context when
// it is made, as the systems that queue it do, and becomes ready when its animation or window
// says it ended.
class MatchCommand : public Dalvo::AbstractCommand, protected MatchContextLookup {
public:
    MatchCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : Dalvo::AbstractCommand(bus), MatchContextLookup(diContainer, diContext) {}

    bool IsReady() override { return isReady_; }

protected:
    void MakeReady() { isReady_ = true; }

private:
    bool isReady_ = false;
};

}  // namespace Game
