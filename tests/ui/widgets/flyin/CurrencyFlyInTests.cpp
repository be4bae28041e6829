/*
 * Plays currency icons and their amount label through simulated frames and checks where they are
 * at chosen moments. Play() takes icons from a pool and sends them to the target; each goes back
 * to the pool as it arrives, and the controller switches itself off when the sequence ends. Frames
 * have a fixed length, so a frame count stands for an exact time, and the counts of active and
 * inactive icons show how far the flight has come. Band choice, amount text and pool filling are
 * tested without a flight.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/utility/ReflectionUtility.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/flyin/CurrencyAnimationController.h"
#include "ui/widgets/flyin/CurrencyObject.h"
#include "ui/widgets/flyin/VictoryObject.h"

namespace {

using Halvoran::UI::Widgets::CurrencyAnimationController;
using Halvoran::UI::Widgets::CurrencyObject;
using Halvoran::UI::Widgets::CurrencyObjectPool;
using Halvoran::UI::Widgets::VictoryObject;

// Seconds per frame, so 40 frames make one second. The frame counts in the tests are worked out
// from this value and must change with it.
constexpr double Frame = 0.025;

class CurrencyFlyInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(Frame);
        Engine::Time::SetTimeScale(1.0F);
        // A fixed seed makes the engine's random draws the same on each run.
        Engine::Random::InitState(11);
        UiFrameworkSupport::RegisterGlobalTypes();
        // The engine's graphics are described there; icons are copied through those records.
        Halvoran::Localization::RegisterLocalizationTypes(Halvoran::Utility::ReflectionUtility::Registry());
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // A controller with the times of the fly-in example, woken with the given pool size.
    Engine::Ref<CurrencyAnimationController> MakeController(std::uint32_t poolSize) {
        auto root = Engine::GameObject::Create("CoinsFlyIn");
        // The root stays inactive while it is being built, so the controller does not wake until
        // SetActive(true) at the end, when its pool size, template and ranges are all in place.
        root->SetActive(false);
        auto parent = Engine::GameObject::Create("Particles");
        parent->GetTransform().SetParent(&root->GetTransform());
        auto icon = Engine::GameObject::Create("Coin");
        // The template coin is inactive too, so it is not itself an icon on show.
        icon->SetActive(false);
        auto coin = icon->AddComponent<CurrencyObject>();
        coin->particleRenderer = icon->AddComponent<Engine::UI::Image>();
        auto amount = Engine::GameObject::Create("Amount");
        amount->GetTransform().SetParent(&root->GetTransform());
        auto backdrop = Engine::GameObject::Create("Backdrop");
        backdrop->GetTransform().SetParent(&amount->GetTransform());

        auto controller = root->AddComponent<CurrencyAnimationController>();
        controller->particlesParent = Engine::Ref<Engine::Transform>::From(&parent->GetTransform());
        controller->objectPoolSize = poolSize;
        controller->objectTemplate = coin;
        controller->allSpreadTime = 0.5F;
        controller->spreadTime = 0.3F;
        controller->flightTime = 0.6F;
        controller->amountLabel = amount->AddComponent<Engine::UI::Text>();
        controller->amountFadeRenderer = backdrop->AddComponent<Engine::UI::Image>();
        controller->amountTransform = Engine::Ref<Engine::Transform>::From(&amount->GetTransform());
        // The three lists are read by index: entry i gives a band's amounts, its icon counts and
        // its spread. Here amounts from 100 to 1000 give 8 to 20 icons and a spread of 2.
        controller->amountRanges = {{0.0F, 100.0F}, {100.0F, 1000.0F}};
        controller->particlestRanges = {{3.0F, 8.0F}, {8.0F, 20.0F}};
        controller->spreadRanges = {1.0F, 2.0F};
        root->SetActive(true);
        return controller;
    }

    Engine::Ref<Engine::Transform> MakeTarget(const glm::vec3& at) {
        auto target = Engine::GameObject::Create("CoinsCounter");
        target->GetTransform().SetPosition(at);
        return Engine::Ref<Engine::Transform>::From(&target->GetTransform());
    }
};

// An amount and the band expected for it. Leaving all three lists empty means that the controller
// keeps the bands set by MakeController().
struct BandCase {
    std::string name;
    std::vector<glm::vec2> amounts;
    std::vector<glm::vec2> icons;
    std::vector<float> spreads;
    int count;
    int expectedIcons;
    float expectedSpread;
};

class FlyInBandTest : public CurrencyFlyInTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FlyInBandTest, TheAmountChoosesItsBandAndIconCount) {
    const BandCase& c = GetParam();
    auto controller = MakeController(0);
    // One filled list is enough to replace all three, which lets NoBandsGiveNoIcons pass an empty
    // icon list on purpose.
    if (!c.amounts.empty() || !c.icons.empty() || !c.spreads.empty()) {
        controller->amountRanges = c.amounts;
        controller->particlestRanges = c.icons;
        controller->spreadRanges = c.spreads;
    }
    const auto band = controller->BandFor(c.count);
    EXPECT_EQ(band.count, c.expectedIcons);
    EXPECT_EQ(band.spreadRange, c.expectedSpread);
}

// Inside a band the icon count grows in step with the amount: 550 is halfway from 100 to 1000, so
// it gives 8 + 0.5 x 12 = 14. At 100 both bands would give 8 icons, and the spread of 2 shows that
// the second was chosen. A band from 5 to 5 has no width to divide by and gives its full count.
// With a single spread only the first band counts, so 550 lies in none and takes that band in
// full.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyInBandTest,
    ::testing::Values(BandCase{"MiddleOfTheSecondBand", {}, {}, {}, 550, 14, 2.0F},
                      BandCase{"StartOfTheSecondBand", {}, {}, {}, 100, 8, 2.0F},
                      BandCase{"InNoBandTakesTheFirstInFull", {}, {}, {}, 5000, 8, 1.0F},
                      BandCase{"NegativeTakesTheFirstAtItsStart", {}, {}, {}, -5, 3, 1.0F},
                      BandCase{"BandOfOneAmountGivesItsFullCount", {{5.0F, 5.0F}}, {{2.0F, 6.0F}}, {0.5F}, 5, 6, 0.5F},
                      BandCase{"UnequalListsUseTheShortest",
                               {{0.0F, 100.0F}, {100.0F, 1000.0F}},
                               {{3.0F, 8.0F}, {8.0F, 20.0F}},
                               {1.0F},
                               550,
                               8,
                               1.0F},
                      BandCase{"NoBandsGiveNoIcons", {{0.0F, 100.0F}}, {}, {1.0F}, 50, 0, 0.0F}),
    TestSupport::NameField{});

// Zero is formatted like a positive amount and gets the plus sign. A negative amount skips the
// format, which would otherwise put a plus in front of the minus.
TEST_F(CurrencyFlyInTest, TheLabelShowsTheFormattedAmountOrThePlainNegativeNumber) {
    auto controller = MakeController(0);
    EXPECT_EQ(controller->AmountText(1234), "+1,234");
    EXPECT_EQ(controller->AmountText(0), "+0");
    EXPECT_EQ(controller->AmountText(-5), "-5");
}

TEST_F(CurrencyFlyInTest, AMalformedAmountFormatLogsOnceAndShowsThePlainNumber) {
    auto controller = MakeController(0);
    TestSupport::LogCapture log;
    // The closing brace is missing. Both calls fall back to the plain number, without plus or
    // thousands separator, but only the first logs, so a bad format does not fill the log.
    controller->amountFormat = "+{0:N0";
    EXPECT_EQ(controller->AmountText(1234), "1234");
    EXPECT_EQ(controller->AmountText(7), "7");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "the amount format '+{0:N0' is malformed"), 1);
}

TEST_F(CurrencyFlyInTest, ThePoolIsPreparedFiveIconsAFrameAndTheControllerThenRests) {
    // The pool is filled in whole batches of five, so a size of 12 ends at 15. Nothing is made
    // while waking; the fourth frame adds no more, and by then the controller is inactive.
    auto controller = MakeController(12);
    EXPECT_EQ(controller->ObjectPool()->Inactive(), 0);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        counts.push_back(controller->ObjectPool()->Inactive());
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 10, 15, 15}));
    EXPECT_FALSE(controller->GetGameObject().ActiveSelf());
    // The prepared icons are direct children of particlesParent and must be inactive, or they
    // would show before any flight.
    for (int i = 0; i < 15; ++i) {
        auto& icon = controller->particlesParent->GetChild(static_cast<std::size_t>(i)).GetGameObject();
        EXPECT_FALSE(icon.ActiveSelf());
    }

    auto none = MakeController(0);
    EXPECT_EQ(none->ObjectPool()->Inactive(), 0);
    EXPECT_FALSE(none->GetGameObject().ActiveSelf()) << "rests at once";
}

TEST_F(CurrencyFlyInTest, IconsAreStaggeredOverTheSpreadWindowAndTheLastArrivesAtOnePointFiveFive) {
    auto controller = MakeController(0);
    controller->amountRanges = {{0.0F, 100.0F}};
    // Equal ends give ten icons for any amount in the band, which keeps the timing below easy to
    // work out.
    controller->particlestRanges = {{10.0F, 10.0F}};
    controller->spreadRanges = {1.0F};
    const glm::vec3 start(0.0F, 0.0F, 0.0F);
    auto target = MakeTarget({0.0F, 400.0F, 0.0F});
    // Ten icons share the 0.5 s window, so they start 0.05 s apart. Each needs 1.1 s from its own
    // start, and the last starts at 9 x 0.05 = 0.45 s, which gives 1.55 s in all.
    const float duration = controller->Play(start, 50, 0.0F, target);
    EXPECT_NEAR(duration, 1.55F, 1e-4F);
    // All ten leave the pool at once, even though their starts are staggered.
    EXPECT_EQ(controller->ObjectPool()->Active(), 10);

    // Elapsed seconds after n frames: n x 0.025.
    Frames(1);
    // With a pool size of 0 the controller was already at rest, so Play() has to have woken it.
    EXPECT_TRUE(controller->GetGameObject().ActiveSelf());
    // The moments checked lie halfway between two arrivals, here 1.45 s and 1.5 s, so a small
    // rounding error in the summed frame times cannot change the count.
    Frames(58);  // 1.475 s: icons 0 to 7 have arrived (icon i at 1.1 + 0.05 i)
    EXPECT_EQ(controller->ObjectPool()->Inactive(), 8);
    Frames(2);  // 1.525 s
    EXPECT_EQ(controller->ObjectPool()->Inactive(), 9);
    EXPECT_TRUE(controller->GetGameObject().ActiveSelf());
    Frames(2);  // 1.575 s
    EXPECT_EQ(controller->ObjectPool()->Inactive(), 10);
    EXPECT_FALSE(controller->GetGameObject().ActiveSelf()) << "the sequence's end puts it to rest";

    // The label rose by half the spread radius, then half the way to the target, and faded out.
    EXPECT_EQ(controller->amountLabel->GetText(), "+50");
    EXPECT_NEAR(controller->amountTransform->Position().y, 0.5F + 200.0F, 1e-3F);
    EXPECT_NEAR(controller->amountLabel->Color().a, 0.0F, 1e-6F);
    EXPECT_NEAR(controller->amountFadeRenderer->Color().a, 0.0F, 1e-6F);
    EXPECT_EQ(controller->amountTransform->LocalScale(), glm::vec3(1.0F));
}

TEST_F(CurrencyFlyInTest, AnIconSpreadsWithinItsRadiusAndShowsBeforeItFlies) {
    auto controller = MakeController(0);
    auto pool = controller->ObjectPool();
    // The pool was prepared with no icons, so this one is freshly copied from the template.
    auto icon = pool->Get();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->particleRenderer);
    EXPECT_EQ(&icon->particleRenderer->GetGameObject(), &icon->GetGameObject()) << "the copy's own picture";
    const glm::vec3 start(10.0F, 10.0F, 0.0F);
    icon->Play(start, {0.0F, 500.0F, 0.0F}, 0.0F, 0.5F, 0.2F, 0.6F, 0.3F, pool);
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());
    // An icon goes back to the pool faded out, so each flight has to begin by restoring the start
    // colour, or a reused icon would be invisible.
    EXPECT_EQ(icon->particleRenderer->Color(), icon->startColor);
    // The direction has length 1, so the distance of the spread depends on the radius alone.
    EXPECT_NEAR(glm::length(icon->randomDirection), 1.0F, 1e-5F);
    Frames(16);  // 0.4 s: spread, waiting
    EXPECT_LE(glm::distance(icon->GetTransform().Position(), start), 50.0F + 1e-3F);
    EXPECT_GT(icon->particleRenderer->Color().a, 0.9F);
    Frames(30);  // 1.15 s: arrived
    EXPECT_NEAR(glm::distance(icon->GetTransform().Position(), glm::vec3(0.0F, 500.0F, 0.0F)), 0.0F, 1e-3F);
    EXPECT_EQ(icon->particleRenderer->Color().a, 0.0F) << "faded as it arrived";
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Inactive(), 1);
}

TEST_F(CurrencyFlyInTest, WithoutTheLabelItStaysUntouchedAndWithoutSpreadItKeepsItsHeight) {
    auto controller = MakeController(0);
    auto target = MakeTarget({0.0F, 400.0F, 0.0F});
    controller->amountTransform->SetPosition({7.0F, 7.0F, 7.0F});
    // The first flag turns the label off and the last leaves the spread on; the second Play()
    // swaps them. 70 frames are 1.75 s, enough for either flight to end. The flight without the
    // label must come first, because the next one writes the text that is expected to be empty
    // here.
    controller->Play({0.0F, 0.0F, 0.0F}, 50, 0.0F, target, 0.5F, false, 0.6F, 0.3F, true);
    Frames(70);
    EXPECT_EQ(controller->amountLabel->GetText(), "");
    EXPECT_EQ(controller->amountTransform->Position(), glm::vec3(7.0F));

    controller->Play({0.0F, 20.0F, 0.0F}, 50, 0.0F, target, 0.5F, true, 0.6F, 0.3F, false);
    Frames(70);
    EXPECT_EQ(controller->amountLabel->GetText(), "+50");
    // Without the spread the label fades where it started, at the height of 20, and does not rise
    // towards the target.
    EXPECT_NEAR(controller->amountTransform->Position().y, 20.0F, 1e-5F);
    EXPECT_NEAR(controller->amountLabel->Color().a, 0.0F, 1e-6F);
}

TEST_F(CurrencyFlyInTest, ASecondPlayCompletesTheFirstAtOnce) {
    auto controller = MakeController(0);
    auto target = MakeTarget({0.0F, 400.0F, 0.0F});
    controller->Play({0.0F, 0.0F, 0.0F}, 50, 0.0F, target);
    const auto first = controller->CurrentSequence();
    // 0.125 s is too early for any icon to arrive, so those found back in the pool later were
    // returned by the second Play().
    Frames(5);
    EXPECT_EQ(controller->ObjectPool()->Inactive(), 0);
    controller->Play({0.0F, 0.0F, 0.0F}, 20, 0.0F, target);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(controller->CurrentSequence().IsActive());
    // The first's icons went back when it jumped to its end; the second took some again.
    const int firstIcons = controller->BandFor(50).count;
    const int secondIcons = controller->BandFor(20).count;
    EXPECT_EQ(controller->ObjectPool()->Count(), std::max(firstIcons, secondIcons));
    EXPECT_EQ(controller->ObjectPool()->Active(), secondIcons);
}

TEST_F(CurrencyFlyInTest, AVictoryIconSpinsExactlyOneTurnWhateverItsDelays) {
    // The trophy is built by hand and never taken from the pool, so the factory can return an
    // empty reference. The pool is there because Play() requires one.
    auto pool = std::make_shared<CurrencyObjectPool>([] { return Engine::Ref<CurrencyObject>(); }, nullptr);
    auto object = Engine::GameObject::Create("Trophy");
    auto spinner = Engine::GameObject::Create("Cup");
    // The cup turns as a child while the trophy itself flies, so rotation is read from the one and
    // position from the other.
    spinner->GetTransform().SetParent(&object->GetTransform());
    auto trophy = object->AddComponent<VictoryObject>();
    trophy->child = Engine::Ref<Engine::Transform>::From(&spinner->GetTransform());
    trophy->Play({0.0F, 0.0F, 0.0F}, {0.0F, 5.0F, 0.0F}, 0.3F, 1.0F, 0.2F, 0.6F, 0.2F, pool);
    Frames(20);  // half of the 1 s turn
    const glm::quat half = spinner->GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared: 1 means the same orientation. The tolerance of 0.01 allows about 16 degrees in
    // mid-turn.
    EXPECT_NEAR(std::abs(glm::dot(half, glm::angleAxis(glm::radians(180.0F), glm::vec3(0.0F, 1.0F, 0.0F)))), 1.0F, 1e-2F);
    // 60 frames in all are 1.5 s, well past the turn. The cup must stand exactly as it began,
    // which a turn cut short or carried too far would not give.
    Frames(40);
    const glm::quat end = spinner->GetTransform().LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(end, glm::quat(1.0F, 0.0F, 0.0F, 0.0F))), 1.0F, 1e-4F);
    EXPECT_NEAR(glm::distance(object->GetTransform().Position(), glm::vec3(0.0F, 5.0F, 0.0F)), 0.0F, 1e-4F);
}

}  // namespace
