#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Halvoran::UI::Utils {

// Follows a target in a plane: the target's x within its range moves the object sideways, its
// z within its range moves the object up, each by at most its multiplier from where the object
// stood when it was created (downward by at most 0.3 of it).
class RelativeFollower2D : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::Transform> target;
    // The target's x range, min then max.
    glm::vec2 xMinMax{0.0F};
    // Sideways travel at the range's end.
    float xOffsetMult = 0.0F;
    // The target's z range, min then max.
    glm::vec2 zMinMax{0.0F};
    // Vertical travel at the range's end.
    float yOffsetMult = 0.0F;
    // Own world position, taken when created.
    glm::vec3 initialPos{0.0F};

    HALVORAN_FIELDS(RelativeFollower2D) {
        HALVORAN_FIELD(target);
        HALVORAN_FIELD(xMinMax);
        HALVORAN_FIELD(xOffsetMult);
        HALVORAN_FIELD(zMinMax);
        HALVORAN_FIELD(yOffsetMult);
    }

    void SubscribeTarget(::Engine::Ref<::Engine::Transform> followed);
    // Stops following and glides home over a second.
    void UnsubscribeTarget();

    // Seconds of the glide home.
    static constexpr float ReturnTime = 1.0F;

protected:
    void Awake() override;
    void Update() override;

private:
    ::Engine::Tweening::Tween returnTween_;
};

// The followers of a scene, as one serializable record.
struct RelativeFollowers {
    std::vector<::Engine::Ref<RelativeFollower2D>> followers2D;

    HALVORAN_FIELDS(RelativeFollowers) { HALVORAN_FIELD(followers2D); }
};

}  // namespace Halvoran::UI::Utils
