/*
 * Supplies the default curves and the copying of effect definitions, where MemberwiseClone relies
 * on InitializeWithData for each effector entry.
 */
#include "ui/effects/EffectData.h"

#include "framework/reflection/TypeOf.h"
#include "ui/effects/Effector.h"

namespace Halvoran::Effects {

::Engine::AnimationCurve DefaultMainCurve() {
    // Halfway through, this curve has reached 0.25, the effector default below 0.5.
    return {{{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 2.0F, 2.0F}}};
}

::Engine::AnimationCurve DefaultEffectorCurve() {
    return {{{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F, 0.0F}}};
}

// A data class has to override this, or CheckEffectors skips its entry with a warning.
const Reflection::TypeInfo& EffectorData::InstanceType() const { return Reflection::TypeOf<Effector>(); }

void EffectorData::InitializeWithData(const EffectorData& source) {
    instanceTypeClass = source.instanceTypeClass;
    overrideAnimationCurve = source.overrideAnimationCurve;
    spanStart = source.spanStart;
    spanEnd = source.spanEnd;
    heightInStandardLines = source.heightInStandardLines;
    isInitialized = source.isInitialized;
    animationCurve = source.animationCurve;
    floatValues = source.floatValues;
    intValues = source.intValues;
    vectorValues = source.vectorValues;
    stringValues = source.stringValues;
    objectValues = source.objectValues;
}

std::shared_ptr<EffectData> EffectData::MemberwiseClone() const {
    auto clone = std::make_shared<EffectData>();
    clone->mainEffectCurve = mainEffectCurve;
    clone->ignoreTimeScale = ignoreTimeScale;
    for (const BehaviourData& window : behaviour) clone->behaviour.push_back(BehaviourData(window));
    for (const auto& entry : effectorData) {
        // The copy is a plain EffectorData even for a derived entry; instanceTypeClass is carried
        // over, and from it CheckEffectors makes the right class. A null entry becomes a default
        // one, so positions in the list are kept.
        auto copy = std::make_shared<EffectorData>();
        if (entry) copy->InitializeWithData(*entry);
        clone->effectorData.push_back(std::move(copy));
    }
    return clone;
}

}  // namespace Halvoran::Effects
