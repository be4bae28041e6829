#pragma once

#include <memory>
#include <string>

#include "framework/states/IStateService.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// The initial loading's step that brings the application into the main state. It is ready once
// the active state is "main"; until then its progress is that of the state machine's switch.
class LoadMainStateLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingUI";

    // The state machine from the project's context; without one the step never becomes ready
    // and says so.
    LoadMainStateLoaderCommand(Dalvo::IEventBus* bus, std::shared_ptr<Halvoran::States::IStateService> states);

    // Switches to the main state unless it is active already.
    void PerformStep() override;
    bool IsReady() override;
    float GetProgress() override;
    std::string GetDescription() override { return DescriptionKey; }

private:
    std::shared_ptr<Halvoran::States::IStateService> states_;
};

}  // namespace Game
