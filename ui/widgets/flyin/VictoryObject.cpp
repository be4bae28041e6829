/*
 * Gives the fly-in an icon that moves like its base but leaves colours alone and turns a child
 * part. Play replaces the base version without calling it, so placing, showing, timing, storing
 * the sequence and ending it through Finish are repeated here, and a change to the timing in one
 * has to be made in the other to keep them alike.
 */
#include "ui/widgets/flyin/VictoryObject.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Halvoran::UI::Widgets {

::Engine::Tweening::Sequence VictoryObject::Play(const glm::vec3& startPosition, const glm::vec3& endPosition,
                                                 float startDelay, float spreadRange, float flightDelay,
                                                 float flightTime, float spreadTime,
                                                 const std::shared_ptr<CurrencyObjectPool>& objectPool) {
    namespace Tweening = ::Engine::Tweening;
    using ::Engine::Tweening::Ease;
    GetTransform().SetPosition(startPosition);
    GetGameObject().SetActive(true);
    const glm::vec3 direction = DrawDirection();
    // Used as given, without the factor of 100 the base applies: a range of 2 moves the icon at
    // most 2 units.
    const float distance = ::Engine::Random::Range(0.0F, spreadRange);

    const float delay = std::max(startDelay, 0.0F);
    const float spread = std::max(spreadTime, 0.0F);
    const float flightStart = delay + spread + std::max(flightDelay, 0.0F);
    const float flight = std::max(flightTime, 0.0F);

    // The spin runs on its own, outside the sequence: exactly one turn whatever the delays.
    if (child)
        Tweening::Rotate(child, {0.0F, 360.0F, 0.0F}, std::max(flightDelay + spreadTime + flightTime, 0.0F),
                         Tweening::RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear);

    auto sequence = Tweening::NewSequence();
    sequence.Insert(delay, Tweening::Move(OwnTransform(), startPosition + direction * distance, spread).SetEase(Ease::OutCubic));
    sequence.Insert(flightStart, Tweening::Move(OwnTransform(), endPosition, flight).SetEase(Ease::InQuart));
    // Without this the icon would stay visible at the target and not return to its pool.
    sequence.InsertCallback(flightStart + flight, Finish(objectPool));
    sequence_ = sequence;
    return sequence;
}

}  // namespace Halvoran::UI::Widgets
