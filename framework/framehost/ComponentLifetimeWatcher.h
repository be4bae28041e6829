#pragma once

#include "base/Event.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Engine {

// Reports its own enabling, disabling and destruction, so that code that is not a component
// (an effect's routine, for one) can follow the life of the object it works on.
class ComponentLifetimeWatcher : public ::Engine::Behaviour {
public:
    // Named with the Event suffix: Behaviour::Enabled() already answers whether it is enabled.
    Event<>& DestroyedEvent() { return destroyed_; }
    Event<>& EnabledEvent() { return enabled_; }
    Event<>& DisabledEvent() { return disabled_; }

protected:
    void OnEnable() override { enabled_.Invoke(); }
    void OnDisable() override { disabled_.Invoke(); }
    void OnDestroy() override { destroyed_.Invoke(); }

private:
    Event<> destroyed_;
    Event<> enabled_;
    Event<> disabled_;
};

}  // namespace Halvoran::Engine
