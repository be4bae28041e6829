/*
 * Plays the shipped matchmaking screen through searches in fixed frames and compares labels,
 * nodes, sounds and sent events with what a player should see. A test normally calls Search, then
 * Found, then UntilLanded and UntilPotFilled, since each stage starts from the state the one
 * before left behind. The window under test, the communication flags and the recorded cancel
 * events are shared through the fixture, so one step's effect can be read from several sides.
 * Times are given in frames, sixteen to the second, which makes the countdown checks exact
 * arithmetic and not waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Core.h"
#include "game/match/matchmaking/MatchmakingScreenTestSupport.h"

namespace MatchmakingScreenTests {
namespace {

using Game::OpponentDrawWindowView;

// The sign follows a no-break space. Amount parses with std::stoi, which stops at the first
// character that is no digit, so "200" followed by this suffix reads as 200.
constexpr const char* Coin = "\u00A0<sprite=0>";

// The amount a pot or stake label shows.
int Amount(const std::string& label) { return std::stoi(label); }

// One search length with the labels expected from it. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct EstimateCase {
    const char* name;
    float searchingOpponentTime;
    // The label at the start of each second, first entry before any time has passed. The closing
    // "0" is left out because the test checks it separately.
    std::vector<std::string> everySecond;
};

class EstimateTest : public OpponentDrawTest, public ::testing::WithParamInterface<EstimateCase> {};

// The label is read before time moves on. For 2.0 that gives "4" at once, then "3", "2" and "1" at
// one-second steps, and "0" after 64 frames, when the routine must have ended too.
TEST_P(EstimateTest, TheEstimateIsNeverBelowTheMinimumAndCountsDownToZeroOnly) {
    Search(GetParam().searchingOpponentTime);
    for (const auto& expected : GetParam().everySecond) {
        EXPECT_EQ(Shown(View().estimatedQueueLabel), expected);
        // Sixteen frames of 1/16 s make exactly one second.
        Frames(16);
    }
    EXPECT_EQ(Shown(View().estimatedQueueLabel), "0");
    EXPECT_FALSE(View().routineEstimationEnumerator.IsRunning());
    EXPECT_TRUE(window->IsVisible()) << "the estimate running out changes nothing else";
    EXPECT_TRUE(Active(View().cancelButton));
    EXPECT_TRUE(cancels->empty());
}

INSTANTIATE_TEST_SUITE_P(Searches, EstimateTest,
                         ::testing::Values(EstimateCase{"BelowTheMinimum", 2.0F, {"4", "3", "2", "1"}},
                                           EstimateCase{"AFractionRoundsUp", 6.3F, {"7", "6", "5", "4", "3", "2", "1"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OpponentDrawTest, ASearchShowsThePlayerAgainstAnEmptyPlateWithTheRollAndItsSound) {
    Search(5.0F);
    Settle();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(popups->BlockPopups()) << "the lobby's next popup round shows nothing";
    EXPECT_TRUE(Core::UI()->GetWindow(Game::MenuPagesService::MenuTopHudKey)->IsVisible()) << "the top bar stays";
    EXPECT_FALSE(Core::UI()->GetWindow("MenuBottomHud")->IsVisible());

    const auto& left = *View().leftUserNode;
    EXPECT_EQ(left.userNameLabel->GetText(), "Ada");
    EXPECT_EQ(left.trophiesLabel->GetText(), "1,234\u00A0<sprite=2>");
    EXPECT_EQ(left.userImage->Sprite().name, "Avatars/avatar_0") << "the chosen avatar";
    EXPECT_TRUE(left.hiddenUserData->ActiveSelf());
    EXPECT_FALSE(View().rightUserNode->hiddenUserData->ActiveSelf());
    EXPECT_TRUE(View().rightUserNode->trophiesLabel->GetGameObject().ActiveSelf());

    EXPECT_TRUE(Active(View().estimatedQueueNode));
    EXPECT_TRUE(Active(View().cancelButton));
    EXPECT_FALSE(View().matchStartInLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Active(View().prizeMainNode));
    EXPECT_FALSE(Active(View().statsMainNode));
    EXPECT_FALSE(Active(View().leftBetValueNode));
    EXPECT_EQ(View().leftBetCoinsValueLabel->GetText(), OpponentDrawWindowView::ZeroCoins);
    EXPECT_EQ(View().drawingAnimation->GetState(), Halvoran::UI::Widgets::AtlasImageScrollController::State::Scrolling);
    // An assertion that ends the test, because the next line indexes the first sound and would
    // read past an empty list.
    ASSERT_EQ(audio->Keys(), (std::vector<std::string>{"drawing_loop"}));
    EXPECT_FALSE(audio->sounds[0]->stopped);
}

TEST_F(OpponentDrawTest, TheFirstMatchSearchesWithoutACancelButton) {
    Search(5.0F, true);
    EXPECT_FALSE(Active(View().cancelButton));
}

TEST_F(OpponentDrawTest, TheBackKeyCancelsAsTheButtonDoesAndOnlyOnce) {
    Search(5.0F);
    Settle();
    Core::RequestBack();
    ASSERT_EQ(cancels->size(), 1U);
    // Venue 2 is the one Search asks for, so the event must carry the running search's venue and
    // not a default.
    EXPECT_EQ(cancels->at(0)->ArenaId, 2);
    EXPECT_FALSE(cancels->at(0)->IsFriendlyBattle);
    EXPECT_FALSE(Active(View().cancelButton));
    EXPECT_TRUE(audio->sounds[0]->stopped) << "the search sound stops";
    // The label is remembered and compared 32 frames later. An estimate still running would have
    // dropped by two in those two seconds.
    const std::string estimate = Shown(View().estimatedQueueLabel);
    Frames(32);
    EXPECT_EQ(Shown(View().estimatedQueueLabel), estimate) << "the estimate stops";
    EXPECT_TRUE(window->IsVisible()) << "the window waits for the confirmation";
}

// The refusal is set before the search and the handler is called directly. The handler still
// blocks further cancels and hides the button, but sends no event, and unlike an accepted cancel
// it leaves the sound and the estimate running.
TEST_F(OpponentDrawTest, ACancelTheBackendCannotTakeOnlyHidesTheButton) {
    matchmaking->canCancel = false;
    Search(5.0F);
    Settle();
    window->OnCancelButton();
    EXPECT_TRUE(cancels->empty());
    EXPECT_TRUE(window->isCancelBlocked);
    EXPECT_FALSE(Active(View().cancelButton));
    EXPECT_FALSE(audio->sounds[0]->stopped) << "the search goes on";
    EXPECT_TRUE(View().routineEstimationEnumerator.IsRunning());
}

TEST_F(OpponentDrawTest, AnEstablishedConnectionLocksTheCancelAndLandsTheRollOnTheOpponent) {
    Search(5.0F);
    Settle();
    Found();
    EXPECT_TRUE(window->isCancelBlocked);
    EXPECT_TRUE(communication->isOpponentAvatarLoaded);
    // Calling the handler directly bypasses the button, so the missing event has to come from the
    // window's own lock and not from a button that cannot be pressed.
    window->OnCancelButton();
    EXPECT_TRUE(cancels->empty()) << "the search can no longer be cancelled";
    // Checked before any further frames: the loop gives way to the end sound as soon as the
    // opponent is reported, not when the roll comes to rest.
    EXPECT_EQ(audio->Keys(), (std::vector<std::string>{"drawing_loop", "drawing_end"}));
    EXPECT_TRUE(audio->sounds[0]->stopped);
    // The picture to land on is already in the animation's material at this point, while the right
    // plate is checked only after the landing.
    const auto face = View().drawingAnimation->Material()->GetTexture("_FaceTex");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Name(), "Avatars/avatar_4");

    UntilLanded();
    const auto& right = *View().rightUserNode;
    EXPECT_EQ(right.userNameLabel->GetText(), "<b>Rival</b>") << "a backend name is shown as it is";
    // With rich text off the tags in the name stay visible as characters. With it on,
    // "<b>Rival</b>" would be shown as a bold "Rival".
    EXPECT_FALSE(right.userNameLabel->SupportRichText());
    EXPECT_EQ(right.trophiesLabel->GetText(), "1,500\u00A0<sprite=2>");
    EXPECT_TRUE(right.hiddenUserData->ActiveSelf());
    EXPECT_FALSE(Active(View().estimatedQueueNode));
    EXPECT_FALSE(Active(View().cancelButton));
    EXPECT_TRUE(View().matchStartInLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(View().routineEstimationEnumerator.IsRunning());
}

// The id has to be replaced before Found, which is when the landing picture is chosen. No landing
// is awaited because the material already holds the fallback.
TEST_F(OpponentDrawTest, AnAvatarIdWithoutPictureLandsOnAvatarZero) {
    startData->opponentData->userData->avatarId = "x";
    Search(5.0F);
    Found();
    EXPECT_EQ(View().drawingAnimation->Material()->GetTexture("_FaceTex")->Name(), "Avatars/avatar_0");
}

TEST_F(OpponentDrawTest, TheFoundPoseGrowsAndLiftsBothPlatesAndTheVersusSign) {
    // Both positions are read before the search, so they are the rest positions that the lift of
    // 80 for the plate and 60 for the versus sign is measured from.
    const glm::vec2 left = AnchoredPosition(*View().leftUserNode);
    const glm::vec2 versus = AnchoredPosition(*View().versusLabel);
    Search(5.0F);
    Found();
    UntilLanded();
    // Ten frames are 0.625 s, by which time the growing and lifting must have reached their end
    // values.
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(*View().leftUserNode), 1.1F);
    EXPECT_FLOAT_EQ(Scale(*View().rightUserNode), 1.1F);
    EXPECT_FLOAT_EQ(AnchoredPosition(*View().leftUserNode).y, left.y + 80.0F);
    EXPECT_FLOAT_EQ(AnchoredPosition(*View().leftUserNode).x, left.x);
    EXPECT_FLOAT_EQ(AnchoredPosition(*View().versusLabel).y, versus.y + 60.0F);
}

struct PotCase {
    const char* name;
    int entryFee;
    int coinsReward;
    // What the stakes shrink to at most while the pot fills: they reach 0 only when the pot
    // outgrows both fees.
    int floor;
};

class PotTest : public OpponentDrawTest, public ::testing::WithParamInterface<PotCase> {};

TEST_P(PotTest, BothFeesFlowIntoThePotUntilThePrizeStands) {
    // The terms are replaced before the search starts, so the whole presentation runs on the
    // values of this case.
    session->EntryFee = GetParam().entryFee;
    session->CoinsReward = GetParam().coinsReward;
    Search(5.0F);
    Found();
    UntilLanded();
    // Without this stop a stake node that is not shown would skip the loop below, and the case
    // with a zero fee could pass without having watched the pot.
    ASSERT_TRUE(Active(View().leftBetValueNode));
    EXPECT_EQ(Amount(View().leftBetCoinsValueLabel->GetText()), GetParam().entryFee) << "both stakes start at the fee";
    int lowest = GetParam().entryFee;
    int lastPot = 0;
    // The loop ends when the stakes disappear, or after 40 frames (2.5 s) so that a stuck
    // animation fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 40 && Active(View().leftBetValueNode); ++frame) {
        const std::string pot = View().prizeLabel->GetText();
        const std::string stake = View().leftBetCoinsValueLabel->GetText();
        EXPECT_EQ(View().rightBetCoinsValueLabel->GetText(), stake);
        EXPECT_EQ(stake.find('<'), std::string::npos) << "a stake shows no coin sign while the pot fills: " << stake;
        EXPECT_GE(Amount(pot), lastPot);
        // What the pot has gained is taken evenly from both fees, in whole coins. With a fee of 50
        // and a pot of 61 each stake shows (100 - 61) / 2 = 19; from a pot of 100 on, the limit at
        // zero applies.
        EXPECT_EQ(Amount(stake), std::max(0, (2 * GetParam().entryFee - Amount(pot)) / 2)) << pot;
        lowest = std::min(lowest, Amount(stake));
        lastPot = Amount(pot);
        Frames(1);
    }
    // A floor of zero must really be reached. Any other floor is only a lower bound, since the
    // last frame with visible stakes may come before the pot shows the full prize.
    if (GetParam().floor == 0)
        EXPECT_EQ(lowest, 0);
    else
        EXPECT_GE(lowest, GetParam().floor);
    // The max keeps the zero fee passing: its stakes cannot shrink, so 0 is compared with 1. With
    // a fee of 50 the lowest stake must be under 50.
    EXPECT_LT(lowest, std::max(1, GetParam().entryFee)) << "the stakes shrink while the pot fills";
    EXPECT_FALSE(Active(View().leftBetValueNode));
    EXPECT_FALSE(Active(View().rightBetValueNode));
    EXPECT_EQ(View().leftBetCoinsValueLabel->GetText(), OpponentDrawWindowView::ZeroCoins);
    EXPECT_EQ(View().prizeLabel->GetText(), std::to_string(GetParam().coinsReward) + Coin);
}

// A prize of 200 outgrows the two fees of 50, so the stakes reach 0. A prize of 60 takes only 60
// of the 100, which leaves (100 - 60) / 2 = 20 on each side. With no fee the stakes start at 0
// while the pot still grows to 200.
INSTANTIATE_TEST_SUITE_P(Fees, PotTest,
                         ::testing::Values(PotCase{"FeeFiftyPrizeTwoHundred", 50, 200, 0},
                                           PotCase{"FeeFiftyPrizeSixty", 50, 60, 20},
                                           PotCase{"PaidByAnAd", 0, 200, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OpponentDrawTest, AfterThePotThePauseAndTheCountdownTheMatchMayBeEntered) {
    Search(5.0F);
    Found();
    UntilLanded();
    UntilPotFilled();
    EXPECT_EQ(Shown(View().matchStartInLabel), "3");
    // 0.3 s of pause, then three seconds of countdown.
    Frames(5 + 16);
    // Five frames (0.3125 s) just cover the pause, and sixteen more take one second off the
    // countdown.
    EXPECT_EQ(Shown(View().matchStartInLabel), "2");
    EXPECT_FALSE(communication->uiAllowEnterGame);
    // This makes 50 frames, or 3.125 s, still short of the 3.3 s that pause and countdown take
    // together. The next 8 frames bring it to 3.625 s, past the end.
    Frames(29);
    EXPECT_FALSE(communication->uiAllowEnterGame) << "the countdown is not over";
    Frames(8);
    EXPECT_EQ(Shown(View().matchStartInLabel), "0");
    EXPECT_TRUE(communication->uiAllowEnterGame);
}

TEST_F(OpponentDrawTest, ALostConnectionKeepsTheMatchClosedAfterTheCountdown) {
    Search(5.0F);
    Found();
    // Set after Found, because establishing a connection clears the disconnection flags and would
    // wipe an earlier value.
    communication->disconnectedDuringMatchmaking = true;
    UntilLanded();
    UntilPotFilled();
    // 69 frames are about 4.3 s, well beyond the 3.3 s of pause and countdown, so a closed match
    // cannot be mistaken for an unfinished wait.
    Frames(5 + 16 * 4);
    EXPECT_FALSE(communication->uiAllowEnterGame);
}

TEST_F(OpponentDrawTest, ASecondShowStartsAFreshSearch) {
    Search(5.0F);
    Found();
    UntilLanded();
    // A quarter of a second into the found pose the stakes are still visible, so the window is
    // hidden in the middle of its presentation.
    Frames(4);
    ASSERT_TRUE(Active(View().leftBetValueNode));
    window->Hide();
    Settle();

    const glm::vec2 recorded = View().leftUserNodeAnchoredPosition;
    // Cleared by hand so that a true value at the end could only come from the first search's
    // countdown.
    communication->uiAllowEnterGame = false;
    Search(6.0F);
    Settle();
    EXPECT_FALSE(window->isCancelBlocked);
    EXPECT_TRUE(Active(View().cancelButton));
    EXPECT_FLOAT_EQ(Scale(*View().leftUserNode), 1.0F);
    EXPECT_FLOAT_EQ(AnchoredPosition(*View().leftUserNode).y, recorded.y);
    // Despite its name, the field holds the height at which the sign waits during a search.
    EXPECT_FLOAT_EQ(AnchoredPosition(*View().versusLabel).y, View().versusFoundAnchoredPosition.y);
    EXPECT_FALSE(Active(View().leftBetValueNode));
    EXPECT_EQ(View().leftBetCoinsValueLabel->GetText(), OpponentDrawWindowView::ZeroCoins);
    EXPECT_FALSE(View().rightUserNode->hiddenUserData->ActiveSelf());
    EXPECT_TRUE(Active(View().estimatedQueueNode));
    EXPECT_FALSE(Active(View().prizeMainNode));
    EXPECT_EQ(Shown(View().estimatedQueueLabel), "6");

    // The last search's presentation is over: it neither refills the stakes nor opens the match.
    Frames(16 * 5);
    EXPECT_FALSE(Active(View().leftBetValueNode));
    EXPECT_FALSE(communication->uiAllowEnterGame);
    window->OnCancelButton();
    // The first search sent no cancel, so the single event belongs to the second one and proves
    // that its lock was lifted.
    EXPECT_EQ(cancels->size(), 1U) << "the new search can be cancelled";
}

TEST_F(OpponentDrawTest, HidingStopsTheSearchSound) {
    Search(5.0F);
    Settle();
    window->Hide();
    Settle();
    EXPECT_TRUE(audio->sounds[0]->stopped);
}

TEST_F(OpponentDrawTest, AFriendlySearchWaitsForTheFriendWithoutTrophiesOrRoll) {
    // Show is called directly because Search starts a ranked search.
    window->Show(1, false, true, false, false, 5.0F);
    Settle();
    // The entry's key is compared and not the shown text, which keeps the check independent of the
    // language. An estimate of 5 s is passed, yet no countdown may run.
    const auto& entry = *View().estimatedQueueLabel->Text().localizedEntry;
    EXPECT_TRUE(entry.IsLocaleKey());
    EXPECT_EQ(entry.localizedStringKey, OpponentDrawWindowView::WaitingForFriendKey);
    EXPECT_FALSE(View().leftUserNode->trophiesLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(View().routineEstimationEnumerator.IsRunning());
    EXPECT_TRUE(audio->played.empty());
}

// The match-entry service's flags, with and without the screen.
TEST_F(OpponentDrawTest, TheEntryFlagsFollowTheConnectionAndTheCountdown) {
    // A second service with no window service behind it. It takes its data from the fixture's
    // container, which outlives this local object.
    Game::CommunicationService alone({.projectContainer = [this]() -> Dalvo::IDIContainer* { return container.Get(); },
                                      .uiService = {}});
    EXPECT_FALSE(alone.uiAllowEnterGame);
    EXPECT_FALSE(alone.GameplayPlayersStartData());
    alone.TryEnterGameUI();
    EXPECT_TRUE(alone.uiAllowEnterGame) << "nothing was lost before any matchmaking";

    alone.disconnectedDuringMatchmaking = true;
    alone.disconnectedPlayerDuringMatchmaking = true;
    // The flag is still true from the call above, so the service has to write false here, not
    // merely refrain from setting true.
    alone.TryEnterGameUI();
    EXPECT_FALSE(alone.uiAllowEnterGame);
    alone.OnMatchmakingCancelSuccess();
    EXPECT_TRUE(alone.disconnectedDuringMatchmaking) << "a cancel changes nothing";

    // Raised first so that the reset by the new connection can be seen.
    alone.uiAllowEnterGame = true;
    alone.OnConnectionEstablished();
    // Both sides are shared pointers, so this asks for the very object registered in the
    // container, where the same getter was empty before the connection.
    EXPECT_EQ(alone.GameplayPlayersStartData(), startData);
    EXPECT_FALSE(alone.disconnectedDuringMatchmaking);
    EXPECT_FALSE(alone.disconnectedPlayerDuringMatchmaking);
    EXPECT_FALSE(alone.uiAllowEnterGame);
    EXPECT_TRUE(alone.isOpponentAvatarLoaded);

    alone.disconnectedOpponentDuringMatchmaking = true;
    alone.ClearDisconnectionFlags();
    EXPECT_FALSE(alone.disconnectedOpponentDuringMatchmaking);
}

TEST_F(OpponentDrawTest, TheTemplateKeysAndSoundsAreShippedInEveryLanguage) {
    // The waiting text is put in by code for friendly searches, so its key is added by hand to
    // those collected from the labels.
    std::vector<std::string> keys{OpponentDrawWindowView::WaitingForFriendKey};
    for (const auto& label :
         window->GetGameObject().GetComponentsInChildren<Halvoran::Localization::LocalizedUiText>(true))
        if (label->Text().localizedEntry->IsLocaleKey()) keys.push_back(label->Text().localizedEntry->localizedStringKey);
    // Guards the loop below against passing because hardly any labels were found.
    ASSERT_GT(keys.size(), 10U);
    const std::string text = ShippedResource("Core/config");
    // Counts matches that do not overlap by moving on a whole match length each time. The part
    // must not be empty, or the search would stay in place.
    const auto occurrences = [&text](const std::string& part) {
        int count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    };
    // The tab, quotes and colon tie the match to a whole key, so a longer key that merely contains
    // this one is not counted. Four matches mean one per language.
    for (const auto& key : keys) EXPECT_EQ(occurrences("\t\"" + key + "\": "), 4) << key;
    for (const char* sound : {OpponentDrawWindowView::DrawingLoopSound, OpponentDrawWindowView::DrawingEndSound})
        EXPECT_EQ(occurrences(std::string("{\"key\": \"") + sound + "\", \"pathToAudioFile\": \"Audio/" + sound + "\""), 1)
            << sound;
}

}  // namespace
}  // namespace MatchmakingScreenTests
