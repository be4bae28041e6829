/*
 * Turns the selection, power and over-power handed to UpdateSelection into the look of one target.
 * UpdateSelection stores the three values and sets the alpha and the glow at once, while Update
 * reads the stored values for the scale, the pulse and the fire. Those therefore go on with the
 * last selection until another one arrives. The angle queries read only positionAngle and
 * doubleSided and change nothing.
 */
#include "game/match/hud/PitcherThrowTypeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Game {

void PitcherThrowTypeView::SetActive(bool shouldBeActive) {
    isActive = shouldBeActive;
    GetGameObject().SetActive(shouldBeActive);
    if (!shouldBeActive) pulsingTimer = 0.0F;
}

void PitcherThrowTypeView::UpdateSelection(float selectionFactor, float power, float overPower) {
    throwTypeFactor = selectionFactor * power;
    cSel = selectionFactor;
    cPower = power;
    cOverPower = overPower;
    // Both tests are strict: a selection of 0.6 burns at a pull of 0.97 without over-power, while
    // a selection of exactly 0.5 never does.
    overPowerSwitch = selectionFactor > FireSelection && (overPower > 0.0F || power > OverPowerPull);
    if (buttonCanvasGroup)
        buttonCanvasGroup->SetAlpha(0.5F + 0.5F * std::clamp(selectionFactor / fullAlphaThreshold, 0.0F, 1.0F));
    if (glowFrame) {
        // The gap between the two thresholds is the divisor, so they must differ. With 0.25 and
        // 0.75 a selection of 0.5 gives a rise of 0.5, which the square root lifts to an alpha of
        // about 0.71.
        const float rise =
            std::clamp((selectionFactor - glowStartThreshold) / (fullGlowThreshold - glowStartThreshold), 0.0F, 1.0F);
        auto color = glowFrame->Color();
        color.a = std::sqrt(rise);
        glowFrame->SetColor(color);
    }
}

float PitcherThrowTypeView::GetAngleDistance(float aimingAngle, bool doubleSideCheck) const {
    const float direct = std::abs(positionAngle - aimingAngle);
    if (!doubleSideCheck || !doubleSided) return direct;
    return std::min(direct, std::abs(-positionAngle - aimingAngle));
}

float PitcherThrowTypeView::GetPositionAngle(float aimingAngle) const {
    // The strict comparison keeps positionAngle on a tie, so an aim of 0 counts as the unmirrored
    // side.
    if (doubleSided && std::abs(-positionAngle - aimingAngle) < std::abs(positionAngle - aimingAngle))
        return -positionAngle;
    return positionAngle;
}

bool PitcherThrowTypeView::IsLeftSided(float aimingAngle) const { return GetPositionAngle(aimingAngle) < 0.0F; }

bool PitcherThrowTypeView::ShouldCheckDoubleSided(float aimingAngle) const {
    // Holds only for a positive positionAngle: at 30 the aims between -30 and 30 pass, at -30 none
    // can.
    return doubleSided && -positionAngle < aimingAngle && aimingAngle < positionAngle;
}

void PitcherThrowTypeView::Update() {
    pulsingTimer += ::Engine::Time::UnscaledDeltaTime();
    float scale = notSelectedScale + (selectedScale - notSelectedScale) * std::clamp(throwTypeFactor, 0.0F, 1.0F);
    // At factor 1 with the default fields the scale swings between 1.14 and 1.26, one full beat a
    // second.
    if (throwTypeFactor != 0.0F)
        scale *= 1.0F + pulsingAmplitude * throwTypeFactor *
                            std::sin(pulsingTimer * pulsingSpeed * std::numbers::pi_v<float>);
    if (parent && std::abs(parent->LocalScale().x - scale) > 1e-5F) parent->SetLocalScale(glm::vec3(scale));
    if (!fireParticles) return;
    if (overPowerSwitch) {
        if (!fireParticles->IsPlaying()) fireParticles->Play();
        const float k = std::clamp(cOverPower, 0.0F, 1.0F);
        // The x fields bound the low end of the size and the y fields the high end. By default k =
        // 0 draws from 100 to 150, k = 0.5 from 125 to 175 and k = 1 from 150 to 200.
        fireParticles->SetStartSize(
            ::Engine::Random::Range(particlesMinMaxX.x + (particlesMinMaxX.y - particlesMinMaxX.x) * k,
                                    particlesMinMaxY.x + (particlesMinMaxY.y - particlesMinMaxY.x) * k));
        fireParticles->SetStartColor(fireParticlesGradient.Evaluate(cOverPower));
    } else if (fireParticles->IsPlaying()) {
        fireParticles->Stop();
    }
}

}  // namespace Game
