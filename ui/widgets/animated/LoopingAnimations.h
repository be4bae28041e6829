#pragma once

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Halvoran::UI::Widgets {

// Seconds from real time t to the next multiple of period: the start slot that every copy with
// the same period shares, so that copies shown at different moments still move in step.
float DelayToNextGridSlot(float period, float realTime);

// A bouncing arrow pointing at what the player should tap; all arrows jump on one 1.2 s grid.
class ArrowUpAnimation : public ::Engine::Behaviour {
public:
    static constexpr float GridPeriod = 1.2F;

    ::Engine::Ref<::Engine::Transform> arrowUpTransfrom;
    float jumpingForce = 10.0F;
    bool CanPlayArrowAnimation = false;

    void TryStartArrowAnimation();
    void StopArrowAnimation(bool clearCanPlay);
    void ClearCached();
    void PlayArrowAnim();
    void KillTweens();

    HALVORAN_FIELDS(ArrowUpAnimation) {
        HALVORAN_FIELD(arrowUpTransfrom);
        HALVORAN_FIELD(jumpingForce);
        HALVORAN_FIELD(CanPlayArrowAnimation);
    }

protected:
    void OnDisable() override { StopArrowAnimation(false); }
    void OnDestroy() override { KillTweens(); }

private:
    glm::vec3 baseArrowPosition{0.0F};
    bool hasBasePosition_ = false;
    ::Engine::Tweening::Sequence arrowSequence;
    ::Engine::Tweening::Tween delayedCall;
    bool cachedDelay = false;
    float startDelay = 0.0F;
};

// A clock hand that ticks a quarter turn every rotateSpeed + 0.6 s.
class ClockHandAnimation : public ::Engine::Behaviour {
public:
    static constexpr float PauseAfterTick = 0.6F;

    bool autoDisable = true;
    float rotateSpeed = 0.4F;

    void RefreshClock() { PlaySequenece(); }
    void PlaySequenece();
    void KillSequence();

    HALVORAN_FIELDS(ClockHandAnimation) {
        HALVORAN_FIELD(autoDisable);
        HALVORAN_FIELD(rotateSpeed);
    }

protected:
    void OnEnable() override { PlaySequenece(); }
    void OnDisable() override;
    void OnDestroy() override { KillSequence(); }

private:
    ::Engine::Tweening::Sequence sequence;
};

// What the colour, scale and frame-bump pulses share: the start on the real-time grid of twice
// their animation time, and the switch between waiting for that slot and playing.
class SynchronisedAnimation : public ::Engine::Behaviour {
public:
    float animationTime = 1.4F;
    bool synchronize = false;

    void TryStartArrowAnimation();
    virtual void PlayAnimation() = 0;
    virtual void StopArrowAnimation() = 0;

protected:
    // Whether enabling starts the animation at once rather than on the grid.
    virtual bool StartsWhenEnabled() const { return !synchronize; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { StopArrowAnimation(); }
    void OnDestroy() override;

    ::Engine::Tweening::Sequence sequence;
    bool cachedDelay = false;
    float startDelay = 0.0F;
};

class ColorAnimation : public SynchronisedAnimation {
public:
    ::Engine::Ref<::Engine::UI::Image> animationImage;
    ::Engine::Color startColor = ::Engine::Color::White();
    ::Engine::Color endColor = ::Engine::Color::White();

    void PlayAnimation() override;
    void StopArrowAnimation() override;

    HALVORAN_FIELDS(ColorAnimation) {
        HALVORAN_FIELD(animationImage);
        HALVORAN_FIELD(startColor);
        HALVORAN_FIELD(endColor);
        HALVORAN_FIELD(animationTime);
        HALVORAN_FIELD(synchronize);
    }

protected:
    void Awake() override;

private:
    ::Engine::Color defaultColor = ::Engine::Color::White();
};

class ScaleAnimation : public SynchronisedAnimation {
public:
    ::Engine::Ref<::Engine::Transform> animationTransform;
    glm::vec3 startScale{1.0F};
    glm::vec3 endScale{1.0F};

    void PlayAnimation() override;
    void StopArrowAnimation() override;

    HALVORAN_FIELDS(ScaleAnimation) {
        HALVORAN_FIELD(animationTransform);
        HALVORAN_FIELD(startScale);
        HALVORAN_FIELD(endScale);
        HALVORAN_FIELD(animationTime);
        HALVORAN_FIELD(synchronize);
    }
};

// A frame that bumps out and springs back after a pause; animationTime only sets its grid.
class FrameBumpAnimation : public SynchronisedAnimation {
public:
    static constexpr float BumpTime = 0.3F;
    static constexpr float SettleTime = 1.5F;

    FrameBumpAnimation() { animationTime = 2.8F; }

    ::Engine::Ref<::Engine::Transform> animationTransform;
    glm::vec3 startScale{1.0F};
    glm::vec3 endScale{1.0F};
    float animationInterval = 1.0F;
    bool autoPlay = false;

    void PlayAnimation() override;
    void StopArrowAnimation() override;

    HALVORAN_FIELDS(FrameBumpAnimation) {
        HALVORAN_FIELD(animationTransform);
        HALVORAN_FIELD(startScale);
        HALVORAN_FIELD(endScale);
        HALVORAN_FIELD(animationTime);
        HALVORAN_FIELD(animationInterval);
        HALVORAN_FIELD(synchronize);
        HALVORAN_FIELD(autoPlay);
    }

protected:
    bool StartsWhenEnabled() const override { return !synchronize || autoPlay; }
};

}  // namespace Halvoran::UI::Widgets
