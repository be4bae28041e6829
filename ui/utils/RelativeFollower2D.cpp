#include "ui/utils/RelativeFollower2D.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"

namespace Halvoran::UI::Utils {

namespace {

// Where the value lies in the range, clamped; a range whose ends are equal has no place to
// tell, and leaves the axis where it started.
float RangeFraction(float value, const glm::vec2& range, float lowest, float highest) {
    const float span = range.y - range.x;
    if (span == 0.0F) return 0.0F;
    return std::clamp((value - range.x) / span, lowest, highest);
}

}  // namespace

void RelativeFollower2D::Awake() { initialPos = GetTransform().Position(); }

void RelativeFollower2D::SubscribeTarget(::Engine::Ref<::Engine::Transform> followed) {
    // A glide home still under way would pull against the following.
    returnTween_.Kill();
    target = std::move(followed);
}

void RelativeFollower2D::UnsubscribeTarget() {
    target = {};
    returnTween_.Kill();
    returnTween_ =
        ::Engine::Tweening::Move(::Engine::Ref<::Engine::Transform>::From(&GetTransform()), initialPos, ReturnTime);
}

void RelativeFollower2D::Update() {
    if (!target) return;
    const glm::vec3 followed = target->Position();
    const float rx = RangeFraction(followed.x, xMinMax, -1.0F, 1.0F);
    const float rz = RangeFraction(followed.z, zMinMax, -0.3F, 1.0F);
    GetTransform().SetPosition({initialPos.x + rx * xOffsetMult, initialPos.y + rz * yOffsetMult, initialPos.z});
}

}  // namespace Halvoran::UI::Utils
