#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The UI event dispatcher: the one running instance routes pointer, touch and keyboard input
// to the canvas through the input module on its object. The last one enabled is the current
// one; when it stops running, the one enabled before it takes over.
class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    ~EventSystem() override;

    // The running dispatcher, or none.
    static Ref<EventSystem> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The standard input module: reads pointer, touch and keyboard input for the event system on
// the same object.
class StandaloneInputModule : public Behaviour {
public:
    StandaloneInputModule() = default;

    // The dispatcher on this object, or none.
    Ref<EventSystem> GetEventSystem() const;
};

}  // namespace Engine
