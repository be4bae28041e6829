#pragma once

#include <vector>

#include "framework/services/CoreService.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Ref.h"

namespace Game {

// Blocks every touch on the UI for the length of an animation (popups, reward animations) by
// switching the UI's input dispatcher off, and switches it back on afterwards. Blocks do not
// nest: one UnblockInput ends any number of BlockInput calls.
class InputBlockingService : public Halvoran::CoreService {
public:
    bool IsInputBlocked() const { return isInputBlocked_; }

    // Disables the current dispatcher and, as each one handed the input to the one enabled before
    // it, every other running one, remembering them all.
    void BlockInput();
    // Enables the remembered dispatchers again, the first disabled last, so that it is the current
    // one again; nothing without an earlier block.
    void UnblockInput();

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    bool isInputBlocked_ = false;
    // The dispatchers disabled, in that order, each once; one tests false once destroyed.
    std::vector<::Engine::Ref<::Engine::EventSystem>> cachedEventSystems_;
};

}  // namespace Game
