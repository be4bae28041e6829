/*
 * Fills the slots of a ball rack with models made from a template. The public calls choose a ball
 * type's slot list and either all of its slots or the left or right one, and all of them end in
 * the FillBalls that handles a single slot. That one removes the old ball, creates the new one at
 * a random rotation and sets its shadows and light probes. The rack also registers itself in the
 * project container while it exists, replacing an earlier one.
 */
#include "game/simulation/effects/BallStandController.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "framework/logging/Log.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"

namespace Game {

namespace {

// A rotation drawn uniformly over all orientations (Shoemake's method), from the engine's one
// random source so that a seeded run repeats.
glm::quat RandomRotation() {
    // Three separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified and a seeded run could differ between compilers.
    const float u1 = ::Engine::Random::Value();
    const float u2 = ::Engine::Random::Value();
    const float u3 = ::Engine::Random::Value();
    constexpr float TwoPi = 2.0F * std::numbers::pi_v<float>;
    const float a = std::sqrt(1.0F - u1);
    const float b = std::sqrt(u1);
    // The glm constructor takes w first, then x, y and z. The squares of a and b add up to 1, so
    // the length is already 1 up to rounding, which normalize removes: u1 = 0.25 gives 0.75 +
    // 0.25.
    return glm::normalize(glm::quat(b * std::cos(TwoPi * u3), a * std::sin(TwoPi * u2), a * std::cos(TwoPi * u2),
                                    b * std::sin(TwoPi * u3)));
}

// The ball's meshes under the slot: the slot's own renderers (and sprites) are the rack's.
std::vector<::Engine::Ref<::Engine::Renderer>> BallRenderers(const ::Engine::Transform& slot) {
    std::vector<::Engine::Ref<::Engine::Renderer>> renderers;
    for (auto& renderer : slot.GetGameObject().GetComponentsInChildren<::Engine::Renderer>(true)) {
        // Compares addresses, so only renderers on the slot's very own object are left out, not
        // those on objects below it.
        if (&renderer->GetGameObject() == &slot.GetGameObject()) continue;
        if (renderer.As<::Engine::SpriteRenderer>()) continue;
        renderers.push_back(renderer);
    }
    return renderers;
}

}  // namespace

void BallStandController::Awake() {
    auto* container = Dalvo::ProjectDIContainer::Instance();
    // A scene shown without the project (a tool, a test of the scene alone) has no container.
    if (!container) return;
    // Removes an older rack's registration first, so that this one takes its place.
    container->Unregister<BallStandController>();
    container->Register(std::static_pointer_cast<BallStandController>(shared_from_this()));
}

void BallStandController::OnDestroy() {
    // A newer rack may have taken the registration: it stays reachable.
    if (auto* container = Dalvo::ProjectDIContainer::Instance()) container->UnregisterIfRegistered(this);
}

// Filling all slots turns shadows and light probes off for the balls, while the left and right
// calls below leave both on.
void BallStandController::FillHeavyAll(const BallTemplate& ballTemplate) { FillBalls(heavyBallTrs, ballTemplate, true, true); }
void BallStandController::FillFastAll(const BallTemplate& ballTemplate) { FillBalls(fastBallTrs, ballTemplate, true, true); }
void BallStandController::FillAccuracyAll(const BallTemplate& ballTemplate) {
    FillBalls(accuracyBallTrs, ballTemplate, true, true);
}

void BallStandController::FillHeavyL(const BallTemplate& ballTemplate) { FillSlot(heavyBallTrs, LeftSlot, ballTemplate); }
void BallStandController::FillFastL(const BallTemplate& ballTemplate) { FillSlot(fastBallTrs, LeftSlot, ballTemplate); }
void BallStandController::FillAccuracyL(const BallTemplate& ballTemplate) {
    FillSlot(accuracyBallTrs, LeftSlot, ballTemplate);
}
void BallStandController::FillHeavyR(const BallTemplate& ballTemplate) { FillSlot(heavyBallTrs, RightSlot, ballTemplate); }
void BallStandController::FillFastR(const BallTemplate& ballTemplate) { FillSlot(fastBallTrs, RightSlot, ballTemplate); }
void BallStandController::FillAccuracyR(const BallTemplate& ballTemplate) {
    FillSlot(accuracyBallTrs, RightSlot, ballTemplate);
}

void BallStandController::FillSlot(const Slots& slots, std::size_t index, const BallTemplate& ballTemplate) {
    // The lists come with the rack and may be shorter than expected: with one slot, index 1 is
    // logged and nothing changes.
    if (index >= slots.size()) {
        Halvoran::Log::Error("BallStandController: the rack has no slot " + std::to_string(index) + " for this ball type.");
        return;
    }
    FillBalls(slots[index], ballTemplate, false, false);
}

void BallStandController::FillBalls(const Slots& slots, const BallTemplate& ballTemplate, bool blockShadows,
                                    bool blockProbes) {
    // A slot that fails is logged and left by the inner call, so the remaining ones are still
    // filled.
    for (const auto& slot : slots) FillBalls(slot, ballTemplate, blockShadows, blockProbes);
}

void BallStandController::FillBalls(const ::Engine::Ref<::Engine::Transform>& slot, const BallTemplate& ballTemplate,
                                    bool blockShadows, bool blockProbes) {
    if (!slot) {
        Halvoran::Log::Error("BallStandController: a rack slot is gone.");
        return;
    }
    if (!ballTemplate) {
        Halvoran::Log::Error("BallStandController: no ball template for the slot '" + slot->GetGameObject().Name() + "'.");
        return;
    }
    // Both checks come before this, so a missing template leaves the old ball in place. The whole
    // object of each ball mesh is destroyed, not just its renderer, while the rack's own meshes
    // and sprites survive because BallRenderers leaves them out.
    for (const auto& renderer : BallRenderers(*slot)) ::Engine::Object::Destroy(&renderer->GetGameObject());

    auto ball = ::Engine::Templates::Instantiate(*ballTemplate, slot.Get());
    // The rotation is local and is set after parenting, so it turns the ball within its slot.
    ball->GetTransform().SetLocalRotation(RandomRotation());

    const auto shadows = blockShadows ? ::Engine::ShadowCastingMode::Off : ::Engine::ShadowCastingMode::On;
    const auto probes = blockProbes ? ::Engine::LightProbeUsage::Off : ::Engine::LightProbeUsage::BlendProbes;
    // Collected afresh, because the list used for the removal does not hold the new ball's
    // renderers.
    for (const auto& renderer : BallRenderers(*slot)) {
        renderer->SetShadowCasting(shadows);
        renderer->SetLightProbeUsage(probes);
    }
}

}  // namespace Game
