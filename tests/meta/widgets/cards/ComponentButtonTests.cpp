/*
 * Checks what a single item card shows and which window a tap on it opens, then how a grid of such
 * cards is refilled. A test first writes the player's records with Own and, where coins matter,
 * SetCoins; Card then fills the card for one item, and the labels, sprites and active flags are
 * read through View(). That order matters, because the expectations describe the state at the last
 * fill or redraw. Tap tests read the opened windows from Opened(), a list that keeps growing until
 * a test clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/widgets/cards/CardTestSupport.h"
#include "game/ui/dialogs/ShortInfoWindow.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "ui/UiFrameworkSupport.h"

namespace CardTests {
namespace {

using WidgetTests::Shows;

TEST_F(CardTest, AnOwnedCardShowsItsLevelPlusOneAndItsCardCounter) {
    // The second argument lists item ids. It names the card's own item here, which goes with the
    // equipped label being expected further down.
    Own(R"({"itemId": "heavy_ball_1", "amount": 3, "level": 0})", R"("heavy_ball_1")");
    Card("heavy_ball_1");
    // Levels are stored from 0 and shown from 1, so the record's level 0 reads "1".
    EXPECT_EQ(Shows(View().levelLabel), "1");
    EXPECT_EQ(Shows(View().progressLabel), "3/10");
    EXPECT_TRUE(Active(View().progressPanel));
    EXPECT_TRUE(Active(View().equippedLabel));
    EXPECT_FALSE(Active(View().arrowUp));
    EXPECT_FALSE(Active(View().lockImageGo));
    // Fill sprite 0 stands for a step that still lacks cards, here 3 of 10. Sprite 1 is expected
    // once the cards suffice or the item is maxed.
    EXPECT_EQ(View().progressFillImage->Sprite().name, View().progressFillSprites[0].name);
    EXPECT_FLOAT_EQ(View().progressSlider->MaxValue(), 10.0F);
    EXPECT_FLOAT_EQ(View().progressSlider->Value(), 3.0F);
    // The icon row shows the statistics the item has: Power (Speed) and Impact.
    std::vector<std::string> shown;
    // Only active icons are collected, in row order, so the comparison fails on a missing icon, on
    // an extra one and on a changed order.
    for (const auto& icon : View().statsInfo->icons)
        if (icon.icon->ActiveSelf()) shown.push_back(icon.icon->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Speed", "Impact"}));
}

// Enough cards but too few coins: ready fill and arrow, but no blink and no jumping arrow.
TEST_F(CardTest, EnoughCardsWithoutTheCoinsShowsTheArrowWithoutTheBlink) {
    // 12 cards against a need of 10 meet the card condition, and no coins have been set at this
    // point. The counter is not clamped to the need, so it reads "12/10".
    Own(R"({"itemId": "heavy_ball_1", "amount": 12, "level": 0})");
    Card("heavy_ball_1");
    EXPECT_EQ(Shows(View().progressLabel), "12/10");
    EXPECT_TRUE(Active(View().arrowUp));
    EXPECT_EQ(View().progressFillImage->Sprite().name, View().progressFillSprites[1].name);
    EXPECT_FALSE(Active(View().upgradeReadyBlink));
    EXPECT_FALSE(View().arrowUpAnimation->CanPlayArrowAnimation);

    // Coins are the only thing that changes between the two halves. The card is filled again
    // before it is read, so the blink and the jumping arrow can be put down to the coins alone.
    SetCoins(100);
    Card("heavy_ball_1");
    EXPECT_TRUE(Active(View().upgradeReadyBlink));
    EXPECT_TRUE(View().arrowUpAnimation->CanPlayArrowAnimation);
}

TEST_F(CardTest, BigCountersUseTheInvariantGroupSeparator) {
    // Level 1 is used because its step needs 1,500 cards, which puts a separator on both sides of
    // the slash.
    Own(R"({"itemId": "heavy_ball_1", "amount": 2345, "level": 1})");
    Card("heavy_ball_1");
    EXPECT_EQ(Shows(View().progressLabel), "2,345/1,500");
    EXPECT_EQ(Shows(View().levelLabel), "2");
}

// The card's maxed look and the inventory's upgrade check stop at the same level (entries − 2):
// a level-4 card of a six-entry table is maxed and its upgrade refused, a level-3 card is
// upgradable and its upgrade allowed.
TEST_F(CardTest, TheCardIsMaxedExactlyWhereTheUpgradeIsRefused) {
    // Coins are plentiful so that a missing price can never be the reason for a refusal; only the
    // level may decide.
    SetCoins(1'000'000);
    struct Case {
        int level;
        bool maxed;
    };
    // With six entries the limit is 6 − 2 = 4, so 3 and 4 sit on either side of it. Level 7 lies
    // past the table's last index, 5, and must still count as maxed.
    for (const Case c : {Case{3, false}, Case{4, true}, Case{7, true}}) {
        // 1,000 cards are far more than the 30 that level 3 asks for, so the card count cannot
        // cause a refusal either.
        Own(R"({"itemId": "heavy_ball_1", "amount": 1000, "level": )" + std::to_string(c.level) + "}");
        Card("heavy_ball_1");
        EXPECT_EQ(inventory->CanUpgradeItem("heavy_ball_1"), !c.maxed) << c.level;
        EXPECT_EQ(Shows(View().progressLabel) == "maxLabel", c.maxed) << c.level;
        EXPECT_EQ(Active(View().arrowUp), !c.maxed) << c.level;
        EXPECT_EQ(Active(View().upgradeReadyBlink), !c.maxed) << c.level;
        // The upgrades badge counts the same refusals.
        EXPECT_EQ(Active(View().upgradeNotificationObject), !c.maxed) << c.level;
    }
}

TEST_F(CardTest, AStarterItemIsAlwaysMaxedAndShowsTheStarterLabel) {
    // A level 0 record with one card would look like the start of the upgrade path for an ordinary
    // item. The maxed look must therefore come from the item being a starter, not from its level.
    Own(R"({"itemId": "character_1", "amount": 1, "level": 0})");
    Card("character_1");
    EXPECT_EQ(Shows(View().progressLabel), "maxLabel");
    // The slider is filled to the end even though its object is expected to be hidden below, so
    // value and visibility are checked separately.
    EXPECT_FLOAT_EQ(View().progressSlider->NormalizedValue(), 1.0F);
    EXPECT_EQ(View().progressFillImage->Sprite().name, View().progressFillSprites[1].name);
    EXPECT_TRUE(Active(View().starterLabel));
    EXPECT_FALSE(Active(View().progressSlider));
    EXPECT_FALSE(Active(View().levelLabel));
    EXPECT_TRUE(Active(View().cardsImage));
    // A character card has no statistic icon row.
    EXPECT_FALSE(Active(View().statsInfo));
}

TEST_F(CardTest, LockedCardsNameWhereTheItemIsFound) {
    struct Case {
        std::string itemId;
        std::string text;
    };
    // Neither item is given to the player, so both cards are drawn as not owned. The first has an
    // arena to name, the second has none and falls back to the text for special items.
    for (const Case& c : {Case{"heavy_ball_2", "#foundInArena(3)"}, Case{"heavy_ball_3", "#onlySpecialObtainable"}}) {
        Card(c.itemId);
        EXPECT_EQ(Shows(View().arenaLockedLabel), c.text) << c.itemId;
        EXPECT_TRUE(Active(View().arenaLockedPanel)) << c.itemId;
        EXPECT_TRUE(Active(View().lockImageGo)) << c.itemId;
        EXPECT_TRUE(Active(View().notFoundLabel)) << c.itemId;
        EXPECT_FALSE(Active(View().progressPanel)) << c.itemId;
        EXPECT_FALSE(Active(View().levelLabel)) << c.itemId;
        EXPECT_FALSE(Active(View().equippedLabel)) << c.itemId;
    }
}

TEST_F(CardTest, AnEventOnlyCardNeverShowsTheNewBadge) {
    // Nothing has been seen: the collection's card is new, the event's card is not.
    Own(R"({"itemId": "hat_1", "amount": 1, "level": 0})");
    // The two flags are inInventory and eventOnly, in that order. Both calls use the same unseen
    // record, so only eventOnly can account for the different badge.
    Card("hat_1", false, false);
    EXPECT_TRUE(Active(View().newNotificationObject));
    Card("hat_1", false, true);
    EXPECT_FALSE(Active(View().newNotificationObject));
}

TEST_F(CardTest, TheCardRedrawsOnlyWhenItsRecordChanged) {
    Own(R"({"itemId": "hat_1", "amount": 1, "level": 0})");
    Card("hat_1");
    // A drawing the card did not make survives a redraw request for the same record.
    Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(*View().progressLabel, "marked");
    // The text planted above acts as a probe: any redraw would replace "marked" with the real
    // counter. It survives because the record is the one already drawn.
    card->UpdateChangableDisplayData();
    EXPECT_EQ(Shows(View().progressLabel), "marked");
    // An upgrade of another item leaves it alone; its own redraws it at the new level.
    Own(R"({"itemId": "hat_1", "amount": 4, "level": 1})");
    // The record has already moved to level 1 here, so a redraw would show. Only the item id in
    // the event keeps the card from redrawing.
    inventory->OnItemUpgraded().Invoke("heavy_ball_1");
    EXPECT_EQ(Shows(View().progressLabel), "marked");
    // The matching id triggers the redraw. Level 1 then shows as "2", and the counter takes the
    // need of the new step, 1,500.
    inventory->OnItemUpgraded().Invoke("hat_1");
    EXPECT_EQ(Shows(View().levelLabel), "2");
    EXPECT_EQ(Shows(View().progressLabel), "4/1,500");
}

TEST_F(CardTest, EachTapRouteOpensItsWindowByKey) {
    // Each window key gets a small test template, so the routes can be followed without the real
    // windows. The key is what the card asks for; the type decides which test window is created.
    for (const auto& [key, type] : {std::pair{"ComponentInfoWindow", "Tests.InfoTestWindow"},
                                    std::pair{"ChooseComponentWindow", "Tests.ChooseTestWindow"},
                                    std::pair{"ChooseCharacterWindow", "Tests.CharactersTestWindow"}})
        WriteResource(std::string("Windows/") + key, UIServiceTests::WindowTemplate(key, type, key));
    // hat_1 and character_1 are owned, while both heavy balls used below are not. The routes
    // depend on that difference.
    Own(R"({"itemId": "hat_1", "amount": 1, "level": 2}, {"itemId": "character_1", "amount": 1, "level": 0})",
        R"("character_1", "hat_1")");
    struct Case {
        std::string itemId;
        bool inInventory;
        bool eventOnly;
        std::string opened;
    };
    // The event flag leads to the info window whether or not the item is owned. Without it, a card
    // outside the inventory opens the info window too, and so does an unowned inventory card. Only
    // an owned inventory card goes on to the choose window, which is opened for the kind of item
    // ("hat") and not for the id.
    for (const Case& c : {Case{"hat_1", false, true, "info hat_1 level 2 event"},
                          Case{"heavy_ball_1", false, true, "info heavy_ball_1 unowned event"},
                          Case{"hat_1", false, false, "info hat_1 inventory"},
                          Case{"heavy_ball_2", true, false, "info heavy_ball_2"},
                          Case{"hat_1", true, false, "choose hat"}}) {
        // Clearing before each tap lets the comparison demand exactly one opened window per case,
        // with nothing left over from the case before.
        Opened().clear();
        Card(c.itemId, c.inInventory, c.eventOnly);
        Tap();
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opened}) << c.itemId;
    }
    // An owned character in the inventory has a window of its own. It is looked up through the UI
    // service and must be visible once things have settled, so this route is not read from
    // Opened().
    Card("character_1", true, false);
    Tap();
    Settle();
    const auto characters = Core::UI()->GetWindow("ChooseCharacterWindow");
    ASSERT_TRUE(characters);
    EXPECT_TRUE(characters->IsVisible());
    // A release that did not start on the card opens nothing.
    Opened().clear();
    // The same arguments opened the info window in the third case above. Calling OnClick directly
    // leaves out the press, so the missing press is the only difference.
    Card("hat_1", false, false);
    card->OnClick();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(CardTest, ARouteWithoutItsWindowLeavesAWarningLine) {
    // The capture has to exist before the tap, otherwise the warning would be logged without being
    // counted.
    TestSupport::LogCapture log;
    Own(R"({"itemId": "hat_1", "amount": 1, "level": 0})");
    // An owned inventory item takes the choose route, and this test writes no template for that
    // window.
    Card("hat_1", true, false);
    Tap();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "No window 'ChooseComponentWindow' to open for the item 'hat_1'"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "ChooseComponentWindow"), 0);
}

// A greyed card of the trophy road opens nothing but the short notice naming the arena.
TEST_F(CardTest, AGreyedCardOnlyShowsWhereItIsFound) {
    // The info window is made available on purpose: if the greyed card still followed its normal
    // route, the window would open and show up in Opened().
    WriteResource("Windows/ComponentInfoWindow",
                  UIServiceTests::WindowTemplate("ComponentInfoWindow", "Tests.InfoTestWindow", "ComponentInfoWindow"));
    Card("heavy_ball_2");
    // Both materials must be set, or the comparisons below could match on two empty references.
    ASSERT_TRUE(View().grayScaleMaterial);
    ASSERT_TRUE(View().normalMaterial);
    // The arena is counted from 0 and shown from 1, so 4 becomes "5" in the notice.
    card->SetGrayScale(true, 4);
    EXPECT_EQ(View().rarityFrameImage->GetMaterial(), View().grayScaleMaterial);
    EXPECT_EQ(View().iconImage->GetMaterial(), View().grayScaleMaterial);
    Tap();
    Frames(2);
    EXPECT_TRUE(Opened().empty());
    const auto notice = Load<Game::ShortInfoWindow>();
    ASSERT_TRUE(notice);
    // Either state is accepted, because after two frames the notice may still be on its way in.
    EXPECT_TRUE(notice->IsShowing() || notice->IsVisible());
    EXPECT_EQ(Shows(notice->view.notFoundLabel), "foundInChestArena 5");
}

TEST_F(CardTest, TheUpgradeAnimationCountsDownThenShowsTheNewLevel) {
    // The backend raised the item to 0-based level 3: the step just taken needed 20 cards.
    Own(R"({"itemId": "heavy_ball_1", "amount": 0, "level": 3})");
    Card("heavy_ball_1");
    std::vector<std::string> counter;
    std::vector<std::string> levels;
    auto sequence = Engine::Tweening::NewSequence();
    // The animation is added to a sequence the caller owns. The old level and the full counter
    // must be in place as soon as this call returns, before any frame runs: stored level 3 was 2
    // before the upgrade, shown as "3".
    card->PlayUpgradeAnimation(sequence);
    EXPECT_EQ(Shows(card->upgradeView.levelLabel), "3");
    EXPECT_EQ(Shows(card->upgradeView.progressLabel), "20/20");
    // The labels are sampled once per frame and stored only when the text changes, so each list
    // holds the sequence of distinct texts.
    for (int frame = 0; frame < 40; ++frame) {
        const std::string now = Shows(card->upgradeView.progressLabel);
        if (counter.empty() || counter.back() != now) counter.push_back(now);
        const std::string level = Shows(card->upgradeView.levelLabel);
        if (levels.empty() || levels.back() != level) levels.push_back(level);
        Frames(1);
    }
    // Every whole value from 20 down to 0 once, then the next step's need.
    ASSERT_GE(counter.size(), 2U);
    EXPECT_EQ(counter.front(), "20/20");
    EXPECT_EQ(counter.back(), "0/30");
    // std::stoi stops at the slash, so "19/20" gives 19. The last entry is left out because "0/30"
    // belongs to the next step and need not be lower than the value before it.
    for (std::size_t i = 1; i + 1 < counter.size(); ++i) {
        const int shown = std::stoi(counter[i]);
        EXPECT_LT(shown, std::stoi(counter[i - 1])) << counter[i];
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"3", "4"}));
    // Comparing the whole list fixes both the order of the two sounds and that each is played
    // once, not once per counted card.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"upgrade_counter", "chest_rare"}));
}

}  // namespace
}  // namespace CardTests

namespace CardTests {
namespace {

// The grid makes the cards it lacks, reuses them for the next fill and hides the surplus; its
// layout runs only inside the fill.
TEST_F(CardTest, TheGridReusesItsCardsAndHidesTheSurplus) {
    WriteResource("UI/Cards/SimpleComponentsView", WidgetTests::ShippedResource("UI/Cards/SimpleComponentsView"));
    const auto loaded = Engine::Templates::Load("UI/Cards/SimpleComponentsView");
    ASSERT_TRUE(loaded) << loaded.error;
    const auto grid = Engine::Templates::Instantiate(*loaded.value)->GetComponent<Game::SimpleComponentsView>();
    ASSERT_TRUE(grid);
    // Turns ids into the component list UpdateView takes, keeping the order given, so position i
    // in the list can be compared with card i of the grid.
    const auto entries = [this](std::initializer_list<const char*> ids) {
        std::vector<std::shared_ptr<Game::ComponentData>> list;
        for (const char* id : ids) list.push_back(components->GetComponent(id));
        return list;
    };
    grid->UpdateView(entries({"heavy_ball_1", "heavy_ball_2", "hat_1"}), true, 3);
    ASSERT_EQ(grid->componentsViews.size(), 3U);
    // Kept so that the second fill can be shown to use this very card and not a new one in its
    // place.
    const auto first = grid->componentsViews[0];
    EXPECT_EQ(grid->componentsViews[2]->CurrentComponentData()->ItemId(), "hat_1");
    EXPECT_TRUE(grid->componentsViews[1]->grayScaled);
    EXPECT_EQ(grid->componentsViews[1]->grayScaledArena, 3);
    // Both layout components must be off again once UpdateView returns; left on, they would go on
    // laying out the grid after the fill.
    EXPECT_FALSE(grid->gridLayout->Enabled());
    EXPECT_FALSE(grid->contentSizeFitter->Enabled());

    // Going from three entries to one keeps all three cards. The first is refilled and loses the
    // grey state of the previous fill; the other two are only deactivated and stay available for a
    // larger fill.
    grid->UpdateView(entries({"hat_1"}), false, 0);
    ASSERT_EQ(grid->componentsViews.size(), 3U);
    EXPECT_EQ(grid->componentsViews[0], first);
    EXPECT_EQ(first->CurrentComponentData()->ItemId(), "hat_1");
    EXPECT_FALSE(first->grayScaled);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(grid->componentsViews[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(grid->componentsViews[2]->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace CardTests
