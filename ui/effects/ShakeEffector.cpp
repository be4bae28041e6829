/*
 * Moves position and rotation offsets from one random target to the next as progress passes
 * through equal slices. UpdateShake works out how far the current slice has run and, at its end,
 * has RecalculateShake turn the old target into the new origin and draw another. The call that
 * reaches the end of the play also writes a zero offset and no rotation.
 */
#include "ui/effects/ShakeEffector.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

bool ShakeEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::ShakeEffectorData>(std::move(data), "ShakeEffectorData");
    return data_ != nullptr;
}

void ShakeEffector::ProcessPlayForward(float t, bool) {
    if (!data_) return;
    UpdateShake(t, true);
    // Replaces the offsets UpdateShake has just stored under the same id; the controller applies
    // them later, so just the rest values show.
    if (t >= 1.0F) WriteRest();
}

void ShakeEffector::ProcessPlayReversed(float t, bool) {
    if (!data_) return;
    UpdateShake(1.0F - t, false);
    if (1.0F - t <= 0.0F) WriteRest();
}

void ShakeEffector::UpdateShake(float p, bool forward) {
    const auto octaves = static_cast<float>(data_->OctaveCount());
    const float perOctave = p / (1.0F / octaves);
    float o = 0.0F;
    if (forward) {
        // Forward, o is the share of the octave done. With 4 octaves, p = 0.3 gives 1.2; at octave
        // 0 that passes 1, so a new target is drawn and the octave becomes 1. Then p = 0.35 gives
        // 1.4 - 1 = 0.4.
        o = perOctave - static_cast<float>(currentOctave_);
        currentOctaveProgress_ = o;
        if (o >= 1.0F) {
            RecalculateShake(p);
            o = 0.0F;
            currentOctaveProgress_ = 0.0F;
        }
    } else {
        // Reversed, octaves are counted from the far end and o falls from 1 to 0. With 4 octaves
        // and currentOctave_ 1, p = 0.9 gives 3.6 - 3 = 0.6.
        o = perOctave - (octaves - static_cast<float>(currentOctave_));
        currentOctaveProgress_ = o;
        if (o <= 0.0F) {
            RecalculateShake(p);
            o = 1.0F;
            currentOctaveProgress_ = 1.0F;
        }
    }
    const float c = std::clamp(o, 0.0F, 1.0F);
    poisitionOffset_ = positionOriginPoint_ + (positionTargetPoint_ - positionOriginPoint_) * c;
    rotationOffset_ = Lerp(rotationOrigin_, rotationTarget_, c);
    Internal::TransformationsController& controller = Transform();
    controller.UpdatePosition(TransformationId(), poisitionOffset_);
    controller.UpdateRotation(TransformationId(), rotationOffset_);
}

// The end of a pass leaves the object at rest and a full-size target ready for the next play.
void ShakeEffector::WriteRest() {
    Internal::TransformationsController& controller = Transform();
    controller.UpdatePosition(TransformationId(), glm::vec3(0.0F));
    controller.UpdateRotation(TransformationId(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    currentOctave_ = 0;
    RecalculateShake(0.0F);
}

void ShakeEffector::RecalculateShake(float p) {
    // Progress near 0 restarts the count; otherwise it goes up by one per call, however far p has
    // jumped.
    currentOctave_ = p < Math::Epsilon ? 0 : currentOctave_ + 1;
    glm::vec3 point = lastPositionOnSphere_;
    for (int axis = 0; axis < 3; ++axis) {
        const float step = ::Engine::Random::Range(0.3F, 0.8F);
        point[axis] = Wrap(point[axis] + step * GetRandomSign());
    }
    positionOriginPoint_ = positionTargetPoint_;
    // Kept before amplitude and fading are applied, so the random walk goes on at full size while
    // the targets shrink.
    lastPositionOnSphere_ = point;
    const float remaining = 1.0F - std::clamp(p, 0.0F, 1.0F);
    positionTargetPoint_ = point * data_->PositionAmplitude() * remaining;
    rotationOrigin_ = rotationTarget_;
    glm::vec3 angles(0.0F);
    for (int axis = 0; axis < 3; ++axis) {
        angles[axis] = lastRotationSigns_[axis] * data_->RotationAmplitude()[axis] * remaining;
        // Flips the sign for the next draw, so a positive amplitude swings to alternate sides.
        // Signs start at 0, which makes the first target no rotation.
        lastRotationSigns_[axis] = angles[axis] >= 0.0F ? -1.0F : 1.0F;
    }
    rotationTarget_ = EulerRotation(angles);
}

void ShakeEffector::Reset() {
    Internal::TransformationsController& controller = Transform();
    controller.UpdatePosition(TransformationId(), glm::vec3(0.0F));
    controller.UpdateRotation(TransformationId(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    currentOctave_ = 0;
    rotationOrigin_ = glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
    positionOriginPoint_ = glm::vec3(0.0F);
}

float ShakeEffector::GetRandomSign() { return ::Engine::Random::Range(0, 100) < 50 ? -1.0F : 1.0F; }

// Carries a value past one end of -1 to 1 over to the other: 1.4 becomes -0.6.
float ShakeEffector::Wrap(float value) {
    while (value < -1.0F) value += 2.0F;
    while (value > 1.0F) value -= 2.0F;
    return value;
}

}  // namespace Halvoran::Effects
