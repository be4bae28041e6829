/*
 * Runs the chest glow from its shipped template and checks its rarity table, its hidden state and
 * its fades. SetUp loads and starts the glow; the tests then call Set, ResetScale or a fade and
 * read scale, colour and texture back from the sprite renderer. Hidden means a scale of zero,
 * which is separate from the alpha the fades change. Time passes only through RunFrames, so each
 * fade check depends on the fixed frame time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/utility/ReflectionUtility.h"
#include "meta/widgets/WidgetEngine.h"
#include "meta/widgets/chests/BottomChestEffectHandler.h"
#include "meta/widgets/chests/ChestWidgetsTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "support/LogCapture.h"

namespace BottomChestEffectHandlerTests {
namespace {

using Game::BottomChestEffectHandler;

// The shipped glow, started.
class BottomChestEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetTests::StartWidgetEngine();
        // At 0.02 seconds per frame, 10 frames make 0.2 seconds. The frame counts in the fade test
        // are chosen from this value.
        Engine::PlayerLoop::SetFrameTime(0.02);
        // The chest types are registered before the template is loaded and instantiated, so that
        // its components can be created by type.
        Game::RegisterChestWidgetsTypes(Halvoran::Utility::ReflectionUtility::Registry());
        const auto loaded = Engine::Templates::Load("UI/Chests/BottomChestEffect");
        ASSERT_TRUE(loaded) << loaded.error;
        root = Engine::Templates::Instantiate(*loaded.value, nullptr);
        glow = root ? root->GetComponent<BottomChestEffectHandler>() : Engine::Ref<BottomChestEffectHandler>{};
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use glow
        // and its renderer without checking them again.
        ASSERT_TRUE(glow && glow->spriteRenderer);
        Engine::PlayerLoop::RunFrame();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    glm::vec3 Scale() const { return glow->spriteRenderer->GetTransform().LocalScale(); }
    float Alpha() const { return glow->spriteRenderer->Color().a; }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Engine::PlayerLoop::RunFrame();
    }

    TestSupport::LogCapture log;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<BottomChestEffectHandler> glow;
};

TEST_F(BottomChestEffectTest, EachRarityHasOneEntryAndTheGlowStaysHiddenUntilOneIsSet) {
    std::set<std::string> rarities;
    for (const auto& entry : glow->data) {
        // insert reports false in second when the rarity is already in the set, which is how a
        // duplicate entry is found.
        EXPECT_TRUE(rarities.insert(entry.rarity).second) << "two entries for " << entry.rarity;
        EXPECT_TRUE(entry.sprite.IsSet()) << entry.rarity;
        EXPECT_GT(entry.localScale.x, 0.0F) << entry.rarity;
    }
    EXPECT_EQ(rarities, (std::set<std::string>{"common", "rare", "epic", "legendary"}));
    EXPECT_EQ(Scale(), glm::vec3(0.0F)) << "started without a rarity";

    for (const auto& entry : glow->data) {
        glow->Set(entry.rarity);
        EXPECT_EQ(Scale(), entry.localScale) << entry.rarity;
        EXPECT_EQ(glow->spriteRenderer->Color(), entry.color) << entry.rarity;
        const auto& texture = glow->spriteRenderer->Texture();
        ASSERT_TRUE(texture) << entry.rarity;
        EXPECT_EQ(texture->Name(), entry.sprite.name);
        EXPECT_EQ(texture->Width(), static_cast<int>(entry.sprite.size.x));
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(BottomChestEffectTest, AnUnknownRarityLeavesTheGlowAsItWasAndResetHidesIt) {
    // A real rarity is set first, so that "unchanged" means a visible glow stays and is not
    // confused with the hidden start state.
    glow->Set("epic");
    const auto scale = Scale();
    const auto colour = glow->spriteRenderer->Color();
    const auto* texture = glow->spriteRenderer->Texture().Get();
    // "Epic" differs from a known rarity only in its capital letter, so the lookup has to be
    // case-sensitive.
    for (const char* rarity : {"mythic", "", "Epic"}) {
        glow->Set(rarity);
        EXPECT_EQ(Scale(), scale) << rarity;
        EXPECT_EQ(glow->spriteRenderer->Color(), colour) << rarity;
        EXPECT_EQ(glow->spriteRenderer->Texture().Get(), texture) << rarity;
    }
    glow->ResetScale();
    EXPECT_EQ(Scale(), glm::vec3(0.0F));
}

TEST_F(BottomChestEffectTest, FadesStartFromTheirEndAndKeepTheColour) {
    glow->Set("rare");
    const auto colour = glow->spriteRenderer->Color();
    // Half a second is 25 frames. After 10 the alpha must lie strictly between the ends, and after
    // 40 the fade is over.
    glow->FadeIn(0.5F);
    EXPECT_EQ(Alpha(), 0.0F) << "a fade in starts transparent at once";
    RunFrames(10);
    EXPECT_GT(Alpha(), 0.0F);
    EXPECT_LT(Alpha(), 1.0F);
    RunFrames(30);
    EXPECT_EQ(Alpha(), 1.0F);

    // Starting from 0.3 makes the jump to opaque visible; from an alpha of 1 the check could not
    // fail.
    glow->SetSpriteAlpha(0.3F);
    glow->FadeOut(0.2F);
    EXPECT_EQ(Alpha(), 1.0F) << "a fade out starts opaque at once";
    RunFrames(20);
    EXPECT_EQ(Alpha(), 0.0F);
    const auto faded = glow->spriteRenderer->Color();
    EXPECT_EQ((glm::vec3(faded.r, faded.g, faded.b)), (glm::vec3(colour.r, colour.g, colour.b)));

    // A fade started over a running one takes over.
    glow->FadeIn(1.0F);
    // The fade in is stopped a tenth of the way through. By the final check 0.5 seconds have
    // passed since it began, so if it were still running it would hold the alpha above 0.
    RunFrames(5);
    glow->FadeOut(0.1F);
    RunFrames(20);
    EXPECT_EQ(Alpha(), 0.0F);
}

}  // namespace
}  // namespace BottomChestEffectHandlerTests
