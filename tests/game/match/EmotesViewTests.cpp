/*
 * Drives the match HUD's emotes and checks what is shown, hidden and sent. The fixture registers
 * the emote services, the project bus and the match data, and Start then brings up the match. Slot
 * presses come out as events on the bus, where a recorder collects them; ShowEmoticon and
 * ShowMessage end in the player's or the opponent's bubble after a delay. Delays and fades need
 * frames, so tests call Run before looking at a timed result. Mute and match flags are set before
 * Start when the HUD has to begin with them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/properties/SmartProperty.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/GameDisplayEmoticonView.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "game/ui/emotes/Emote.h"

namespace EmotesViewTests {
namespace {

using Game::EmoteItem;
using Game::GameSendMessageOrEmoteEvent;
using Ids = Game::EmotesService::Ids;

// The HUD's emotes over the shipped template and catalogue, the player holding three equipped
// emotes (0, 8 and 3); no data service runs, so the player's lists are set by hand.
class EmotesViewTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        configs = std::make_shared<Game::EmotesConfigProviderService>(
            Game::EmotesConfigProviderService::Environment{.config = GameTests::ShippedConfig()});
        configs->Initialize();
        emotes = std::make_shared<Game::EmotesService>(Game::EmotesService::Environment{.dataService = nullptr, .configProvider = configs, .projectBus = {}});
        // The equipped order 0, 8, 3 differs from the owned order 0, 3, 8, so a slot test can tell
        // which of the two lists the panel follows.
        emotes->ownedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Ids>>(Ids{0, 3, 8});
        emotes->equippedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Ids>>(Ids{0, 8, 3});
        emotes->emoteMute = std::make_shared<Halvoran::SmartProperty<bool>>(false);
        container->Register(configs);
        container->Register(emotes);
        container->Register(bus.Shared());
        container->Register(matchData, Context());
    }

    // The extra 0.3 s lets the HUD settle before a test looks at it.
    void Start() {
        StartAndChoose(0);
        Run(0.3F);
    }
    Game::GameEmotesView& View() { return *window->view.emotesView; }
    // The division is cut to whole frames, so two more are added; a run goes slightly past the
    // requested time and does not end short of it.
    static void Run(float seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / HudTests::FrameTime) + 2); }
    // The lookup result is dereferenced unchecked, so the id must exist in the shipped catalogue.
    const EmoteItem& Catalogue(int id) { return *configs->GetEmote(id); }
    bool EmotesButtonShown() { return View().emotesButton->ActiveSelf(); }

    GameTests::TestProjectBus bus;
    // Recording starts while the fixture is being constructed, before SetUp can fire anything.
    // Members are initialised in declaration order, so bus has to stay declared above this one.
    const std::shared_ptr<const std::vector<std::shared_ptr<GameSendMessageOrEmoteEvent>>> sent =
        bus.Record<GameSendMessageOrEmoteEvent>();
    std::shared_ptr<Game::GameplayMatchData> matchData = std::make_shared<Game::GameplayMatchData>();
    std::shared_ptr<Game::EmotesConfigProviderService> configs;
    std::shared_ptr<Game::EmotesService> emotes;
};

// Three equipped emotes in eight slots: slots 0 to 2 hold 0, 8 and 3 and can be pressed, slots 3
// to 7 stay empty and cannot.
TEST_F(EmotesViewTest, SlotsHoldTheEquippedEmotesAndTheComputersMessages) {
    Start();
    const auto& slots = View().selectionPanel.emoteSlots;
    ASSERT_EQ(slots.size(), 8u);
    const std::vector<int> expected{0, 8, 3};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const bool filled = i < expected.size();
        EXPECT_EQ(slots[i]->emoteButton->Interactable(), filled) << "slot " << i;
        EXPECT_EQ(static_cast<bool>(slots[i]->SpawnedEmote()), filled) << "slot " << i;
        if (filled) {
            EXPECT_EQ(slots[i]->CurrentEmote()->ID, expected[i]);
        }
    }
    EXPECT_FLOAT_EQ(slots[0]->SpawnedEmote()->GetTransform().LocalScale().x, 0.7F);
    const auto& messages = View().selectionPanel.messageSlots;
    // The order is part of the behaviour, since a message goes out as its slot index: slot 2,
    // msgNiceShot, is sent with Id 2.
    const std::vector<std::string> keys{"msgOops", "msgUnlucky", "msgNiceShot", "msgWellPlayed", "msgHaha", "msgTooEasy"};
    ASSERT_EQ(messages.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(messages[i]->MessageKey(), keys[i]);
    EXPECT_TRUE(EmotesButtonShown());
}

// Four presses give two events. Emote slot 1 holds emote 8 and message slot 2 sends Id 2, while
// emote slot 5 is empty and message index 7 lies beyond the six messages, so neither of those
// fires.
TEST_F(EmotesViewTest, SendingFiresTheItemAndClosesThePanelEvenFromAnEmptySlot) {
    Start();
    View().OnEmoteButtonPressed();
    EXPECT_TRUE(View().selectionPanel.canvasGroup->Interactable());
    EXPECT_FALSE(window->view.settingsButton->ActiveSelf()) << "the open panel covers the settings button";
    View().OnEmoteSlotPressed(1);
    View().OnEmoteSlotPressed(5);
    View().OnMessageSlotPressed(2);
    View().OnMessageSlotPressed(7);
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ((*sent)[0]->Id, 8);
    EXPECT_FALSE((*sent)[0]->IsMessage);
    EXPECT_TRUE((*sent)[0]->IsSentByPlayer);
    EXPECT_FALSE((*sent)[0]->IsSentOnResult);
    EXPECT_EQ((*sent)[1]->Id, 2);
    EXPECT_TRUE((*sent)[1]->IsMessage);
    EXPECT_FALSE(View().selectionPanel.IsVisible());
    EXPECT_FALSE(View().emotesStateButton->ActiveSelf());
    EXPECT_TRUE(window->view.settingsButton->ActiveSelf());
}

TEST_F(EmotesViewTest, OpeningWhileMutedUnmutesAndMutingClosesThePanel) {
    // Set before Start, so the HUD has to pick up a mute that was already on.
    emotes->emoteMute->SetValue(true);
    Start();
    EXPECT_TRUE(View().emotesButtonMuteIcon->ActiveSelf());
    View().OnEmoteButtonPressed();
    // Opening the panel changes the service's own property and not just the icon.
    EXPECT_FALSE(emotes->emoteMute->Value());
    EXPECT_FALSE(View().emotesButtonMuteIcon->ActiveSelf());
    Run(0.3F);
    EXPECT_TRUE(View().selectionPanel.IsVisible());
    View().OnEmotesStateButtonPressed();
    EXPECT_TRUE(emotes->emoteMute->Value());
    EXPECT_FALSE(View().selectionPanel.IsVisible());
    EXPECT_TRUE(View().emotesStateButtonUnmuteIcon->ActiveSelf());
}

// The lock counts when the item arrives. Nothing is left pending, so lifting the lock and waiting
// 1 s, well past the 0.5 s an opponent's item needs, still shows nothing.
TEST_F(EmotesViewTest, AnOpponentsItemDuringAThrowIsDroppedNotQueued) {
    Start();
    View().SetIfEnemyIsThrowing(true);
    View().ShowEmoticon(Catalogue(3), false, 0.2F);
    EXPECT_FALSE(View().HasPendingDisplay(false));
    View().SetIfEnemyIsThrowing(false);
    Run(1.0F);
    EXPECT_FALSE(View().opponentDisplayEmoticon->IsShowing());

    View().ShowMessage("msgHaha", false, 0.2F);
    // With the two spare frames this is about 0.43 s, still short of 0.5 s; the next run of 0.2 s
    // passes it.
    Run(0.4F);
    EXPECT_FALSE(View().opponentDisplayEmoticon->IsShowing()) << "response delay 0.3 s plus 0.2 s";
    Run(0.2F);
    EXPECT_TRUE(View().opponentDisplayEmoticon->IsShowing());
    EXPECT_EQ(View().opponentDisplayEmoticon->messageLabel->Text().Value(), "msgHaha");
}

// The match systems reach the emotes only through the HUD window.
TEST_F(EmotesViewTest, TheHudWindowForwardsItemsThrowLockAndBackKey) {
    Start();
    window->SetIfEnemyIsThrowing(true);
    window->ShowEmoticon(Catalogue(3), false, 0.0F);
    EXPECT_FALSE(View().HasPendingDisplay(false));
    window->SetIfEnemyIsThrowing(false);
    // A player's message does not wait for the opponent's response delay of 0.3 s, so 0.1 s is
    // enough for the bubble to show.
    window->ShowMessage("msgHaha", true, 0.0F);
    Run(0.1F);
    EXPECT_TRUE(View().playerDisplayEmoticon->IsShowing());

    View().OnEmoteButtonPressed();
    Run(0.3F);
    ASSERT_TRUE(View().selectionPanel.IsVisible());
    window->ProcessBackRequest();
    EXPECT_FALSE(View().selectionPanel.IsVisible());
}

// The second emote arrives while the first is still waiting out its 0.5 s, so after 0.6 s the
// bubble must hold emote 7 and not emote 8.
TEST_F(EmotesViewTest, ASecondEmoteFromThePlayerReplacesTheFirstAndOnlyLowIdsPop) {
    Start();
    View().ShowEmoticon(Catalogue(8), true, 0.5F);
    View().ShowEmoticon(Catalogue(7), true, 0.5F);
    Run(0.6F);
    auto& bubble = *View().playerDisplayEmoticon;
    ASSERT_TRUE(bubble.CurrentEmote());
    EXPECT_EQ(bubble.CurrentEmote()->animationClip, "emote_7_loop");
    EXPECT_TRUE(bubble.IsBouncing()) << "id 7 pops";
    EXPECT_TRUE(bubble.CurrentEmote()->IsPlaying());
    // Empties the bubble so that the checks on emote 8 cannot be met by what emote 7 left behind.
    bubble.Clear();
    View().ShowEmoticon(Catalogue(8), true, 0.0F);
    Run(0.1F);
    ASSERT_TRUE(bubble.CurrentEmote());
    EXPECT_FALSE(bubble.IsBouncing()) << "id 8 brings its own animation";
    EXPECT_TRUE(bubble.CurrentEmote()->tail->ActiveSelf());
    // Runs the bubble's whole display time plus the spare frames, after which its object must be
    // inactive again.
    Run(bubble.popDuration);
    EXPECT_FALSE(bubble.GetGameObject().ActiveSelf()) << "the bubble clears itself";
}

TEST_F(EmotesViewTest, NoEmotesButtonInASoloOrTutorialMatch) {
    matchData->IsSolo = true;
    Start();
    EXPECT_FALSE(EmotesButtonShown());
    // Solo is switched off again so that only the tutorial can be what hides the button in the
    // second match.
    matchData->IsSolo = false;
    TutorialStep("Pitcher", "PitcherPull");
    StartAndChoose(0);
    EXPECT_FALSE(EmotesButtonShown());
}

}  // namespace
}  // namespace EmotesViewTests
