#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/simulation/pins/PinPositionTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace Game {

// One pin of the rack: its body, its body and head colliders and its two looks (lit, and the
// silhouette drawn while it stands). It knows whether it has fallen, stopped or moved from where
// the rack stood it, and fades out and back in through the dissolve value of its material.
class PinBase : public ::Engine::Behaviour, public ::Engine::ICollisionHandler, public ::Engine::ITriggerHandler {
public:
    static constexpr const char* PinTag = "Pin";
    static constexpr const char* SlideFinishTag = "SlideFinish";
    // The ground a pin stands on until it passes the end of the deck.
    static constexpr const char* SlideGround = "slide";
    static constexpr const char* SlideEndGround = "SlideEnd";
    // The material's dissolve amount: -1 fully shown, 1 fully dissolved.
    static constexpr const char* DissolveValueProperty = "DissolveValue";
    static constexpr const char* BaseColorProperty = "BaseColor";
    // How far a pin may shift, and turn in degrees, before it counts as moved.
    static constexpr float MovedDistance = 0.002F;
    static constexpr float MovedAngle = 1.0F;
    // A tilt this close to the dispose angle still stands: a pin set to exactly that angle reads
    // it back through float rounding.
    static constexpr float DisposeAngleTolerance = 1e-3F;
    // The fade of a hidden pin coming back at a reset.
    static constexpr float ResetDissolveDuration = 3.0F;

    // Set on the template.
    float disposeAngle = 30.0F;
    float stoppedVelocity = 0.03F;
    std::vector<::Engine::Ref<::Engine::Collider>> colliders;
    std::vector<::Engine::Ref<::Engine::Collider>> headColliders;
    ::Engine::Ref<::Engine::Renderer> fullRend;
    ::Engine::Ref<::Engine::Renderer> silhouetteRend;
    ::Engine::Ref<::Engine::ParticleSystem> glowEffect;
    glm::vec3 customCenterOfMass{0.0F};

    HALVORAN_FIELDS(PinBase) {
        HALVORAN_FIELD(disposeAngle);
        HALVORAN_FIELD(stoppedVelocity);
        HALVORAN_FIELD(colliders);
        HALVORAN_FIELD(headColliders);
        HALVORAN_FIELD(fullRend);
        HALVORAN_FIELD(silhouetteRend);
        HALVORAN_FIELD(glowEffect);
        HALVORAN_FIELD(customCenterOfMass);
    }

    // Run-time state.
    ::Engine::Ref<::Engine::Rigidbody> rb;
    ::Engine::Ref<::Engine::Material> material;
    bool specialPin = false;
    std::string currentGround = SlideGround;
    glm::vec3 startingPos{0.0F};
    // Euler angles in degrees, each in [0, 360).
    glm::vec3 startingRot{0.0F};
    int index = 0;
    int GroupIndex = 0;
    PinPositionTypes PinPositionType = PinPositionTypes::MID;
    // Already counted as knocked down.
    bool AlreadyDisposed = false;
    ::Engine::Tweening::Sequence dissolveSequence;
    // Raised when the pin strikes another pin.
    Halvoran::Event<> OnOtherPinHit;

    void Initialize(const glm::vec3& position, int pinIndex, int groupIndex, PinPositionTypes pinType, bool isSpecial);

    // Fallen: tilted past the dispose angle, or past the end of the deck.
    bool IsDisposable() const;
    bool HasStopped() const;
    bool IsMoved() const;
    // Stands the pin where the rack put it, physics on and shown; a hidden pin fades back in.
    void Reset();

    void SetRbActive(bool active);
    void SetCollidersActive(bool active);
    void ResetRb();
    void SetActive(bool active);
    bool IsShown() const;

    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);
    void AddVelocity(const glm::vec3& velocity);
    void SetMass(float mass);
    void SetCM(const glm::vec3& centerOfMass);
    void ResetAutoCM();
    void SetPhysicsMaterial(const ::Engine::PhysicsMaterial& mat, const ::Engine::PhysicsMaterial& headMat);
    void DisposePin() { AlreadyDisposed = true; }

    void Dissolve(float delay, float duration, float from, float to);
    void DissolveFromCurrent(float delay, float duration, float to, std::function<void()> callback);
    void DissolveEnd();
    float DissolveValue() const;

    void MoveToPos(const glm::vec3& position, float duration);
    // Moves, then turns, each over the duration; the returned sequence is already running.
    ::Engine::Tweening::Sequence MoveToStartingPos(float duration);
    void SetShadowMode(bool full);
    void Glow();

    const ::Engine::Ref<::Engine::Rigidbody>& GetRigidbody() const { return rb; }
    const glm::vec3& GetStandingPos() const { return startingPos; }

    void OnCollisionEnter(const ::Engine::Collision& collision) override;
    void OnCollisionExit(const ::Engine::Collision&) override {}
    void OnTriggerEnter(::Engine::Collider& other) override;
    void OnTriggerExit(::Engine::Collider&) override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetDissolveValue(float value);
    void PlayDissolve(float delay, float duration, float to, std::function<void()> end);
    template <typename Fn>
    void ForEachCollider(Fn&& fn) const;

    ::Engine::Tweening::Tween moveTween_;
};

}  // namespace Game
