/*
 * Plays the shared scale feedback on a transform and ignores an empty reference. No tween handle
 * is stored: running tweens are found by their target, so a scale tween started elsewhere on the
 * same transform ends too.
 */
#include "ui/widgets/buttons/ButtonAnimation.h"

#include "platform/tween/Tween.h"

namespace Halvoran::UI::Buttons {

namespace Tweening = ::Engine::Tweening;

void ButtonAnimation::Kill(const ::Engine::Ref<::Engine::Transform>& target) {
    if (target) Tweening::KillByTarget(*target);
}

void ButtonAnimation::Press(const ::Engine::Ref<::Engine::Transform>& target, const glm::vec3& pressScale) {
    if (!target) return;
    Kill(target);
    Tweening::Scale(target, pressScale, Duration).SetEase(Tweening::Ease::OutCubic).SetIgnoreTimeScale();
}

void ButtonAnimation::Release(const ::Engine::Ref<::Engine::Transform>& target) {
    if (!target) return;
    Kill(target);
    // OutBack runs past full size before it settles at 1.
    Tweening::Scale(target, glm::vec3(1.0F), Duration)
        .SetEase(Tweening::Ease::OutBack, ReleaseOvershoot)
        .SetIgnoreTimeScale();
}

void ButtonAnimation::Reset(const ::Engine::Ref<::Engine::Transform>& target) {
    if (!target) return;
    Kill(target);
    // A killed tween can stop part-way, say at 0.97, so full size is set directly.
    target->SetLocalScale(glm::vec3(1.0F));
}

}  // namespace Halvoran::UI::Buttons
