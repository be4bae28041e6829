#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// One throw-type target around the power circle. The aim lights it in proportion to how near it
// stands; the pull makes the lit target grow, pulse and glow, and past full power it burns.
class PitcherThrowTypeView : public ::Engine::Behaviour {
public:
    // A selection above this, with over-power or a pull past OverPowerPull, sets the target on fire.
    static constexpr float FireSelection = 0.5F;
    static constexpr float OverPowerPull = 0.969F;

    // Template fields.
    ::Engine::Ref<::Engine::Transform> parent;
    ::Engine::Ref<::Engine::UI::CanvasGroup> buttonCanvasGroup;
    ::Engine::Ref<::Engine::UI::Image> glowFrame;
    ::Engine::Ref<::Engine::ParticleSystem> fireParticles;
    ::Engine::Gradient fireParticlesGradient;
    // The target also stands at the mirrored angle -positionAngle.
    bool doubleSided = false;
    // In the units of the ball's aiming angle.
    float positionAngle = 0.0F;
    float fullAlphaThreshold = 0.75F;
    float glowStartThreshold = 0.25F;
    float fullGlowThreshold = 0.75F;
    float selectedScale = 1.2F;
    float notSelectedScale = 0.8F;
    float pulsingAmplitude = 0.05F;
    float pulsingSpeed = 2.0F;
    glm::vec2 particlesMinMaxX{100.0F, 150.0F};
    glm::vec2 particlesMinMaxY{150.0F, 200.0F};
    std::string ballThrowType;
    // Left as the template sets them.
    ::Engine::Ref<::Engine::UI::Image> perkBkg;
    ::Engine::Ref<::Engine::UI::Image> throwTypeImage;
    ::Engine::Ref<::Engine::UI::RectTransform> sideIndicator;

    // Run-time state: selection x power, the last selection, power and over-power.
    float throwTypeFactor = 0.0F;
    float cSel = 0.0F;
    float cPower = 0.0F;
    float cOverPower = 0.0F;
    bool overPowerSwitch = false;
    bool isActive = false;
    float pulsingTimer = 0.0F;

    HALVORAN_FIELDS(PitcherThrowTypeView) {
        HALVORAN_FIELD(parent);
        HALVORAN_FIELD(buttonCanvasGroup);
        HALVORAN_FIELD(glowFrame);
        HALVORAN_FIELD(fireParticles);
        HALVORAN_FIELD(fireParticlesGradient);
        HALVORAN_FIELD(doubleSided);
        HALVORAN_FIELD(positionAngle);
        HALVORAN_FIELD(fullAlphaThreshold);
        HALVORAN_FIELD(glowStartThreshold);
        HALVORAN_FIELD(fullGlowThreshold);
        HALVORAN_FIELD(selectedScale);
        HALVORAN_FIELD(notSelectedScale);
        HALVORAN_FIELD(pulsingAmplitude);
        HALVORAN_FIELD(pulsingSpeed);
        HALVORAN_FIELD(particlesMinMaxX);
        HALVORAN_FIELD(particlesMinMaxY);
        HALVORAN_FIELD(ballThrowType);
        HALVORAN_FIELD(perkBkg);
        HALVORAN_FIELD(throwTypeImage);
        HALVORAN_FIELD(sideIndicator);
    }

    void SetActive(bool shouldBeActive);
    void UpdateSelection(float selectionFactor, float power, float overPower);

    const std::string& GetThrowType() const { return ballThrowType; }
    float GetThrowTypeFactor() const { return throwTypeFactor; }
    bool IsActive() const { return isActive; }
    float GetAngleDistance(float aimingAngle, bool doubleSideCheck) const;
    // The target's angle, or its mirror when that lies nearer to the aim.
    float GetPositionAngle(float aimingAngle) const;
    bool IsLeftSided(float aimingAngle) const;
    // Double-sided and the aim strictly between its two angles.
    bool ShouldCheckDoubleSided(float aimingAngle) const;

protected:
    // Real time: the pulse keeps its beat in slow motion.
    void Update() override;
};

}  // namespace Game
