#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/effects/EffectData.h"

namespace Halvoran::Effects::Internal {

// Typed views on the effector property bag: each class reads and writes fixed slots and names
// the effector it drives. A definition carries every slot its class reads; a missing one fails
// the application (ArgumentOutOfRangeException naming the slot), which the effect reports.

class AlphaEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    float StartAlpha() const;
    void SetStartAlpha(float value);
    float EndAlpha() const;
    void SetEndAlpha(float value);
};

class PlayParticleEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    // None when the slot holds no scene object.
    ::Engine::Ref<::Engine::GameObject> ParticleSystemObject() const;
    void SetParticleSystemObject(const ::Engine::Ref<::Engine::GameObject>& object);
};

class PlaySoundEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    const std::string& SoundKey() const;
    void SetSoundKey(const std::string& key);
};

class RotateEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    // Euler angles in degrees.
    const glm::vec3& StartRotation() const;
    void SetStartRotation(const glm::vec3& value);
    const glm::vec3& TargetRotation() const;
    void SetTargetRotation(const glm::vec3& value);
};

class ScaleEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    bool UseUnifiedScale() const;
    void SetUseUnifiedScale(bool value);
    float UnifiedFrom() const;
    void SetUnifiedFrom(float value);
    float UnifiedTo() const;
    void SetUnifiedTo(float value);
    const glm::vec3& CustomFrom() const;
    void SetCustomFrom(const glm::vec3& value);
    const glm::vec3& CustomTo() const;
    void SetCustomTo(const glm::vec3& value);
    // Older definitions end before this slot: reading or writing it first adds it as false.
    bool UseRelativeScale();
    void SetUseRelativeScale(bool value);

    glm::vec3 ReflectedFrom() const;
    glm::vec3 ReflectedTo() const;
};

class ShakeEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    int OctaveCount() const;
    void SetOctaveCount(int value);
    const glm::vec3& PositionAmplitude() const;
    void SetPositionAmplitude(const glm::vec3& value);
    // Degrees per axis.
    const glm::vec3& RotationAmplitude() const;
    void SetRotationAmplitude(const glm::vec3& value);
};

// Stored as 32-bit integers in definitions.
enum class SlideDirection : std::int32_t {
    Top = 0,
    TopRight = 1,
    Right = 2,
    BottomRight = 3,
    Bottom = 4,
    BottomLeft = 5,
    Left = 6,
    TopLeft = 7,
    Custom = 8,
};

class SlideEffectorData : public EffectorData {
public:
    const Reflection::TypeInfo& InstanceType() const override;
    SlideDirection Direction() const;
    void SetDirection(SlideDirection value);
    bool OffScreen() const;
    void SetOffScreen(bool value);
    const glm::vec3& Offset() const;
    void SetOffset(const glm::vec3& value);
    const glm::vec3& CustomDirectionVector() const;
    void SetCustomDirectionVector(const glm::vec3& value);

    // The table direction (diagonals not normalized), or the custom vector made unit length, or
    // zero for a custom vector of no length.
    glm::vec3 ReflectedDirection() const;
};

}  // namespace Halvoran::Effects::Internal
