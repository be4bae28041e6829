#pragma once

#include <string>
#include <utility>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// A transition step whose work is done inside PerformStep, so the queue finishes it in the same
// pass; only its description differs.
class TransitionImmediateStep : public Dalvo::LoaderStep {
public:
    bool IsReady() override { return true; }
    float GetProgress() override { return 1.0F; }
    std::string GetDescription() override { return description_; }

protected:
    TransitionImmediateStep(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus, std::string description)
        : LoaderStep(bus), diContainer_(diContainer), description_(std::move(description)) {}

    Dalvo::IDIContainer* diContainer_;

private:
    std::string description_;
};

}  // namespace Game
