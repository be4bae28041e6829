#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Events {

// Base of the components that carry an event action's argument: the editor places one on a
// scene object and names it in the action; the command method receives it as it is.
class EventParameterComponent : public ::Engine::Behaviour {
public:
    // The object that hosts the event using this parameter.
    ::Engine::Ref<::Engine::GameObject> eventHost;

    HALVORAN_FIELDS(EventParameterComponent) { HALVORAN_FIELD(eventHost); }

protected:
    EventParameterComponent() = default;
};

}  // namespace Halvoran::Events
