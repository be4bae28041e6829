/*
 * Checks which ball-hit burst the gameplay effects controller plays for a hit speed, where it
 * plays it, and which throwable trail it finds for a type and rarity. The fixture builds a
 * controller on a new object before a test runs; its helpers hang bursts and trails on that object
 * and read back what plays. Tables of hit speeds and of failed lookups run through the same
 * fixture. Random picks are drawn under fixed seeds, and the bursts are stopped between hits so
 * that a reading belongs to a single hit.
 */
#include "game/simulation/effects/GameplayEffectsController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/simulation/effects/EffectsTestSupport.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "platform/engine/ParticleSystem.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace EffectsTests {
namespace {

using Engine::ParticleSystem;
using Engine::Ref;
using Game::BowlingBallType;
using Game::GameplayEffectsController;
using Game::ThrowableEffectController;

class GameplayEffectsControllerTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        EffectsSceneTest::SetUp();
        holder = Engine::GameObject::Create("Effects");
        effects = holder->AddComponent<GameplayEffectsController>();
    }

    // Bursts are appended in order, so the place in the list stands for the strength: with three
    // of them 0 is light, 1 medium and 2 strong.
    void AddBursts(int count) {
        for (int i = 0; i < count; ++i)
            effects->ballHitPinEffects.push_back(
                Child(*holder, "Burst" + std::to_string(i))->AddComponent<ParticleSystem>());
    }

    // The indices of the bursts that play.
    std::vector<int> Playing() const {
        std::vector<int> playing;
        for (std::size_t i = 0; i < effects->ballHitPinEffects.size(); ++i)
            if (effects->ballHitPinEffects[i]->IsPlaying()) playing.push_back(static_cast<int>(i));
        return playing;
    }

    void StopAll() {
        for (auto& burst : effects->ballHitPinEffects) burst->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }

    // Trails are appended in call order, and that order decides between two trails with the same
    // type and rarity.
    Ref<ThrowableEffectController> AddTrail(const std::string& name, BowlingBallType type, int rarity) {
        auto trail = Child(*holder, name)->AddComponent<ThrowableEffectController>();
        trail->type = type;
        trail->rarity = rarity;
        effects->throwableEffects.push_back(trail);
        return trail;
    }

    Ref<Engine::GameObject> holder;
    Ref<GameplayEffectsController> effects;
};

struct HitCase {
    const char* name;
    int bursts;
    float speed;
    int expected;  // the burst that plays; -1: any one, drawn at random
};

class HitBurstTest : public GameplayEffectsControllerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitBurstTest, PlaysTheBurstOfTheHitStrength) {
    const HitCase& hit = GetParam();
    AddBursts(hit.bursts);
    if (hit.expected >= 0) {
        effects->PlayStrParticle(hit.speed, glm::vec3(0.0F));
        EXPECT_EQ(Playing(), std::vector<int>{hit.expected});
        return;
    }
    // Drawn at random: one burst a hit, and over a few seeds every burst comes up.
    std::set<int> seen;
    // If three bursts are drawn evenly, the chance that 40 draws miss one of them is about 3 *
    // (2/3)^40, well under one in a million.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        // A burst left playing from the seed before would make Playing() return two indices.
        StopAll();
        effects->PlayStrParticle(hit.speed, glm::vec3(0.0F));
        const auto playing = Playing();
        // Fatal, because front() on an empty list below would be undefined.
        ASSERT_EQ(playing.size(), 1U) << "seed " << seed;
        seen.insert(playing.front());
    }
    EXPECT_EQ(static_cast<int>(seen.size()), hit.bursts);
}

