/*
 * Checks the bubble that lists a chest's contents: what it shows, which definition of the chest it
 * picks and which taps open or close it. The bubble comes from the shipped template and gets its
 * chests and venues through SetEnvironment, which is pointed at two fakes the tests can change. A
 * test fills the fakes, calls Show or SetData, and reads labels and panels back. Taps are split
 * into a press and a release, each followed by one frame, because the bubble reacts differently to
 * the two halves.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/CoreTestsSupport.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/utility/ReflectionUtility.h"
#include "meta/widgets/WidgetEngine.h"
#include "meta/widgets/chests/ChestInfo.h"
#include "meta/widgets/chests/ChestWidgetsTypes.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "support/FakeMatchmakingServiceBase.h"
#include "support/LogCapture.h"

namespace ChestInfoTests {
namespace {

using Game::ChestInfo;
using Halvoran::GameBackend::ChestData;
using Halvoran::GameBackend::ChestDataWithDraws;
using Halvoran::GameBackend::ChestDataWithRarityDraws;

// The chests of the configuration, by id and level; a lookup without a level gives the id's
// first definition.
class FakeChests final : public Halvoran::GameBackend::IChestsService {
public:
    std::vector<std::shared_ptr<ChestData>> chests;
    // Records only the lookups that name a level, in call order; the lookup by id alone leaves no
    // trace here.
    std::vector<std::pair<std::string, int>> asked;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    std::string VictoryChestId() const override { return {}; }
    std::string SupportChestId() const override { return {}; }
    const Halvoran::GameBackend::ChestsUserData& ChestsUserData() const override { return userData_; }
    // Returns the first chest with this id whatever its level, so the order in which a test adds
    // definitions matters. An unknown id gives null.
    std::shared_ptr<ChestData> GetChestData(const std::string& chestId) const override {
        for (const auto& chest : chests)
            if (chest->chestId == chestId) return chest;
        return nullptr;
    }
    std::shared_ptr<ChestData> GetChestData(const std::string& chestId, int chestLevel) const override {
        // The interface makes the lookup const, yet the call has to be recorded. The cast is valid
        // because the fixture creates the fake as a non-const object.
        const_cast<FakeChests*>(this)->asked.emplace_back(chestId, chestLevel);
        for (const auto& chest : chests)
            if (chest->chestId == chestId && chest->level == chestLevel) return chest;
        return nullptr;
    }
    void CollectAdChest(RewardsCallback) override {}
    void CancelAdChest() override {}

private:
    Halvoran::GameBackend::ChestsUserData userData_;
};

class FakeMatchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
};

// Builds a chest whose cards are described by rarity. Each pair holds a rarity and its chance, and
// a chance of 1 or more is what the bubble reports as guaranteed.
std::shared_ptr<ChestDataWithRarityDraws> RarityChest(std::string id, int level, int minCoins, int maxCoins, int cards,
                                                      std::vector<std::pair<std::string, float>> draws) {
    auto chest = std::make_shared<ChestDataWithRarityDraws>();
    chest->chestId = std::move(id);
    chest->level = level;
    chest->minSoftCurrency = minCoins;
    chest->maxSoftCurrency = maxCoins;
    chest->cardsCount = cards;
    for (auto& [rarity, probability] : draws) chest->possibleDraws.push_back({rarity, 1, probability});
    return chest;
}

// Opens the bubble in the frame in which a tap is released, as a button's click does.
class OpenOnRelease : public Engine::Behaviour {
public:
    std::function<void()> open;

protected:
    void Update() override {
        // The callback runs inside the frame that carries the release, the same frame in which the
        // bubble sees that release. An unset callback is skipped.
        if (open && Engine::Input::GetMouseButtonUp(0)) open();
    }
};

// The shipped bubble over a configuration the test writes.
class ChestInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetTests::StartWidgetEngine();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Game::RegisterChestWidgetsTypes(registry);
        // The default chest exists at level 0 only and all its chances are below 1, so it has no
        // guaranteed rarity and no entry for a particular arena.
        chests->chests = {RarityChest("chest_rare", 0, 100, 200, 3, {{"common", 0.6F}, {"rare", 0.35F}, {"epic", 0.05F}})};
        matchmaking->venues.resize(3);
        for (int i = 0; i < 3; ++i) matchmaking->venues[static_cast<std::size_t>(i)].venueId = i;
        const auto loaded = Engine::Templates::Load("UI/Chests/ChestInfo");
        ASSERT_TRUE(loaded) << loaded.error;
        root = Engine::Templates::Instantiate(*loaded.value, nullptr);
        ASSERT_TRUE(root);
        info = root->GetComponent<ChestInfo>();
        ASSERT_TRUE(info);
        // The lambdas read the fixture's members when they are called, so a test can change chests
        // or venues after this point and the bubble still sees the change.
        info->SetEnvironment({.chests = [this] { return chests; }, .matchmaking = [this] { return matchmaking; }});
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static std::string Shown(const Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
        // A missing label yields a text no expectation uses, so the test fails with a readable
        // message instead of dereferencing null.
        return label ? label->Text().Value() : "<no label>";
    }
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    bool Open() const { return root->ActiveSelf(); }
    // Performs one half of a tap and runs the frame that delivers it. A complete tap is Tap(true)
    // followed by Tap(false).
    static void Tap(bool press) {
        if (press) Engine::Input::PressPointer({10.0F, 10.0F});
        else Engine::Input::ReleasePointer({10.0F, 10.0F});
        Engine::PlayerLoop::RunFrame();
    }
    // Carries nothing but the id, so the amounts the bubble shows must come from the chest service
    // and not from the argument.
    ChestDataWithRarityDraws Asked(const std::string& id) const {
        ChestDataWithRarityDraws chest;
        chest.chestId = id;
        return chest;
    }

    // The labels reach the facade, which would otherwise start whatever services the types
    // registered by earlier tests of this process name, and log their failures here.
    Halvoran::Reflection::TypeRegistry noServices;
    // Holds a pointer to noServices and is declared after it. Members are destroyed in reverse
    // order, so the registry outlives the scope.
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    std::shared_ptr<FakeChests> chests = std::make_shared<FakeChests>();
    std::shared_ptr<FakeMatchmaking> matchmaking = std::make_shared<FakeMatchmaking>();
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<ChestInfo> info;
};

TEST_F(ChestInfoTest, TheTemplateHoldsEveryLineAndStartsClosed) {
    for (const auto& label : {info->softCurrencyLabel, info->cardsLabel, info->rareCardsLabel, info->epicCardsLabel})
        EXPECT_TRUE(label);
    for (const auto& panel : {info->containsAtLeastPanel, info->rareCardsPanel, info->epicCardsPanel, info->onlyCommonsLabel})
        EXPECT_TRUE(panel);
    EXPECT_TRUE(info->layout);
    // The pop-up animation scales the root itself, which is why the last test reads the scale from
    // there.
    EXPECT_EQ(info->AnimationTransform.Get(), &root->GetTransform());
    EXPECT_FALSE(Open());
}

// One row of the content table: the chest's amounts and chances, the bubble's option, and then the
// texts and panels expected.
struct ContentCase {
    std::string name;
    int minCoins, maxCoins;
    float rare, epic;
    bool onlyCommons;
    std::string coins;
    std::string rareShown, epicShown;  // empty: the line is hidden
    bool atLeast, onlyCommonsShown;
};

class ContentTest : public ChestInfoTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentTest, ShowsCoinsCardsAndTheGuaranteedRarities) {
    const auto& c = GetParam();
    // Replaces the default chest, so each case sees exactly one definition. The common chance
    // stays at 1 and must never produce a line of its own.
    chests->chests = {RarityChest("chest_x", 0, c.minCoins, c.maxCoins, 4, {{"common", 1.0F}, {"rare", c.rare}, {"epic", c.epic}})};
    info->showOnlyCommons = c.onlyCommons;
    // SetData fills the labels without opening the bubble and reports whether it worked. The
    // option above is set first because it affects this filling.
    ASSERT_TRUE(info->SetData("chest_x", 0));
    EXPECT_EQ(Shown(info->softCurrencyLabel), c.coins);
    EXPECT_EQ(Shown(info->cardsLabel), "4");
    EXPECT_EQ(Active(info->rareCardsPanel), !c.rareShown.empty());
    // The label is read only when its panel is expected to show; the text of a hidden line is left
    // open.
    if (!c.rareShown.empty()) {
        EXPECT_EQ(Shown(info->rareCardsLabel), c.rareShown);
    }
    EXPECT_EQ(Active(info->epicCardsPanel), !c.epicShown.empty());
    if (!c.epicShown.empty()) {
        EXPECT_EQ(Shown(info->epicCardsLabel), c.epicShown);
    }
    EXPECT_EQ(Active(info->containsAtLeastPanel), c.atLeast);
    EXPECT_EQ(Active(info->onlyCommonsLabel), c.onlyCommonsShown);
    EXPECT_FALSE(Open()) << "filling does not show the bubble";
}

// A chance is cut to its whole part: 2.7 shows "2", while 0.9 gives 0 and hides the line. The
// only-commons text needs the option and no guaranteed rarity, so a rare chance of 1.0 replaces it
// with the rare line. Each case's name becomes part of the test name and must be unique, made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Chests, ContentTest,
    ::testing::Values(ContentCase{"OneCoinAmount", 50, 50, 0, 0, false, "50", "", "", false, false},
                      ContentCase{"CoinRange", 20, 50, 0, 0, false, "20-50", "", "", false, false},
                      ContentCase{"BigAmountsGetSeparators", 1500, 1500, 0, 0, false, "1,500", "", "", false, false},
                      ContentCase{"WholePartOfTheRareChance", 20, 50, 2.7F, 0, false, "20-50", "2", "", true, false},
                      ContentCase{"ChanceBelowOneIsNoGuarantee", 20, 50, 0.9F, 1.0F, false, "20-50", "", "1", true, false},
                      ContentCase{"OnlyCommons", 20, 50, 0.9F, 0.2F, true, "20-50", "", "", true, true},
                      ContentCase{"OnlyCommonsWithAGuarantee", 20, 50, 1.0F, 0, true, "20-50", "1", "", true, false}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(ChestInfoTest, TheShippedRareChestAtTheSecondArenaShowsItsRangeAndThreeCards) {
    // Arena 1 counts from 0 and asks for chest level 2. The fake has only level 0, so the bubble
    // falls back to the lookup by id and shows 100-200.
    info->Show(Asked("chest_rare"), 1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(info->softCurrencyLabel), "100-200");
    EXPECT_EQ(Shown(info->cardsLabel), "3");
    EXPECT_FALSE(Active(info->containsAtLeastPanel));
    EXPECT_EQ(chests->asked, (std::vector<std::pair<std::string, int>>{{"chest_rare", 2}}))
        << "the chest's level of the arena is asked first, then its first definition";
    EXPECT_EQ(info->lastDisplayedChest(), "chest_rare");
    EXPECT_EQ(info->lastDisplayedChestArena(), 1);
    // Finds a row by its name under the root and returns its height; a larger y is further up.
    const auto rowY = [this](const char* row) {
        return root->GetTransform().Find(row)->GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_GT(rowY("Coins"), rowY("Cards")) << "the lines stand one below the other";
}

TEST_F(ChestInfoTest, ALevelOfTheArenaWinsOverTheFirstDefinition) {
    // This definition comes second in the list, so a lookup by id alone would still return the
    // 100-200 chest. Venue 2 asks for level 3 and finds this one directly.
    chests->chests.push_back(RarityChest("chest_rare", 3, 400, 600, 6, {{"rare", 1.0F}, {"epic", 0.0F}}));
    matchmaking->currentVenue = 2;
    // With no arena given, the bubble uses the matchmaking service's current venue.
    info->Show(Asked("chest_rare"));
    EXPECT_EQ(Shown(info->softCurrencyLabel), "400-600");
    EXPECT_EQ(Shown(info->cardsLabel), "6");
    EXPECT_EQ(info->lastDisplayedChestArena(), 2) << "the current venue's arena";
}

TEST_F(ChestInfoTest, AChestOfRewardDrawsShowsCoinsAndItsDrawsWithoutGuarantees) {
    auto draws = std::make_shared<ChestDataWithDraws>();
    draws->chestId = "chest_common";
    draws->minSoftCurrency = 40;
    draws->maxSoftCurrency = 80;
    // This kind of chest has no card count, so the number of draws fills the cards label.
    draws->draws = 2;
    draws->possibleDraws = {{"Item", "", 1, 2, 0.8F}, {"Currency", "HC", 1, 3, 0.2F}};
    chests->chests.push_back(draws);
    // The option is switched on to show that it has no effect here: without rarity draws, neither
    // the heading nor the only-commons text may appear.
    info->showOnlyCommons = true;
    info->Show(Asked("chest_common"), 0);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(info->softCurrencyLabel), "40-80");
    EXPECT_EQ(Shown(info->cardsLabel), "2");
    EXPECT_FALSE(Active(info->containsAtLeastPanel));
    EXPECT_FALSE(Active(info->onlyCommonsLabel));
    EXPECT_FALSE(Active(info->rareCardsPanel));
    EXPECT_FALSE(Active(info->epicCardsPanel));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(ChestInfoTest, AnUnknownChestKeepsTheBubbleClosedAndSaysSo) {
    // Opens and closes a known chest first, so the unknown one meets a bubble that has already
    // been used, not one fresh from the template.
    info->Show(Asked("chest_rare"), 0);
    Tap(true);
    Tap(false);
    ASSERT_FALSE(Open());
    info->Show(Asked("chest_nope"), 0);
    EXPECT_FALSE(Open());
    // A failed lookup must not leave the requested id behind as the chest on display.
    EXPECT_FALSE(info->lastDisplayedChest().has_value());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "chest_nope"), 1);
}

TEST_F(ChestInfoTest, TheReleaseOfTheOpeningTapKeepsItOpenTheNextTapClosesIt) {
    Tap(true);
    info->Show(Asked("chest_rare"), 0);  // opened while the finger is down
    ASSERT_TRUE(Open());
    Tap(false);
    EXPECT_TRUE(Open()) << "the release of the tap that opened it";
    Tap(true);
    Tap(false);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(info->lastDisplayedChest().has_value());
    // -1 marks that no arena is on display; 0 cannot serve for that, as it is a valid arena.
    EXPECT_EQ(info->lastDisplayedChestArena(), -1);
}

TEST_F(ChestInfoTest, ATapOnAnotherChestClosesTheFirstAndOpensTheSecond) {
    chests->chests.push_back(RarityChest("chest_epic", 0, 300, 300, 8, {{"rare", 2.0F}, {"epic", 1.0F}}));
    // Stands in for a chest button: from here on each release calls whatever open holds at that
    // moment.
    auto opener = Engine::GameObject::Create("Chests")->AddComponent<OpenOnRelease>();
    opener->open = [this] { info->Show(Asked("chest_rare"), 0); };
    Tap(true);
    Tap(false);
    ASSERT_TRUE(Open()) << "a click opens it on the release";
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(Open());

    // Showing the chest already on display must neither close the bubble nor refill it.
    info->Show(Asked("chest_rare"), 0);
    EXPECT_EQ(Shown(info->softCurrencyLabel), "100-200") << "the same chest again changes nothing";

    // One release now has two effects: it would close the first chest and it asks for the second.
    // The bubble must end up open with the second, whichever of the two is handled first.
    opener->open = [this] { info->Show(Asked("chest_epic"), 0); };
    Tap(true);
    Tap(false);
    EXPECT_TRUE(Open());
    EXPECT_EQ(info->lastDisplayedChest(), "chest_epic");
    EXPECT_EQ(Shown(info->softCurrencyLabel), "300");
    EXPECT_EQ(Shown(info->rareCardsLabel), "2");
    // The opener is still set, so this release asks for chest_epic again while it is on display.
    // The bubble must close all the same, so tapping the same chest twice opens and then closes
    // it.
    Tap(true);
    Tap(false);
    EXPECT_FALSE(Open());
}

TEST_F(ChestInfoTest, ThePopUpGrowsFromJustBelowFullSize) {
    info->Show(Asked("chest_rare"), 0);
    // The starting scale must be set by Show itself, before any frame runs, or the bubble would
    // appear at full size for a moment.
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, ChestInfo::PopScale);
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 1.0F);
}

}  // namespace
}  // namespace ChestInfoTests
