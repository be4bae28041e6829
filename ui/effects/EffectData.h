#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "framework/reflection/TypeInfo.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "ui/effects/EffectTypes.h"

namespace Halvoran::Effects {

// Quadratic ease-in (t squared): the curve of every effector without a curve of its own.
::Engine::AnimationCurve DefaultMainCurve();
// Smoothstep (3t^2 - 2t^3): an effector's own curve until a designer changes it.
::Engine::AnimationCurve DefaultEffectorCurve();

// One time window of an effect's timeline.
struct BehaviourData {
    BehaviourType behaviour = BehaviourType::Play;
    float lifetimeStart = 0.0F;
    float lifetimeEnd = 1.0F;
    // Ordering aid of the editor; never read at run time and not carried by copies.
    bool editorPriority = false;
    // Passes of a Loop window; 0 repeats until the loop is stopped.
    int loopCount = 0;

    BehaviourData() = default;
    BehaviourData(const BehaviourData& other)
        : behaviour(other.behaviour),
          lifetimeStart(other.lifetimeStart),
          lifetimeEnd(other.lifetimeEnd),
          loopCount(other.loopCount) {}
    BehaviourData& operator=(const BehaviourData&) = default;

    HALVORAN_FIELDS(BehaviourData) {
        HALVORAN_FIELD(behaviour);
        HALVORAN_FIELD(lifetimeStart);
        HALVORAN_FIELD(lifetimeEnd);
        HALVORAN_FIELD(editorPriority);
        HALVORAN_FIELD(loopCount);
    }
};

// The stored settings of one effector: a property bag whose slots the data class behind
// instanceTypeClass gives a meaning.
class EffectorData {
public:
    EffectorData() = default;
    EffectorData(const EffectorData&) = default;
    EffectorData& operator=(const EffectorData&) = default;
    virtual ~EffectorData() = default;

    std::string instanceTypeClass = "EffectorData";
    bool overrideAnimationCurve = false;
    float spanStart = 0.0F;
    float spanEnd = 1.0F;
    int heightInStandardLines = 0;
    bool isInitialized = false;
    ::Engine::AnimationCurve animationCurve = DefaultEffectorCurve();
    std::vector<float> floatValues;
    std::vector<int> intValues;
    std::vector<glm::vec3> vectorValues;
    std::vector<std::string> stringValues;
    std::vector<::Engine::Ref<::Engine::Object>> objectValues;

    // The effector class this data drives; the base Effector itself means none.
    virtual const Reflection::TypeInfo& InstanceType() const;

    // Every field of the source; the curve and the lists become copies, object references are
    // shared.
    void InitializeWithData(const EffectorData& source);

    HALVORAN_FIELDS(EffectorData) {
        HALVORAN_FIELD(instanceTypeClass);
        HALVORAN_FIELD(overrideAnimationCurve);
        HALVORAN_FIELD(spanStart);
        HALVORAN_FIELD(spanEnd);
        HALVORAN_FIELD(heightInStandardLines);
        HALVORAN_FIELD(isInitialized);
        HALVORAN_FIELD(animationCurve);
        HALVORAN_FIELD(floatValues);
        HALVORAN_FIELD(intValues);
        HALVORAN_FIELD(vectorValues);
        HALVORAN_FIELD(stringValues);
        HALVORAN_FIELD(objectValues);
    }
};

// The definition of one effect.
struct EffectData {
    ::Engine::AnimationCurve mainEffectCurve = DefaultMainCurve();
    bool ignoreTimeScale = true;
    float durationTime = 1.0F;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1.0F;
    std::vector<std::shared_ptr<EffectorData>> effectorData;
    std::vector<BehaviourData> behaviour;

    // The curve, the time-scale flag, the windows and base copies of the effector entries; the
    // durations stay at their defaults.
    std::shared_ptr<EffectData> MemberwiseClone() const;

    HALVORAN_FIELDS(EffectData) {
        HALVORAN_FIELD(mainEffectCurve);
        HALVORAN_FIELD(ignoreTimeScale);
        HALVORAN_FIELD(durationTime);
        HALVORAN_FIELD(reverseDurationTimeEqual);
        HALVORAN_FIELD(reverseDurationTime);
        HALVORAN_FIELD(effectorData);
        HALVORAN_FIELD(behaviour);
    }
};

// A definition several effects share.
struct EffectDataContainer {
    std::shared_ptr<EffectData> data = std::make_shared<EffectData>();

    HALVORAN_FIELDS(EffectDataContainer) { HALVORAN_FIELD(data); }
};

}  // namespace Halvoran::Effects
