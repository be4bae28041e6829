/*
 * Loads the match effects template from the resources and checks that what it refers to is really
 * there. It looks up a trail for each pair of type and rarity, then plays a pin burst and checks
 * that the expected one runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/simulation/ball/ThrowableEffectController.h"
#include "game/simulation/effects/EffectsTestSupport.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "support/LogCapture.h"

namespace EffectsTests {
namespace {

using Engine::Ref;

class EffectsContentTest : public EffectsSceneTest {
protected:

    // ASSERT macros return nothing and so cannot be used in a function with a result. A failed
    // load is reported and gives an empty reference, which the caller has to test.
    static Ref<Engine::GameObject> Instantiate(const std::string& path) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value) : Ref<Engine::GameObject>{};
    }
};

TEST_F(EffectsContentTest, TheMatchEffectsHoldThreeBurstsAndATrailForEveryTypeAndRarity) {
    auto holder = Instantiate("Bundles/GameEffectsController");
    ASSERT_TRUE(holder);
    auto effects = holder->GetComponent<Game::GameplayEffectsController>();
    ASSERT_TRUE(effects);
    ASSERT_EQ(effects->ballHitPinEffects.size(), 3U);
    for (const auto& burst : effects->ballHitPinEffects) EXPECT_TRUE(burst);

    TestSupport::LogCapture log;
    // Three types by four rarities make 12 lookups. Comparing type and rarity catches a trail
    // stored in another pair's place.
    for (int type = 0; type < 3; ++type) {
        for (int rarity = 0; rarity < 4; ++rarity) {
            auto trail = effects->GetThrowableEffect(type, rarity);
            ASSERT_TRUE(trail) << "type " << type << " rarity " << rarity;
            EXPECT_EQ(static_cast<int>(trail->type), type);
            EXPECT_EQ(trail->rarity, rarity);
            EXPECT_FALSE(trail->trails.empty());
            for (const auto& renderer : trail->trails) EXPECT_TRUE(renderer);
            // constantParticles may be empty, unlike trails, but an entry it does hold must be
            // set.
            for (const auto& system : trail->constantParticles) EXPECT_TRUE(system);
        }
    }
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{});

    // A first argument of 9.0 must start the burst at index 2, the last of the three.
    effects->PlayStrParticle(9.0F, glm::vec3(0.0F, 0.0F, 18.0F));
    EXPECT_TRUE(effects->ballHitPinEffects[2]->IsPlaying());
}

}  // namespace
}  // namespace EffectsTests
