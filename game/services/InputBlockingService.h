#pragma once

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

    // Remembers the current dispatcher, when there is one, and disables the remembered one.
    void BlockInput();
    // Enables the remembered dispatcher again, which makes it the current one; nothing without
    // an earlier block.
    void UnblockInput();

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    bool isInputBlocked_ = false;
    // The dispatcher that was disabled; it tests false once destroyed.
    ::Engine::Ref<::Engine::EventSystem> cachedEventSystem_;
};

}  // namespace Game
