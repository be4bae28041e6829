#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran::UI::Utils {

// Spins its object about one of the object's own axes at a constant rate.
class RotatingComponent : public ::Engine::Behaviour {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Degrees per second.
    float speed = 90.0F;
    Axis axis = Axis::Z;
    // Game time, which slows and pauses with the time scale; otherwise real time.
    bool isScaledTime = true;
    ::Engine::Ref<::Engine::Transform> trans;

    HALVORAN_FIELDS(RotatingComponent) {
        HALVORAN_FIELD(speed);
        HALVORAN_FIELD(axis);
        HALVORAN_FIELD(isScaledTime);
        HALVORAN_FIELD(trans);
    }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Halvoran::UI::Utils
