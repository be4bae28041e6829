/*
 * Drives the end of a match and the opening of a skillshot run through the real systems, commands
 * and windows, over the faked services of the base fixture. A test sets mode and score in the
 * shared match state, fires the event a system reacts to and executes that system, then reads what
 * was recorded: queued commands, result and menu requests, sounds, analytics. Queuing a command
 * doesn't run it here, so the tests of the report and the closing shot build those commands and
 * perform them directly. A skillshot report stays unanswered until the test calls its stored
 * callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/collections/TypeNames.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/end/GameEndedReactSystem.h"
#include "game/match/end/GameReportResultCommand.h"
#include "game/match/end/GameShowFinalAnimationCommand.h"
#include "game/match/end/MatchEndTestSupport.h"
#include "game/match/end/SkillshotInfoWindow.h"
#include "game/match/result/GameResultWindow.h"
#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace MatchEndTests {
namespace {

using Game::GameModeNames;
using Game::PlayerType;
using Strings = std::vector<std::string>;

// The end of a match as GameEndedReactSystem sees it, over the shipped message dialog, result
// window and skillshot information.
class MatchEndFlowTest : public MatchEndTest {
protected:
    void SetUp() override {
        MatchEndTest::SetUp();
        // A fatal assertion inside the base set-up returns from that function alone, so without
        // this check the templates would be written over a half-built fixture.
        if (HasFatalFailure()) return;
        for (const char* name : {"GameResultWindow", "SkillshotInfoWindow"})
            WriteResource(std::string("Windows/") + name, DialogTests::ShippedWindowTemplate(name));
    }

    void TearDown() override {
        // The system was given the bus's address and the container, so it is destroyed while the
        // base fixture still stands.
        endSystem.reset();
        MatchEndTest::TearDown();
    }

    // One pass of the match's end system, which stays as long as the match would.
    void End() {
        // A second call reuses the system and just fires and executes again. Keeping it alive
        // after the pass matters for skillshot runs, whose report is answered later.
        if (!endSystem) {
            endSystem = std::make_unique<Game::GameEndedReactSystem>(&bus.bus, container.Get(), MatchContext());
            endSystem->Initialize();
        }
        bus.bus.Fire(std::make_shared<Game::GameEndedEvent>());
        endSystem->Execute();
    }

    // Names the dynamic type of each queued command, in push order, so a comparison with a list
    // checks the order too. typeid looks through the dereferenced pointer, so Command must not be
    // null.
    Strings PushedCommands() const {
        Strings names;
        for (const auto& push : *pushed) names.push_back(Halvoran::ShortTypeName(typeid(*push->Command)));
        return names;
    }

    // The bus belongs to a base class and so exists when this initializer runs; recording thus
    // begins before SetUp.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameEndResultEvent>>> resultRequests =
        bus.Record<Game::GameEndResultEvent>();
    // Null until End() is first called. A test resets it to play the case where the match is gone.
    std::unique_ptr<Game::GameEndedReactSystem> endSystem;
};

struct EndCase {
    std::string name;
    GameModeNames mode = GameModeNames::Standard;
    bool waitForFinalAnimation = true;
    Strings commands;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of the struct's raw bytes.
void PrintTo(const EndCase& param, std::ostream* out) { *out << param.name; }

class StandardEndTest : public MatchEndFlowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(StandardEndTest, TheMatchStaysInItsSummaryAndQueuesItsClosingShotAndReport) {
    const auto& param = GetParam();
    state->gameMode = param.mode;
    // SetUp has already created this property with true, so the value changes in place on the
    // object the system reads.
    userSaveData->WaitForFinalAnimation->SetValue(param.waitForFinalAnimation);
    End();
    EXPECT_EQ(state->gameplayStates, Game::GameplayStates::GAME_SUMMARY);
    EXPECT_EQ(PushedCommands(), param.commands);
    EXPECT_TRUE(resultRequests->empty()) << "the report command asks for the report";
    EXPECT_TRUE(skillshot->reports.empty());
}

// The closing shot has to be queued ahead of the report; the vectors are compared element by
// element, so the reverse order fails.
const Strings Both{"GameShowFinalAnimationCommand", "GameReportResultCommand"};

// The second row is the one with the closing shot switched off: it loses the first command and
// keeps the report. The others vary the mode and expect the same two commands.
INSTANTIATE_TEST_SUITE_P(
    End, StandardEndTest,
    ::testing::Values(EndCase{"ARankedMatch", GameModeNames::Standard, true, Both},
                      EndCase{"WithoutTheClosingShot", GameModeNames::Standard, false, {"GameReportResultCommand"}},
                      EndCase{"APracticeMatch", GameModeNames::Practice, true, Both},
                      EndCase{"ALocalMatch", GameModeNames::LocalPVP, true, Both},
                      EndCase{"AFriendlyBattle", GameModeNames::FriendlyBattle, true, Both},
                      EndCase{"TheTutorialMatch", GameModeNames::Tutorial, true, Both}),
    TestSupport::NameField());

TEST_F(MatchEndFlowTest, BeforeThePlayersDataTheClosingShotIsShown) {
    // Dropping the property itself differs from setting it to false: there is no value to read,
    // and the outcome has to be the same as for true.
    userSaveData->WaitForFinalAnimation.reset();
    End();
    EXPECT_EQ(PushedCommands(), Both);
}

class SkillshotEndTest : public MatchEndFlowTest {
protected:
    void SetUp() override {
        MatchEndFlowTest::SetUp();
        if (HasFatalFailure()) return;
        state->gameMode = GameModeNames::Skillshot;
        skillshot->lastMode = "Skillshot_1";
        skillshot->lastPremium = true;
        // The player's 120 is the figure expected later both in the report's points and in the
        // analytics result.
        Score(120, 0);
    }

    // Skips the pool's origin object and dialogs that aren't visible, so the count covers just
    // what the player would see.
    std::vector<std::shared_ptr<Game::CustomMessageDialogWindow>> OpenDialogs() const {
        std::vector<std::shared_ptr<Game::CustomMessageDialogWindow>> open;
        for (const auto& dialog : Core::UI()->GetWindows<Game::CustomMessageDialogWindow>())
            if (!dialog->IsPoolOrigin() && dialog->IsVisible()) open.push_back(dialog);
        return open;
    }
};

TEST_F(SkillshotEndTest, TheRunsPointsAreReportedAndItsAnswerGoesBackToTheMenu) {
    End();
    EXPECT_TRUE(pushed->empty()) << "no closing shot and no result window";
    // Here the system asks for the result itself, while after a standard match that request is
    // left to the queued report command.
    EXPECT_EQ(resultRequests->size(), 1U);
    ASSERT_EQ(skillshot->reports.size(), 1U);
    EXPECT_EQ(skillshot->reports[0].points, 120);
    EXPECT_EQ(skillshot->reports[0].mode, "Skillshot_1");
    EXPECT_TRUE(skillshot->reports[0].premium);
    EXPECT_TRUE(menuRequests->empty()) << "the menu waits for the answer";

    const Halvoran::GameBackend::SkillshotReportScoreResponse answer;
    // The answer is passed by address and stays alive to the end of the test, past the whole
    // callback.
    skillshot->reports[0].callback(true, &answer, "");
    EXPECT_EQ(menuRequests->size(), 1U);
    const auto* completed = Sent("skillshot_completed");
    ASSERT_TRUE(completed);
    // Premium is sent as the text TRUE, not as a bool, and the result as a 32-bit integer; asking
    // for another type makes Parameter fail the test.
    EXPECT_EQ(Parameter<std::string>(*completed, "premium"), "TRUE");
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "result"), 120);
    EXPECT_EQ(Parameter<std::string>(*completed, "mode"), "Skillshot_1");
}

TEST_F(SkillshotEndTest, AFailedReportShowsTheErrorAndStillReturnsToTheMenu) {
    End();
    ASSERT_EQ(skillshot->reports.size(), 1U);
    skillshot->reports[0].callback(false, nullptr, "SKILLSHOT_NOT_STARTED");
    EXPECT_EQ(menuRequests->size(), 1U);
    EXPECT_EQ(Sent("skillshot_completed"), nullptr);
    // OpenDialogs counts visible dialogs, so the dialog's opening is settled before it is looked
    // up.
    Settle();
    const auto dialogs = OpenDialogs();
    ASSERT_EQ(dialogs.size(), 1U);
    const auto& view = dialogs[0]->view;
    EXPECT_EQ(view.title->Text().localizedEntry->localizedStringKey, "error");
    // The backend's error code serves directly as the localization key of the message.
    EXPECT_EQ(view.message->Text().localizedEntry->localizedStringKey, "SKILLSHOT_NOT_STARTED");
    EXPECT_EQ(view.buttons[0].text->Text().localizedEntry->localizedStringKey, "okText");
    EXPECT_FALSE(view.buttons[1].buttonObject->ActiveSelf());
}

TEST_F(SkillshotEndTest, WithoutASkillshotModuleTheRunGoesBackToTheMenuAtOnce) {
    TestSupport::LogCapture log;
    // Unregistered before End(), which builds the system on this container, so the system never
    // sees the module.
    container->Unregister<Halvoran::GameBackend::ISkillshotService>();
    End();
    EXPECT_EQ(menuRequests->size(), 1U);
    EXPECT_EQ(log.Count("there is no skillshot module"), 1);
}

TEST_F(SkillshotEndTest, AnAnswerAfterTheMatchIsGoneChangesNothing) {
    End();
    endSystem.reset();
    ASSERT_EQ(skillshot->reports.size(), 1U);
    // The fake still holds the callback after the system is destroyed. Calling it must neither
    // reach the dead object nor request the menu, though the same success answer would do so
    // during the match.
    skillshot->reports[0].callback(true, nullptr, "");
    EXPECT_TRUE(menuRequests->empty());
}

struct SoundsCase {
    std::string name;
    int player = 0;
    int opponent = 0;
    float playerTime = 1.0F;
    bool throwTimeRule = false;
    Strings sounds;
};

void PrintTo(const SoundsCase& param, std::ostream* out) { *out << param.name; }

class ReportCommandTest : public MatchEndFlowTest, public ::testing::WithParamInterface<SoundsCase> {};

TEST_P(ReportCommandTest, AsksForTheReportShowsTheResultAndPlaysTheResultsSounds) {
    const auto& param = GetParam();
    // The opponent's throw time is fixed at 2.0 and the rows give the player 1, so the player is
    // the faster thrower throughout.
    Score(param.player, param.opponent, param.playerTime, 2.0F);
    roundRules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw = param.throwTimeRule;
    auto command = std::make_shared<Game::GameReportResultCommand>(&bus.bus, container.Get(), MatchContext());
    command->PerformCommand();
    EXPECT_TRUE(command->IsReady());
    EXPECT_EQ(resultRequests->size(), 1U);
    EXPECT_EQ(audio->played, param.sounds);
    const auto window = Core::UI()->GetWindow<Game::GameResultWindow>();
    ASSERT_TRUE(window);
    // The window may still be opening right after the command, so either state counts as shown.
    EXPECT_TRUE(window->IsShowing() || window->IsVisible());
}

// The last two rows share the score 50 to 50 and differ in the throw-time rule alone: with it on,
// 1 second against 2 turns the draw into a win with the winner's sounds.
INSTANTIATE_TEST_SUITE_P(
    End, ReportCommandTest,
    ::testing::Values(SoundsCase{"AWin", 60, 50, 1, false, {"you_win", "match_win"}},
                      SoundsCase{"ALoss", 40, 50, 1, false, {"you_loose", "match_lose"}},
                      SoundsCase{"ADraw", 50, 50, 1, false, {"match_draw"}},
                      SoundsCase{"ADrawWonByTheFasterThrow", 50, 50, 1, true, {"you_win", "match_win"}}),
    TestSupport::NameField());

TEST_F(MatchEndFlowTest, WithoutTheIntroCameraTheClosingShotEndsAtOnce) {
    Score(60, 50);
    auto command = std::make_shared<Game::GameShowFinalAnimationCommand>(&bus.bus, container.Get(), MatchContext());
    command->PerformCommand();
    // Ready straight after PerformCommand, with no frame run in between, means the command has
    // nothing left to wait for.
    EXPECT_TRUE(command->IsReady());
}

// The skillshot information between the arena intro and the first throw.
class SkillshotInfoTest : public MatchEndFlowTest {
protected:
    void SetUp() override {
        MatchEndFlowTest::SetUp();
        if (HasFatalFailure()) return;
        state->gameMode = GameModeNames::Skillshot;
        state->WhoThrowsFirst = PlayerType::Player;
    }

    // The system is local and gone on return, so what the player does in the window afterwards has
    // to work without it.
    void IntroCompleted() {
        Game::GameArenaIntroCompletedReactSystem system(&bus.bus, container.Get(), MatchContext());
        system.Initialize();
        bus.bus.Fire(std::make_shared<Game::GameArenaIntroCompletedEvent>());
        system.Execute();
    }

    std::shared_ptr<Game::SkillshotInfoWindow> Window() const { return Core::UI()->GetWindow<Game::SkillshotInfoWindow>(); }
    // The window pointer is null when no such window exists, which counts as not shown.
    bool InfoShown() const {
        const auto window = Window();
        return window && (window->IsShowing() || window->IsVisible());
    }
};

TEST_F(SkillshotInfoTest, AFirstRunShowsThePinPointsAndWaitsForThePlayer) {
    IntroCompleted();
    ASSERT_TRUE(InfoShown());
    EXPECT_TRUE(pushed->empty()) << "the lane waits for the player";
    const auto& view = Window()->view;
    // 10 and 20 are the normal and premium pin points of the fake's free-mode configuration.
    EXPECT_EQ(view.normalPinPointsLabel->Text().Parameters(), Strings{"10"});
    EXPECT_EQ(view.premiumPinPointsLabel->Text().Parameters(), Strings{"20"});
    // Showing the information doesn't mark it as seen; continuing does.
    EXPECT_FALSE(skillshot->infoSeen);

    Settle();
    Click(Window()->GetGameObject(), Game::SkillshotInfoWindow::ContinueButtonName);
    EXPECT_TRUE(skillshot->infoSeen);
    ASSERT_EQ(PushedCommands(), Strings{"GameRequestNextPossessionCommand"});
    const auto possession = std::dynamic_pointer_cast<Game::GameRequestNextPossessionCommand>(pushed->front()->Command);
    ASSERT_TRUE(possession);
    EXPECT_EQ(possession->WhoThrowsNow(), PlayerType::Player);
    // The window is still there to be clicked while it closes, so this second click checks that
    // the possession isn't queued twice.
    Click(Window()->GetGameObject(), Game::SkillshotInfoWindow::ContinueButtonName);
    EXPECT_EQ(pushed->size(), 1U) << "one possession per show";
    Settle();
    EXPECT_FALSE(InfoShown());
}

TEST_F(SkillshotInfoTest, TheBackKeyContinuesAsTheButtonDoes) {
    IntroCompleted();
    ASSERT_TRUE(InfoShown());
    Settle();
    Window()->ProcessBackRequest();
    EXPECT_TRUE(skillshot->infoSeen);
    EXPECT_EQ(PushedCommands(), Strings{"GameRequestNextPossessionCommand"});
}

struct IntroCase {
    std::string name;
    GameModeNames mode = GameModeNames::Skillshot;
    bool seen = false;
};

void PrintTo(const IntroCase& param, std::ostream* out) { *out << param.name; }

class FirstPossessionTest : public SkillshotInfoTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(FirstPossessionTest, GoesStraightToTheSideThatThrowsFirst) {
    const auto& param = GetParam();
    state->gameMode = param.mode;
    // The opposite of the side chosen in SetUp, which shows that the possession follows the match
    // state.
    state->WhoThrowsFirst = PlayerType::Opponent;
    skillshot->infoSeen = param.seen;
    IntroCompleted();
    EXPECT_FALSE(InfoShown());
    ASSERT_EQ(PushedCommands(), Strings{"GameRequestNextPossessionCommand"});
    const auto possession = std::dynamic_pointer_cast<Game::GameRequestNextPossessionCommand>(pushed->front()->Command);
    EXPECT_EQ(possession->WhoThrowsNow(), PlayerType::Opponent);
}

// The first row is a skillshot with the information already seen; in the other two it is unseen,
// but the mode has no use for it.
INSTANTIATE_TEST_SUITE_P(End, FirstPossessionTest,
                         ::testing::Values(IntroCase{"ASkillshotWhoseInformationWasSeen", GameModeNames::Skillshot, true},
                                           IntroCase{"ARankedMatch", GameModeNames::Standard, false},
                                           IntroCase{"APracticeMatch", GameModeNames::Practice, false}),
                         TestSupport::NameField());

TEST_F(SkillshotInfoTest, AnInformationThatCannotBeLoadedStartsTheRunAtOnce) {
    // SetUp wrote this template, so it is deleted before the system tries to open the window.
    std::filesystem::remove(Root() / "resources" / "Windows" / "SkillshotInfoWindow.json");
    TestSupport::LogCapture log;
    IntroCompleted();
    EXPECT_EQ(PushedCommands(), Strings{"GameRequestNextPossessionCommand"});
    EXPECT_EQ(log.Count("the skillshot information can't be shown"), 1);
    EXPECT_FALSE(skillshot->infoSeen) << "it shows at the next run";
}

}  // namespace
}  // namespace MatchEndTests
