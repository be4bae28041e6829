/*
 * Animates one pooled icon: Play places and shows it at once, then returns a sequence that spreads
 * it, lets it wait, flies it to the end point and fades it. The callback from Finish closes that
 * sequence by hiding the icon and giving it back to the pool, after which it may be used for
 * another run.
 */
#include "ui/widgets/flyin/CurrencyObject.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Halvoran::UI::Widgets {

using ::Engine::Tweening::Ease;

::Engine::Ref<::Engine::Transform> CurrencyObject::OwnTransform() {
    return ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
}

// A draw of (0.3, 0.4) with z 0 has length 0.5 and becomes (0.6, 0.8). A draw too close to zero
// gives a zero direction, so the icon stays at the start instead of being divided by almost
// nothing.
glm::vec3 CurrencyObject::DrawDirection() {
    glm::vec3 direction(::Engine::Random::Range(-1.0F, 1.0F), ::Engine::Random::Range(-1.0F, 1.0F), randomDirection.z);
    const float length = glm::length(direction);
    direction = length > 0.00001F ? direction / length : glm::vec3(0.0F);
    randomDirection = direction;
    return direction;
}

std::function<void()> CurrencyObject::Finish(const std::shared_ptr<CurrencyObjectPool>& objectPool) {
    // Held weakly, so a pending sequence does not keep the pool alive.
    std::weak_ptr<CurrencyObjectPool> pool = objectPool;
    auto self = ::Engine::Ref<CurrencyObject>::From(this);
    return [self, pool] {
        if (!self) return;
        self->sequence_ = {};
        // Hidden before the release, as the pool may hand the icon out again from then on.
        self->GetGameObject().SetActive(false);
        if (auto owner = pool.lock()) owner->Release(self);
    };
}

::Engine::Tweening::Sequence CurrencyObject::Play(const glm::vec3& startPosition, const glm::vec3& endPosition,
                                                  float startDelay, float spreadRange, float flightDelay,
                                                  float flightTime, float spreadTime,
                                                  const std::shared_ptr<CurrencyObjectPool>& objectPool) {
    namespace Tweening = ::Engine::Tweening;
    auto image = particleRenderer;
    // Reset before the icon is shown, or it would appear in the colour its last run left.
    if (image) image->SetColor(startColor);
    GetTransform().SetPosition(startPosition);
    GetGameObject().SetActive(true);

    const glm::vec3 direction = DrawDirection();
    // The radius is given in hundreds of world units for flat icons.
    const float distance = ::Engine::Random::Range(0.0F, spreadRange * 100.0F);

    const float delay = std::max(startDelay, 0.0F);
    const float spread = std::max(spreadTime, 0.0F);
    // Delay 0.2, spread 0.3 and wait 0.2 put the take-off at 0.7; a flight of 0.6 arrives at 1.3,
    // and the default fadeOutTime of 0.03 starts the fade at 1.27.
    const float flightStart = delay + spread + std::max(flightDelay, 0.0F);
    const float flight = std::max(flightTime, 0.0F);
    auto colorTo = [image](const ::Engine::Color& to, float duration) {
        auto tween = Tweening::To<::Engine::Color>([image] { return image ? image->Color() : ::Engine::Color{}; },
                                                   [image](::Engine::Color c) {
                                                       if (image) image->SetColor(c);
                                                   },
                                                   to, duration);
        tween.SetTarget(image).SetEase(Ease::OutCubic);
        return tween;
    };

    auto sequence = Tweening::NewSequence();
    sequence.Insert(delay, Tweening::Move(OwnTransform(), startPosition + direction * distance, spread).SetEase(Ease::OutCubic));
    // Lasts twice the spread, so the icon goes on brightening after it has stopped spreading.
    if (image) sequence.Insert(delay, colorTo(endColor, 2.0F * spread));
    sequence.Insert(flightStart, Tweening::Move(OwnTransform(), endPosition, flight).SetEase(Ease::InQuart));
    // The fade ends as the icon arrives.
    if (image) sequence.Insert(std::max(flightStart + flight - fadeOutTime, 0.0F), colorTo(startColor, std::max(fadeOutTime, 0.0F)));
    sequence.InsertCallback(flightStart + flight, Finish(objectPool));
    sequence_ = sequence;
    return sequence;
}

}  // namespace Halvoran::UI::Widgets
