/*
 * Gives names to positions in the value lists that effector data inherits, so callers ask for a
 * start angle or a sound key instead of an index. Stored values are reached through Slot, which
 * checks the index on each access and throws if the entry is absent. InstanceType ties a data
 * class to the effector it configures, and the Reflected methods combine several slots into one
 * result. Each class has its own layout, so a getter and its setter must agree on list and index.
 */
#include "ui/effects/EffectorDataTypes.h"

#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "base/ExceptionTypes.h"
#include "framework/reflection/TypeOf.h"
#include "ui/effects/AlphaEffector.h"
#include "ui/effects/PlayParticleEffector.h"
#include "ui/effects/PlaySoundEffector.h"
#include "ui/effects/RotateEffector.h"
#include "ui/effects/ScaleEffector.h"
#include "ui/effects/ShakeEffector.h"
#include "ui/effects/SlideEffector.h"

namespace Halvoran::Effects::Internal {

namespace {

// The index is unsigned, so one comparison covers the whole range. Asking for index 1 of a
// one-entry list produces a message ending in "floatValues[1]." when that is the list name passed.
void CheckSlot(std::size_t size, std::size_t index, const char* list) {
    if (index >= size)
        throw ArgumentOutOfRangeException(
            "index", "The effector data has no " + std::string(list) + "[" + std::to_string(index) + "].");
}

// Returns a reference into the list, so a setter assigns straight through it. That replaces an
// existing entry and never extends the list.
template <typename Value>
Value& Slot(std::vector<Value>& values, std::size_t index, const char* list) {
    CheckSlot(values.size(), index, list);
    return values[index];
}

// Lets const getters share the same check. Getters that return a const reference hand out the
// stored entry itself, so the caller sees later changes to it.
template <typename Value>
const Value& Slot(const std::vector<Value>& values, std::size_t index, const char* list) {
    CheckSlot(values.size(), index, list);
    return values[index];
}

// Custom vectors no longer than this count as having no direction, which keeps ReflectedDirection
// from dividing by zero.
constexpr float DirectionEpsilon = 0.00001F;

}  // namespace

const Reflection::TypeInfo& AlphaEffectorData::InstanceType() const { return Reflection::TypeOf<AlphaEffector>(); }
float AlphaEffectorData::StartAlpha() const { return Slot(floatValues, 0, "floatValues"); }
void AlphaEffectorData::SetStartAlpha(float value) { Slot(floatValues, 0, "floatValues") = value; }
float AlphaEffectorData::EndAlpha() const { return Slot(floatValues, 1, "floatValues"); }
void AlphaEffectorData::SetEndAlpha(float value) { Slot(floatValues, 1, "floatValues") = value; }

const Reflection::TypeInfo& PlayParticleEffectorData::InstanceType() const {
    return Reflection::TypeOf<PlayParticleEffector>();
}
::Engine::Ref<::Engine::GameObject> PlayParticleEffectorData::ParticleSystemObject() const {
    const auto& object = Slot(objectValues, 0, "objectValues");
    // The slot holds a general engine object, so the cast acts as a filter: an entry of another
    // class gives null and an empty result, while an absent slot has already thrown.
    auto* sceneObject = dynamic_cast<::Engine::GameObject*>(object.Get());
    return sceneObject ? ::Engine::Ref<::Engine::GameObject>::From(sceneObject) : ::Engine::Ref<::Engine::GameObject>{};
}
void PlayParticleEffectorData::SetParticleSystemObject(const ::Engine::Ref<::Engine::GameObject>& object) {
    // An empty reference is written as an empty entry, which clears the object but keeps the slot.
    Slot(objectValues, 0, "objectValues") =
        object ? ::Engine::Ref<::Engine::Object>::From(object.Get()) : ::Engine::Ref<::Engine::Object>{};
}

const Reflection::TypeInfo& PlaySoundEffectorData::InstanceType() const { return Reflection::TypeOf<PlaySoundEffector>(); }
const std::string& PlaySoundEffectorData::SoundKey() const { return Slot(stringValues, 0, "stringValues"); }
void PlaySoundEffectorData::SetSoundKey(const std::string& key) { Slot(stringValues, 0, "stringValues") = key; }

const Reflection::TypeInfo& RotateEffectorData::InstanceType() const { return Reflection::TypeOf<RotateEffector>(); }
const glm::vec3& RotateEffectorData::StartRotation() const { return Slot(vectorValues, 0, "vectorValues"); }
void RotateEffectorData::SetStartRotation(const glm::vec3& value) { Slot(vectorValues, 0, "vectorValues") = value; }
const glm::vec3& RotateEffectorData::TargetRotation() const { return Slot(vectorValues, 1, "vectorValues"); }
void RotateEffectorData::SetTargetRotation(const glm::vec3& value) { Slot(vectorValues, 1, "vectorValues") = value; }

const Reflection::TypeInfo& ScaleEffectorData::InstanceType() const { return Reflection::TypeOf<ScaleEffector>(); }
// Flags live in the integer list: any non-zero value reads as true, while the setter writes only 1
// or 0.
bool ScaleEffectorData::UseUnifiedScale() const { return Slot(intValues, 0, "intValues") != 0; }
void ScaleEffectorData::SetUseUnifiedScale(bool value) { Slot(intValues, 0, "intValues") = value ? 1 : 0; }
float ScaleEffectorData::UnifiedFrom() const { return Slot(floatValues, 0, "floatValues"); }
void ScaleEffectorData::SetUnifiedFrom(float value) { Slot(floatValues, 0, "floatValues") = value; }
float ScaleEffectorData::UnifiedTo() const { return Slot(floatValues, 1, "floatValues"); }
void ScaleEffectorData::SetUnifiedTo(float value) { Slot(floatValues, 1, "floatValues") = value; }
const glm::vec3& ScaleEffectorData::CustomFrom() const { return Slot(vectorValues, 0, "vectorValues"); }
void ScaleEffectorData::SetCustomFrom(const glm::vec3& value) { Slot(vectorValues, 0, "vectorValues") = value; }
const glm::vec3& ScaleEffectorData::CustomTo() const { return Slot(vectorValues, 1, "vectorValues"); }
void ScaleEffectorData::SetCustomTo(const glm::vec3& value) { Slot(vectorValues, 1, "vectorValues") = value; }
// Not const, because a read may append to intValues. A stored [1] becomes [1, 0] and the result is
// false. Slot 0 has to be there already, as only one entry is added.
bool ScaleEffectorData::UseRelativeScale() {
    if (intValues.size() <= 1) intValues.push_back(0);
    return Slot(intValues, 1, "intValues") != 0;
}
void ScaleEffectorData::SetUseRelativeScale(bool value) {
    if (intValues.size() <= 1) intValues.push_back(0);
    Slot(intValues, 1, "intValues") = value ? 1 : 0;
}
// Only the chosen branch is evaluated, so unified data needs no vector slot for this call and
// custom data no float slot. A unified 1.5 becomes (1.5, 1.5, 1.5).
glm::vec3 ScaleEffectorData::ReflectedFrom() const {
    return UseUnifiedScale() ? glm::vec3(1.0F) * UnifiedFrom() : CustomFrom();
}
glm::vec3 ScaleEffectorData::ReflectedTo() const { return UseUnifiedScale() ? glm::vec3(1.0F) * UnifiedTo() : CustomTo(); }

const Reflection::TypeInfo& ShakeEffectorData::InstanceType() const { return Reflection::TypeOf<ShakeEffector>(); }
int ShakeEffectorData::OctaveCount() const { return Slot(intValues, 0, "intValues"); }
void ShakeEffectorData::SetOctaveCount(int value) { Slot(intValues, 0, "intValues") = value; }
const glm::vec3& ShakeEffectorData::PositionAmplitude() const { return Slot(vectorValues, 0, "vectorValues"); }
void ShakeEffectorData::SetPositionAmplitude(const glm::vec3& value) { Slot(vectorValues, 0, "vectorValues") = value; }
const glm::vec3& ShakeEffectorData::RotationAmplitude() const { return Slot(vectorValues, 1, "vectorValues"); }
void ShakeEffectorData::SetRotationAmplitude(const glm::vec3& value) { Slot(vectorValues, 1, "vectorValues") = value; }

const Reflection::TypeInfo& SlideEffectorData::InstanceType() const { return Reflection::TypeOf<SlideEffector>(); }
// The cast does no range check; ReflectedDirection deals with numbers outside the enum.
SlideDirection SlideEffectorData::Direction() const {
    return static_cast<SlideDirection>(Slot(intValues, 0, "intValues"));
}
void SlideEffectorData::SetDirection(SlideDirection value) { Slot(intValues, 0, "intValues") = static_cast<int>(value); }
bool SlideEffectorData::OffScreen() const { return Slot(intValues, 1, "intValues") != 0; }
void SlideEffectorData::SetOffScreen(bool value) { Slot(intValues, 1, "intValues") = value ? 1 : 0; }
const glm::vec3& SlideEffectorData::Offset() const { return Slot(vectorValues, 0, "vectorValues"); }
void SlideEffectorData::SetOffset(const glm::vec3& value) { Slot(vectorValues, 0, "vectorValues") = value; }
const glm::vec3& SlideEffectorData::CustomDirectionVector() const { return Slot(vectorValues, 1, "vectorValues"); }
void SlideEffectorData::SetCustomDirectionVector(const glm::vec3& value) { Slot(vectorValues, 1, "vectorValues") = value; }
glm::vec3 SlideEffectorData::ReflectedDirection() const {
    // Indexed by the SlideDirection value, clockwise from Top, so the entries must keep the enum's
    // order: 3 (BottomRight) gives (1, -1, 0).
    static constexpr std::array<glm::vec3, 8> Table{{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0},
                                                     {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}}};
    const int direction = static_cast<int>(Direction());
    // Custom is 8, one past the table, so it falls through to the custom vector, as does any other
    // number outside 0 to 7, such as -1.
    if (direction >= 0 && direction < static_cast<int>(Table.size())) return Table[static_cast<std::size_t>(direction)];
    const glm::vec3& custom = CustomDirectionVector();
    const float length = glm::length(custom);
    // A custom (3, 4, 0) has length 5 and returns (0.6, 0.8, 0).
    return length > DirectionEpsilon ? custom / length : glm::vec3(0.0F);
}

}  // namespace Halvoran::Effects::Internal
