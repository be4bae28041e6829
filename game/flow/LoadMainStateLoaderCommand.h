#pragma once

#include <memory>

#include "framework/states/IStateService.h"

namespace Game {

// The initial loading's step that brings the application into the main state. It is ready once
// the active state is "main"; until then its progress is that of the state machine's switch.
class LoadMainStateLoaderCommand {
public:
    static constexpr const char* DescriptionKey = "loadingUI";

    // The state machine on the facade (Core::States).
    LoadMainStateLoaderCommand() = default;
    explicit LoadMainStateLoaderCommand(std::shared_ptr<Halvoran::States::IStateService> states);

    // Switches to the main state unless it is active already.
    void PerformStep();
    bool IsReady() const;
    float GetProgress() const;
    const char* GetDescription() const { return DescriptionKey; }

private:
    std::shared_ptr<Halvoran::States::IStateService> States() const;

    std::shared_ptr<Halvoran::States::IStateService> states_;
};

}  // namespace Game