INSTANTIATE_TEST_SUITE_P(Strengths, HitBurstTest,
                         ::testing::Values(HitCase{"a slow hit is light", 3, 2.0F, 0},
                                           HitCase{"just below 5.5 is light", 3, 5.49F, 0},
                                           HitCase{"5.5 is medium", 3, 5.5F, 1},
                                           HitCase{"just below 8 is medium", 3, 7.99F, 1},
                                           HitCase{"exactly 8 is random", 3, 8.0F, -1},
                                           HitCase{"above 8 is strong", 3, 8.01F, 2},
                                           HitCase{"strong with two bursts is random", 2, 12.0F, -1},
                                           HitCase{"medium with one burst is random", 1, 6.0F, -1},
                                           HitCase{"light with one burst is that one", 1, 1.0F, 0}),
                         TestSupport::NameField{});

TEST_F(GameplayEffectsControllerTest, TheBurstPlaysAtTheHitPointPlusTheOffset) {
    AddBursts(3);
    effects->pinHitOffset = glm::vec3(0.0F, 0.1F, -0.05F);
    // 9.0 is above 8, so burst 2 moves: y is 0.3 + 0.1 = 0.4 and z is 18.0 - 0.05 = 17.95.
    effects->PlayStrParticle(9.0F, glm::vec3(0.2F, 0.3F, 18.0F));
    const glm::vec3 at = effects->ballHitPinEffects[2]->GetGameObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.2F);
    EXPECT_FLOAT_EQ(at.y, 0.4F);
    EXPECT_FLOAT_EQ(at.z, 17.95F);
    EXPECT_EQ(effects->ballHitPinEffects[0]->GetGameObject().GetTransform().Position(), glm::vec3(0.0F))
        << "the bursts that do not play stay where they are";
}

TEST_F(GameplayEffectsControllerTest, WithoutBurstsAHitPlaysNothing) {
    EXPECT_FALSE(effects->GetRandomParticle());
    effects->PlayStrParticle(3.0F, glm::vec3(0.0F));
    effects->PlayStrParticle(9.0F, glm::vec3(0.0F));
    effects->PlayRandomParticle();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(GameplayEffectsControllerTest, TrailsAreFoundByTypeAndRarityTheFirstOneWinning) {
    const auto heavyCommon = AddTrail("HeavyCommon", BowlingBallType::HEAVY, 0);
    const auto heavyRare = AddTrail("HeavyRare", BowlingBallType::HEAVY, 1);
    const auto fastCommon = AddTrail("FastCommon", BowlingBallType::FAST, 0);
    // Same type and rarity as heavyRare but added later, so the lookup for (0, 1) must not return
    // it.
    AddTrail("HeavyRareAgain", BowlingBallType::HEAVY, 1);

    TestSupport::LogCapture log;
    EXPECT_EQ(effects->GetThrowableEffect(0, 0), heavyCommon);
    EXPECT_EQ(effects->GetThrowableEffect(0, 1), heavyRare);
    EXPECT_EQ(effects->GetThrowableEffect(2, 0), fastCommon);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No effects for type"), 0);
}

struct MissingTrailCase {
    const char* name;
    int type;
    int rarity;
    const char* message;
};

class MissingTrailTest : public GameplayEffectsControllerTest, public ::testing::WithParamInterface<MissingTrailCase> {};

TEST_P(MissingTrailTest, IsLoggedWithTheTypeNameAndGivesNone) {
    AddTrail("HeavyCommon", BowlingBallType::HEAVY, 0);
    AddTrail("FastCommon", BowlingBallType::FAST, 0);
    TestSupport::LogCapture log;
    EXPECT_FALSE(effects->GetThrowableEffect(GetParam().type, GetParam().rarity));
    EXPECT_EQ(log.Count(Engine::LogType::Error, GetParam().message), 1);
}

// Type 2 has a trail, but of rarity 0, so a match on the type alone must not count. Type 1 has
// none at all. The message gives the type's name, not the number passed in.
INSTANTIATE_TEST_SUITE_P(Lookups, MissingTrailTest,
                         ::testing::Values(MissingTrailCase{"a rarity the type lacks", 2, 3, "No effects for type: FAST"},
                                           MissingTrailCase{"a type with no trail", 1, 0,
                                                            "No effects for type: ACCURACY"}),
                         TestSupport::NameField{});

}  // namespace
}  // namespace EffectsTests
