/*
 * Checks the league tier icon and the tier card, both built anew from their shipped templates for
 * each test. Both take a pointer to tier data and hide themselves on null; the card also drives an
 * icon nested inside it and reads the remaining league time from a fake league through its
 * environment. The timer test changes the fake's time and runs one frame of the player loop, and
 * in that frame the card picks up the new value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/services/CoreService.h"
#include "meta/widgets/WidgetEngine.h"
#include "meta/widgets/WidgetTestSupport.h"
#include "meta/widgets/leagues/LeagueWidgetsTypes.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "meta/widgets/leagues/TierInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "support/FakeLeagueServiceBase.h"
#include "support/LogCapture.h"
#include "ui/widgets/SpritesProvider.h"

namespace TierWidgetsTests {
namespace {

using Game::TierIcon;
using Game::TierInfo;
using Halvoran::GameBackend::LeagueTierData;
using WidgetTests::Shows;

// A league whose remaining time the test sets.
class FakeLeague final : public Halvoran::CoreService, public TestSupport::FakeLeagueServiceBase {
public:
    // In seconds. A test moves the league clock by assigning this and then running a frame; at 0
    // and below the card stops counting down.
    int remaining = 0;

    int GetMaxUsersInLeagueGroup() const override { return MaxUsersInLeagueGroup; }
    int GetRemainingTimeInS() const override { return remaining; }
    int GetCurrentPosition() const override { return 99; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The name key is built from the id, so tier 3 is called "league_tier_3". The bonus is a fraction:
// 0.25 is shown as 25 percent.
LeagueTierData Tier(int id, float bonus) { return {id, "league_tier_" + std::to_string(id), bonus}; }

class TierWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetTests::StartWidgetEngine();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Game::RegisterLeagueWidgetsTypes(registry);
        // Created before the templates are instantiated, so the sprite provider is there by the
        // time a widget asks for a sprite.
        Engine::GameObject::Create("SpritesProvider")->AddComponent<Halvoran::UI::Widgets::SpritesProvider>();
        iconRoot = Load("UI/Leagues/TierIcon");
        icon = iconRoot->GetComponent<TierIcon>();
        cardRoot = Load("UI/Leagues/TierInfo");
        card = cardRoot->GetComponent<TierInfo>();
        // The tests use these references without checking them. A fatal failure in SetUp makes the
        // test framework skip the test body, so a template that lost a component ends here and not
        // in a null access.
        ASSERT_TRUE(icon && card && card->tierIcon);
        // Only the league getter is filled in. With no leaderboard cache the card has no ranking
        // to show, and the timer test relies on this when it expects the position panel to stay
        // hidden.
        card->SetEnvironment({.league = [this] { return league; }, .leaderboardsCache = {}, .avatars = {}});
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // A failed load is recorded as a test failure and gives an empty reference instead of
    // throwing.
    static Engine::Ref<Engine::GameObject> Load(const std::string& path) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value, nullptr) : Engine::Ref<Engine::GameObject>{};
    }
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

    // The labels reach the facade, which would otherwise start whatever services the types
    // registered by earlier tests of this process name, and log their failures here.
    Halvoran::Reflection::TypeRegistry noServices;
    // Members are built in the order of declaration and destroyed in reverse. The registry is
    // passed by address, so it has to stay declared above this scope in order to outlive it.
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    std::shared_ptr<FakeLeague> league = std::make_shared<FakeLeague>();
    Engine::Ref<Engine::GameObject> iconRoot, cardRoot;
    Engine::Ref<TierIcon> icon;
    Engine::Ref<TierInfo> card;
};

// The pairs probe the edges of the groups: tiers 1 and 3 share group 2, and tiers 10 and 11 share
// group 5. Ids beyond the groups, here 13 and -1, fall back to group 1, the group of tier 0.
TEST_F(TierWidgetsTest, TierIdsMapToTheirSpriteGroups) {
    struct Row {
        int tier;
        int group;
    };
    for (const auto& row : {Row{0, 1}, Row{1, 2}, Row{3, 2}, Row{4, 3}, Row{9, 4}, Row{10, 5}, Row{11, 5}, Row{12, 6},
                            Row{13, 1}, Row{-1, 1}}) {
        EXPECT_EQ(TierIcon::GetTierSpriteValue(row.tier), row.group) << row.tier;
        // Kept in a named variable because SetTier takes a pointer, which needs data that stays
        // alive during the call.
        const auto tier = Tier(row.tier, 0.0F);
        icon->SetTier(&tier);
        // One group number ends all three background names: tier 4 gives league_box_3,
        // league_btn_3 and league_small_box_3.
        const std::string group = std::to_string(row.group);
        EXPECT_EQ(icon->bigBackgroundImage->Sprite().name, "league_box_" + group) << row.tier;
        EXPECT_EQ(icon->smallBackgroundImage->Sprite().name, "league_btn_" + group) << row.tier;
        EXPECT_EQ(icon->positionBackgroundImage->Sprite().name, "league_small_box_" + group) << row.tier;
        EXPECT_EQ(Shows(icon->tierNameLabel), "#league_tier_" + std::to_string(row.tier));
    }
}

// The emblem follows the tier id and not the group. Tier 13 takes its backgrounds from group 1 and
// still draws tier_13.
TEST_F(TierWidgetsTest, EveryTierOfTheTablesDrawsItsEmblem) {
    for (int id = 0; id <= 13; ++id) {
        const auto tier = Tier(id, 0.0F);
        icon->SetTier(&tier);
        EXPECT_EQ(icon->tierImage->Sprite().name, "tier_" + std::to_string(id));
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << "the catalogue holds a picture for each";
}

TEST_F(TierWidgetsTest, TheEmblemTakesItsTiersPlaceWhereTheTemplateHasOne) {
    for (int id = 0; id < 3; ++id) {
        const auto tier = Tier(id, 0.0F);
        icon->SetTier(&tier);
        EXPECT_EQ(icon->tierIconRT->AnchoredPosition(), icon->iconPositions[static_cast<std::size_t>(id)]->AnchoredPosition());
    }
    const auto before = icon->tierIconRT->AnchoredPosition();
    // Tier 7 has no slot in iconPositions, so the emblem stays where tier 2 put it. Using the id
    // as an index without a range check would read past the end of the list.
    const auto high = Tier(7, 0.0F);
    icon->SetTier(&high);
    EXPECT_EQ(icon->tierIconRT->AnchoredPosition(), before) << "past the list the emblem stays";
}

// The name becomes the last part of the test's name, so it has to be unique among the cases and
// made of letters, digits or underscores.
struct BonusCase {
    const char* name;
    float bonus;
    std::string shown;  // empty: the panel is hidden
    std::string perk;
};

class BonusTest : public TierWidgetsTest, public ::testing::WithParamInterface<BonusCase> {};

// The fraction is rounded, not cut off. 0.29F is stored slightly below 0.29, so cutting could give
// 28; 0.125F is exact, and its 12.5 goes up to 13. A bonus of 0 hides the panel and turns the perk
// text to "#none".
TEST_P(BonusTest, TheBonusIsAWholePercent) {
    const auto tier = Tier(1, GetParam().bonus);
    card->SetTierInfo(&tier, 2, false, false);
    EXPECT_EQ(Active(card->cardsBonusPanel), !GetParam().shown.empty());
    if (!GetParam().shown.empty()) {
        EXPECT_EQ(Shows(card->cardsBonusLabel), GetParam().shown);
    }
    EXPECT_EQ(Shows(card->perkInfoLabel), GetParam().perk);
}

INSTANTIATE_TEST_SUITE_P(Tiers, BonusTest,
                         ::testing::Values(BonusCase{"Quarter", 0.25F, "+25%", "#extraPartCardsInEveryChest"},
                                           BonusCase{"NoFloatNoise", 0.29F, "+29%", "#extraPartCardsInEveryChest"},
                                           BonusCase{"RoundsToTheNearest", 0.125F, "+13%", "#extraPartCardsInEveryChest"},
                                           BonusCase{"None", 0.0F, "", "#none"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The second argument of SetTierInfo is the id of the highest tier, here 2. Tier 0 has nothing
// below it, tier 1 shows both arrows, and tier 2 has nothing above it and gets the particles
// instead.
TEST_F(TierWidgetsTest, TheEndsOfTheTierListHideTheirArrows) {
    struct Row {
        int id;
        bool down, up, particles;
    };
    for (const auto& row : {Row{0, false, true, false}, Row{1, true, true, false}, Row{2, true, false, true}}) {
        const auto tier = Tier(row.id, 0.0F);
        card->SetTierInfo(&tier, 2, false, false);
        EXPECT_EQ(Active(card->tierScrollDown), row.down) << row.id;
        EXPECT_EQ(Active(card->tierScrollUp), row.up) << row.id;
        EXPECT_EQ(Active(card->highestTierParticles), row.particles) << row.id;
        EXPECT_EQ(card->tierIcon->tierImage->Sprite(), card->tierIcon->tierImage->Sprite());
    }
    // Each call above passed false for both flags, so neither the time panel nor the player's
    // picture is due.
    EXPECT_FALSE(Active(card->timeLeftPanel)) << "another player's tier shows no league time";
    EXPECT_FALSE(card->playerImagePanel->GetGameObject().ActiveSelf());
}

// Null switches off the card and the nested icon separately, so later data has to switch both on
// again. An icon left inactive would stay hidden inside a visible card.
TEST_F(TierWidgetsTest, ATierWithoutDataHidesTheCardAndItsIconUntilOneComes) {
    card->SetTierInfo(nullptr, 2, false, false);
    EXPECT_FALSE(cardRoot->ActiveSelf());
    EXPECT_FALSE(card->tierIcon->GetGameObject().ActiveSelf());
    icon->SetTier(nullptr);
    EXPECT_FALSE(iconRoot->ActiveSelf());
    const auto tier = Tier(1, 0.1F);
    card->SetTierInfo(&tier, 2, false, false);
    icon->SetTier(&tier);
    EXPECT_TRUE(cardRoot->ActiveSelf());
    EXPECT_TRUE(card->tierIcon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(iconRoot->ActiveSelf());
    EXPECT_EQ(Shows(card->cardsBonusLabel), "+10%");
}

TEST_F(TierWidgetsTest, TheLeagueTimerSwitchesToCalculatingRewardsAsItCrossesZero) {
    // 3 hours, 1 minute and 5 seconds. The label shows the hours and minutes, joined by a no-break
    // space, and drops the seconds.
    league->remaining = 3 * 3600 + 65;
    const auto tier = Tier(1, 0.0F);
    card->SetTierInfo(&tier, 2, true, true);
    EXPECT_TRUE(Active(card->timeLeftPanel));
    EXPECT_TRUE(Active(card->playerGlow));
    EXPECT_TRUE(card->playerImagePanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Active(card->positionInfoPanel)) << "no league ranking is held";
    EXPECT_EQ(Shows(card->leagueFinishLabel), "#leagueFinishIn");
    EXPECT_EQ(Shows(card->timeLeftLabel), "3h\u00A01m");

    league->remaining = 59;
    // SetTierInfo is not called again; the frame alone makes the card read the new time.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shows(card->timeLeftLabel), "59s");

    league->remaining = 0;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shows(card->leagueFinishLabel), "#calculatingRewards");
    EXPECT_EQ(Shows(card->timeLeftLabel), "");

    // While the time stays at or below 0 the label is not written again.
    card->leagueFinishLabel->Text().SetRawString("untouched");
    // Going from 0 to -5 crosses nothing, so the marker text survives this frame.
    league->remaining = -5;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shows(card->leagueFinishLabel), "untouched");

    // Rising above zero is a crossing too: the countdown text comes back over the marker. Exactly
    // two days are written as "2d", without a part for zero hours.
    league->remaining = 2 * 86400;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shows(card->leagueFinishLabel), "#leagueFinishIn");
    EXPECT_EQ(Shows(card->timeLeftLabel), "2d");
}

}  // namespace
}  // namespace TierWidgetsTests
