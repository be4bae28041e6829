/*
 * Checks when the computer opponent answers with an emote or a message, and what that answer
 * carries. The fixture puts the emote service, the match data and a scripted source of draws into
 * the context and records the outgoing events on a bus. A test sets the match state, starts the
 * system and calls Occasion, which fires one event, executes the system once and reports whether
 * the record grew. The state objects are shared with the system, so a field changed between two
 * occasions takes effect on the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AiTestSupport.h"
#include "HudTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/match/ai/GameAISendEmotesSystem.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace {

using Game::GameModeNames;
using Game::GameplayStates;
using Game::PlayerType;

// The opponent's answers over the shipped emote catalogue, with reply chances 0.9, 0.75 and
// 0.5 by the number of items sent, and the test's own draws.
class AiEmotesTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        emotes->Initialize();
        // Written after Initialize, so these three chances stand in place of the ones that come
        // with the shipped config.
        emotes->emotesConfig()->aiGameEmoteProbabilities = {0.9F, 0.75F, 0.5F};
        container->Register(emotes, Context());
        container->Register(matchData, Context());
        container->Register(std::static_pointer_cast<Game::IAiDraws>(draws), Context());
        stateData->gameMode = GameModeNames::Standard;
        sent = bus.Record<Game::GameSendMessageOrEmoteEvent>();
    }

    void TearDown() override {
        system.reset();
        emotes->Deinitialize();
        HudTest::TearDown();
    }

    void Start() {
        // A second call swaps the system: this assignment destroys the old one before the new one
        // is initialised, so one occasion is not answered twice.
        system = std::make_unique<Game::GameAISendEmotesSystem>(&bus.bus, container.Get(), Context());
        system->Initialize();
    }

    // One occasion handled; whether an item went out.
    bool Occasion(bool onResult = false) {
        const std::size_t before = sent->size();
        auto occasion = std::make_shared<Game::GameTimeForEmoteEvent>();
        occasion->IsOnResult = onResult;
        occasion->OpponentContextType = Game::EmoteOrMessageContextType::Positive;
        bus.bus.Fire(occasion);
        // No frame runs between this and the check: the item goes out at once and carries its wait
        // in Delay.
        system->Execute();
        return sent->size() > before;
    }

    GameTests::TestProjectBus bus;
    std::shared_ptr<AiTests::ScriptedDraws> draws = std::make_shared<AiTests::ScriptedDraws>();
    std::shared_ptr<Game::GameplayMatchData> matchData = std::make_shared<Game::GameplayMatchData>();
    std::shared_ptr<Game::EmotesConfigProviderService> emotes = std::make_shared<Game::EmotesConfigProviderService>(
        Game::EmotesConfigProviderService::Environment{GameTests::ShippedConfig()});
    std::unique_ptr<Game::GameAISendEmotesSystem> system;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameSendMessageOrEmoteEvent>>> sent;
};

TEST_F(AiEmotesTest, TheOpponentAnswersOnlyInMatchesAgainstItAndNotWhileItThrows) {
    struct Case {
        std::string name;
        GameModeNames mode;
        bool tutorial;
        bool solo;
        PlayerType thrower;
        GameplayStates phase;
        bool answers;
    };
    // In its own turn the opponent answers while choosing but is silent while positioning or
    // throwing; the player's throw does not silence it. The last five rows have the player as
    // thrower and the turn ended, so there the mode and the flags decide.
    const std::vector<Case> cases = {
        {"standard, its turn choosing", GameModeNames::Standard, false, false, PlayerType::Opponent, GameplayStates::BALL_CHOOSING, true},
        {"standard, its turn positioning", GameModeNames::Standard, false, false, PlayerType::Opponent, GameplayStates::BALL_POSITIONING, false},
        {"standard, its turn throwing", GameModeNames::Standard, false, false, PlayerType::Opponent, GameplayStates::BALL_THROWING, false},
        {"standard, the player throwing", GameModeNames::Standard, false, false, PlayerType::Player, GameplayStates::BALL_THROWING, true},
        {"friendly", GameModeNames::FriendlyBattle, false, false, PlayerType::Player, GameplayStates::TURN_ENDED, true},
        {"practice", GameModeNames::Practice, false, false, PlayerType::Player, GameplayStates::TURN_ENDED, false},
        {"local", GameModeNames::LocalPVP, false, false, PlayerType::Player, GameplayStates::TURN_ENDED, false},
        {"tutorial", GameModeNames::Tutorial, true, false, PlayerType::Player, GameplayStates::TURN_ENDED, false},
        {"solo skillshot", GameModeNames::Skillshot, false, true, PlayerType::Player, GameplayStates::TURN_ENDED, false},
    };
    for (const auto& c : cases) {
        stateData->gameMode = c.mode;
        stateData->WhoThrowsNow = c.thrower;
        stateData->gameplayStates = c.phase;
        // An answer raises this counter, and the counter picks the chance, so a reset puts each
        // row on the first chance.
        stateData->emoteResponseTimes = 0;
        tutorialData->IsTutorial = c.tutorial;
        matchData->IsSolo = c.solo;
        // 0 lies under all three chances, so a silent row is due to the mode, the turn or a flag,
        // not to the draw.
        draws->value = 0.0F;
        Start();
        EXPECT_EQ(Occasion(), c.answers) << c.name;
    }
}

TEST_F(AiEmotesTest, AtAnEvenDrawOf075ItAnswersWhileTheChanceIsAtLeastThatAndStaysAtTheLastChance) {
    Start();
    draws->value = 0.75F;
    draws->wholes = {0, 1};
    EXPECT_TRUE(Occasion()) << "first chance 0.9";
    EXPECT_TRUE(Occasion()) << "second chance 0.75: a draw equal to it answers";
    EXPECT_FALSE(Occasion()) << "third chance 0.5";
    // The refused third occasion is not counted, so the next one would again meet 0.5.
    EXPECT_EQ(stateData->emoteResponseTimes, 2);
    draws->value = 0.5F;
    // Index 7 lies beyond the three entries. A draw of 0.5 equals the last chance and answers,
    // where 0.75 would not.
    stateData->emoteResponseTimes = 7;
    EXPECT_TRUE(Occasion()) << "past the table the last chance holds";

    ASSERT_EQ(sent->size(), 3U);
    const auto& emote = *(*sent)[0];
    const auto& message = *(*sent)[1];
    EXPECT_FALSE(emote.IsMessage);
    EXPECT_TRUE(message.IsMessage);
    EXPECT_NE(emote.Id, 0) << "a Positive emote of the catalogue";
    EXPECT_FALSE(emote.IsSentByPlayer);
    // The shipped delay range is 0.5 to 1.5 s; the draws take its middle.
    EXPECT_FLOAT_EQ(emote.Delay, 1.0F);
}

TEST_F(AiEmotesTest, AResultOccasionIsAnsweredForTwelveSecondsAfterTheResultWindow) {
    Start();
    draws->value = 0.0F;
    stateData->ResultWindowTime = Engine::Time::ScaledTime();
    EXPECT_TRUE(Occasion(true));
    EXPECT_TRUE(sent->back()->IsSentOnResult);
    // 12.5 s old is half a second past the limit; the same old window then leaves an ordinary
    // occasion untouched.
    stateData->ResultWindowTime = Engine::Time::ScaledTime() - 12.5F;
    EXPECT_FALSE(Occasion(true));
    EXPECT_TRUE(Occasion(false)) << "the limit is the result window's own";
}

TEST_F(AiEmotesTest, WithoutReplyChancesNothingIsSentAndAnErrorLineSaysSo) {
    emotes->emotesConfig()->aiGameEmoteProbabilities.clear();
    // Capturing begins before Start, so the line is counted whether it comes at the start or at
    // the occasion.
    TestSupport::LogCapture log;
    Start();
    draws->value = 0.0F;
    EXPECT_FALSE(Occasion());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no aiGameEmoteProbabilities"), 1);
}

}  // namespace
