#pragma once

#include "framework/services/CoreService.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Input {

// The input service (Core::Input).
class IInputService : public virtual ICoreService {
public:
    // The UI event dispatcher the service created, or none.
    virtual ::Engine::Ref<::Engine::EventSystem> EventSystem() const = 0;
};

}  // namespace Halvoran::Input
