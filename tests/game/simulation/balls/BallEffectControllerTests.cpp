/*
 * Drives a ball's effects with throw power and positions and checks the particles, shadow and
 * trail that result, then checks a separate lookup from value to colour. The fixture builds the
 * whole effect hierarchy in code and calls Init last, which gathers the power systems and switches
 * the trail effect off. CheckParticle then starts or stops systems and restyles them from one
 * power value. The controller remembers whether the perfect power was reached and whether a follow
 * choice was made, so the outcome of a call depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/ColorToThreshold.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Renderer.h"

namespace {

using Engine::Color;
using Engine::Ref;
using Game::BallEffectController;
using Game::ThrowableEffectController;

Ref<Engine::ParticleSystem> System(const std::string& name, Engine::Transform* parent = nullptr) {
    auto object = Engine::GameObject::Create(name);
    if (parent) object->GetTransform().SetParent(parent, false);
    return object->AddComponent<Engine::ParticleSystem>();
}

// With keys at 0 and 1 the colour at t is a plain blend, from + t * (to - from), which lets the
// tests work out expected colours by hand.
Engine::Gradient TwoColours(const Color& from, const Color& to) {
    Engine::Gradient gradient;
    gradient.colorKeys = {{from, 0.0F}, {to, 1.0F}};
    return gradient;
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5F);
    EXPECT_NEAR(actual.g, expected.g, 1e-5F);
    EXPECT_NEAR(actual.b, expected.b, 1e-5F);
    EXPECT_NEAR(actual.a, expected.a, 1e-5F);
}

// A ball's effects built the way its template builds them: power particles with a child system,
// a perfect burst, a shadow with a material of its own, and one trail effect with a trail, a
// particle system and a constant particle system.
class BallEffectControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        auto ball = Engine::GameObject::Create("Ball");
        effects = ball->AddComponent<BallEffectController>();
        effects->powerParticles = System("PowerParticles");
        powerChild = System("Sparks", &effects->powerParticles->GetTransform());
        perAxisChild = System("Streaks", &effects->powerParticles->GetTransform());
        // This system is sized per axis, the case in which the controller must leave the size
        // alone. Its 0.7 lies outside the 0.1 to 0.5 power range, so a size written by mistake
        // could not go unnoticed.
        perAxisChild->SetStartSize3D(true);
        perAxisChild->SetStartSize(0.7F);
        perAxisChild->SetStartColor({0.0F, 0.0F, 0.0F, 0.25F});
        effects->perfectParticles = System("PerfectParticles");
        // Both thresholds are compared strictly, and the step tables below reuse these exact
        // literals to test equality without rounding error.
        effects->minimumPowerThreshold = 0.2F;
        effects->perfectThreshold = 0.969F;
        effects->powerParticleSizeMinMax = {0.1F, 0.5F};
        effects->powerParticleSpeedMinMax = {1.0F, 3.0F};
        effects->powerParticlesColors = TwoColours({0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 0.0F, 0.0F, 1.0F});
        auto shadow = Engine::GameObject::Create("ShadowModel");
        effects->shadowModel = shadow->AddComponent<Engine::Renderer>();
        effects->shadowModel->SetMaterial(Engine::Material::Create("Ball/Shadow"));
        effects->shadowScaleMinMax = {0.2F, 0.4F};
        effects->shadowGradient = TwoColours(Color::Black(), Color::White());

        auto trailObject = Engine::GameObject::Create("Trail");
        trail = trailObject->AddComponent<ThrowableEffectController>();
        trail->trails = {trailObject->AddComponent<Engine::Renderer>()};
        trail->particles = {System("Sparkles", &trailObject->GetTransform())};
        trail->constantParticles = {System("Glow", &trailObject->GetTransform())};
        // Init must follow the parenting above, because it collects the power systems from the
        // hierarchy as it stands at that moment. The 0.8 is the trail's base scale, restored when
        // following starts.
        effects->Init(trail, 0.8F);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Ref<BallEffectController> effects;
    Ref<Engine::ParticleSystem> powerChild;
    Ref<Engine::ParticleSystem> perAxisChild;
    Ref<ThrowableEffectController> trail;
};

TEST_F(BallEffectControllerTest, InitTurnsTheTrailEffectOffAndCollectsThePowerSystems) {
    // Everything is switched on first, so the off states below can only come from Init.
    trail->SetTrailActive(true);
    trail->SetParticlesActive(true);
    trail->SetConstantParticleEffectsActive(true);
    // SetUp has already run Init once. The list must be cleared here: the parent and its two
    // children make 3 entries, where appending would make 6.
    effects->Init(trail, 0.8F);
    EXPECT_FALSE(trail->trails.front()->Enabled());
    EXPECT_FALSE(trail->particles.front()->IsPlaying());
    EXPECT_FALSE(trail->constantParticles.front()->IsPlaying());
    // Init again collects afresh rather than adding to what the last Init found.
    EXPECT_EQ(effects->powerMains.size(), 3U);
}

TEST_F(BallEffectControllerTest, ThePerfectBurstPlaysEachTimeThePowerRisesAboveItsThreshold) {
    struct Step {
        float power;
        bool burst;
        bool achieved;
    };
    // Equal to the threshold neither starts the burst nor ends it.
    const std::vector<Step> steps = {{0.5F, false, false},  {0.98F, true, true},  {0.99F, false, true},
                                     {0.969F, false, true}, {0.5F, false, false}, {0.97F, true, true},
                                     {0.969F, false, true}, {0.0F, false, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Clearing the system before each step makes IsPlaying tell whether this very call started
        // a burst, not whether an earlier one is still running.
        effects->perfectParticles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        effects->CheckParticle(steps[i].power);
        EXPECT_EQ(effects->perfectParticles->IsPlaying(), steps[i].burst) << "step " << i;
        EXPECT_EQ(effects->perfectAchieved, steps[i].achieved) << "step " << i;
    }
}

// Starting needs more than 0.2 and stopping needs less, so 0.2 keeps whatever state came before.
// The table visits it three times: stopped at first, playing after 0.3, stopped again after 0.19.
// Nothing is reset between the steps, since that history is what is tested.
TEST_F(BallEffectControllerTest, PowerParticlesStartAboveTheMinimumAndStopBelowIt) {
    struct Step {
        float power;
        bool playing;
    };
    // Exactly at the minimum they never start, and once playing they go on.
    const std::vector<Step> steps = {{0.2F, false}, {0.1F, false}, {0.3F, true},
                                     {0.2F, true},  {0.19F, false}, {0.2F, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        effects->CheckParticle(steps[i].power);
        EXPECT_EQ(effects->powerParticles->IsPlaying(), steps[i].playing) << "step " << i;
        EXPECT_EQ(powerChild->IsPlaying(), steps[i].playing) << "step " << i;
    }
}

TEST_F(BallEffectControllerTest, ThePowerSetsColourSizeAndSpeedOfEveryPowerSystem) {
    // The opacity is changed after Init, so the expected 0.5 shows that the controller reads the
    // current alpha when it recolours instead of one stored by Init.
    powerChild->SetStartColor({1.0F, 1.0F, 1.0F, 0.5F});
    effects->CheckParticle(0.25F);
    // At 0.25, just above the 0.2 minimum, the size is 0.1 + 0.25 * 0.4 = 0.2 and the speed 1 +
    // 0.25 * 2 = 1.5.
    for (const auto& system : {effects->powerParticles, powerChild}) {
        EXPECT_NEAR(system->StartSize(), 0.1F + 0.25F * 0.4F, 1e-5F);
        EXPECT_NEAR(system->SimulationSpeed(), 1.0F + 0.25F * 2.0F, 1e-5F);
    }
    // The colour follows the gradient; each system keeps its own opacity.
    ExpectColor(effects->powerParticles->StartColor(), {0.25F, 0.0F, 0.75F, 1.0F});
    ExpectColor(powerChild->StartColor(), {0.25F, 0.0F, 0.75F, 0.5F});
    ExpectColor(perAxisChild->StartColor(), {0.25F, 0.0F, 0.75F, 0.25F});
    // A system sized per axis keeps its size.
    EXPECT_FLOAT_EQ(perAxisChild->StartSize(), 0.7F);

    // Above full power the size and speed stay at their maximum.
    effects->CheckParticle(1.5F);
    // Without the clamp a power of 1.5 would give a size of 0.7 and a speed of 4.
    EXPECT_NEAR(powerChild->StartSize(), 0.5F, 1e-5F);
    EXPECT_NEAR(powerChild->SimulationSpeed(), 3.0F, 1e-5F);
}

TEST_F(BallEffectControllerTest, TheShadowScalesAndColoursWithThePower) {
    struct Case {
        const char* name;
        float t;
        float scale;
        float grey;
    };
    // The input is clamped to 0..1 before both blends: -1 gives the minimum scale and black, 2 the
    // maximum scale and white, and 0.5 gives 0.2 + 0.5 * 0.2 = 0.3.
    const std::array cases = {Case{"below_zero", -1.0F, 0.2F, 0.0F}, Case{"half", 0.5F, 0.3F, 0.5F},
                              Case{"above_one", 2.0F, 0.4F, 1.0F}};
    for (const auto& c : cases) {
        effects->RecalculateShadowScale(c.t);
        effects->RecalculateShadowColor(c.t);
        EXPECT_NEAR(effects->shadowModel->GetTransform().LocalScale().x, c.scale, 1e-5F) << c.name;
        // Comparing against a vector filled with x proves the scale uniform, so checking x against
        // the table is enough.
        EXPECT_EQ(effects->shadowModel->GetTransform().LocalScale(), glm::vec3(effects->shadowModel->GetTransform().LocalScale().x))
            << c.name;
        ExpectColor(effects->shadowModel->GetMaterial()->GetColor(BallEffectController::FresnelColorProperty),
                    {c.grey, c.grey, c.grey, 1.0F});
    }
}

TEST_F(BallEffectControllerTest, TheTrailFollowsTheRootUntilTheFirstChoiceThenTheModel) {
    const glm::vec3 model{0.1F, 0.3F, -0.5F};
    const glm::vec3 root{0.0F, 0.108F, 0.4F};
    effects->UpdatePos(model, root);
    EXPECT_EQ(trail->GetTransform().Position(), root);
    EXPECT_EQ(effects->powerParticles->GetTransform().Position(), model);
    EXPECT_EQ(effects->perfectParticles->GetTransform().Position(), model);

    // A scale other than the base 0.8 makes it visible which of the later calls restores it.
    trail->SetEffectScale(0.3F);
    // Even false counts as the first choice: it moves the trail from the root to the model but
    // leaves the scale at 0.3.
    effects->ActivateEffectsFollow(false);
    effects->UpdatePos(model, root);
    EXPECT_EQ(trail->GetTransform().Position(), model);
    EXPECT_EQ(trail->constantParticles.front()->GetTransform().LocalScale(), glm::vec3(0.3F));

    // Following puts the trail back to its base scale; the follow is never undone.
    effects->ActivateEffectsFollow(true);
    EXPECT_EQ(trail->constantParticles.front()->GetTransform().LocalScale(), glm::vec3(0.8F));
    effects->ActivateEffectsFollow(false);
    EXPECT_TRUE(effects->EffectsFollowTarget());
}

// An empty trail is a valid setup. Each call that would touch the trail has to skip it, while the
// particles still react: 0.5 is above the 0.2 minimum.
TEST_F(BallEffectControllerTest, EffectsWithoutATrailStillDriveParticlesAndShadow) {
    effects->Init({}, 0.5F);
    effects->SetAllEffectsActive(true);
    effects->ActivateEffectsFollow(true);
    effects->UpdatePos({1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    effects->CheckParticle(0.5F);
    EXPECT_TRUE(effects->powerParticles->IsPlaying());
}

TEST(ColorToThresholdTest, TheHighestThresholdBelowTheValueGivesTheColour) {
    const Color red{1.0F, 0.0F, 0.0F, 1.0F};
    const Color green{0.0F, 1.0F, 0.0F, 1.0F};
    const Color blue{0.0F, 0.0F, 1.0F, 1.0F};
    // The comparison is strict, so a value equal to a threshold still gets the colour below it:
    // 0.5 exceeds only 0.2 and gives red, 0.6 exceeds 0.5 too and gives green. When no threshold
    // is exceeded, or the table is empty, the result is white.
    const std::vector<Game::ColorToThreshold> table = {{red, 0.2F}, {green, 0.5F}, {blue, 0.8F}};
    struct Case {
        const char* name;
        float value;
        Color expected;
    };
    const std::array cases = {Case{"below_all", 0.1F, Color::White()}, Case{"at_the_first", 0.2F, Color::White()},
                              Case{"past_the_first", 0.3F, red},       Case{"at_the_second", 0.5F, red},
                              Case{"past_the_second", 0.6F, green},    Case{"past_all", 0.9F, blue}};
    for (const auto& c : cases) EXPECT_EQ(Game::ColorToThreshold::GetColor(table, c.value), c.expected) << c.name;
    EXPECT_EQ(Game::ColorToThreshold::GetColor({}, 1.0F), Color::White());
}

}  // namespace
