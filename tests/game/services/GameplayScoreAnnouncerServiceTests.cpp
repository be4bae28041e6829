/*
 * Checks how a throw is rated from the gauge value, which text key a run of strikes gets, and that
 * the strike sound starts at a requested offset. The rating tests hand the service its parameters
 * through a callback and leave audio null, while the text test works on the config alone. The
 * sound test boots the audio fixture with one clip and reads the result back from the simulated
 * mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioServiceTestSupport.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/Random.h"

namespace {

using Game::GameplayScoreAnnouncerService;
using Game::ThrowLevel;

// Builds a new object on each call, so a test can change the copy it gets without touching what
// another service reads.
std::shared_ptr<Game::GameplayParametersConfig> Thresholds() {
    auto parameters = std::make_shared<Game::GameplayParametersConfig>();
    parameters->PerfectThrowPoint = 0.5F;
    parameters->GreatThrowThreshold = 0.05F;
    parameters->GoodThrowThreshold = 0.15F;
    parameters->BadThrowThreshold = 0.3F;
    return parameters;
}

TEST(GameplayScoreAnnouncerTest, TheGaugesDistanceFromThePerfectPointRatesTheThrow) {
    GameplayScoreAnnouncerService service({.gameplayParameters = Thresholds, .audio = nullptr});
    EXPECT_EQ(service.GetThrowLevel(0.5F), ThrowLevel::Bad) << "not rated before initialization";
    service.Initialize();
    struct Case {
        float gauge;
        ThrowLevel level;
    };
    // 0.5 ± 0.25 and 0.5 ± 0.125 are exact in binary, so the threshold cases are exact too.
    auto exact = Thresholds();
    // With these values a distance below 0.125 is Perfect, from 0.125 Great, from 0.25 Good and
    // from 0.375 Bad. A distance equal to a threshold already belongs to the worse level: 0.625
    // lies 0.125 away and rates Great.
    exact->GreatThrowThreshold = 0.125F;
    exact->GoodThrowThreshold = 0.25F;
    exact->BadThrowThreshold = 0.375F;
    GameplayScoreAnnouncerService exactService({.gameplayParameters = [exact] { return exact; }, .audio = nullptr});
    exactService.Initialize();
    const Case cases[] = {
        {0.5F, ThrowLevel::Perfect},   {0.4F, ThrowLevel::Perfect}, {0.625F, ThrowLevel::Great},
        {0.375F, ThrowLevel::Great},   {0.75F, ThrowLevel::Good},   {0.2F, ThrowLevel::Good},
        {0.875F, ThrowLevel::Bad},     {0.125F, ThrowLevel::Bad},   {1.0F, ThrowLevel::Bad},
        {0.0F, ThrowLevel::Bad},
    };
    for (const auto& c : cases) EXPECT_EQ(exactService.GetThrowLevel(c.gauge), c.level) << c.gauge;
    EXPECT_EQ(service.GetThrowLevel(0.5F), ThrowLevel::Perfect);
    service.Deinitialize();
    EXPECT_FALSE(service.GameplayParameters());
}

TEST(GameplayScoreAnnouncerTest, StrikeTextsFollowTheRunOfStrikes) {
    Game::ScoreAnnouncerConfig config;
    config.alternativeTextChance = 0.0F;
    // A missing text is expected as nullopt, for a negative run as well as for one past five.
    const std::map<int, std::optional<std::string>> expected = {
        {-1, std::nullopt},   {0, "strike"},       {1, "strike"},       {2, "doubleText"},
        {3, "trippleText"},   {4, "fourBagger"},   {5, "fiveBagger"},   {6, std::nullopt},
    };
    for (const auto& [strikes, key] : expected) EXPECT_EQ(config.GetStrikeText(strikes), key) << strikes;

    config.alternativeTextChance = 1.0F;
    EXPECT_EQ(config.GetStrikeText(3), "turkey");
    EXPECT_EQ(config.GetStrikeText(4), "hambone");
    EXPECT_EQ(config.GetStrikeText(5), "yahtzee");
    EXPECT_EQ(config.GetStrikeText(2), "doubleText") << "runs below three have one text";

    config.alternativeTextChance = 0.2F;
    // A fixed seed makes the thousand draws the same on each run. A chance of 0.2 gives about 200
    // alternatives, with a standard deviation near 13, so 140 and 260 leave ample room.
    Engine::Random::InitState(Engine::Random::DefaultSeed);
    int alternatives = 0;
    for (int i = 0; i < 1000; ++i) alternatives += config.GetStrikeText(3) == "turkey" ? 1 : 0;
    EXPECT_GT(alternatives, 140);
    EXPECT_LT(alternatives, 260);
}

class StrikeAudioTest : public AudioTests::AudioServiceTest {};

TEST_F(StrikeAudioTest, TheStrikeSoundPlaysFromTheGivenTime) {
    Clip("strike", 3.0);
    Boot(R"({"soundsData": [{"key": "strike_result", "pathToAudioFile": "Audio/strike"}]})");
    GameplayScoreAnnouncerService service({.gameplayParameters = Thresholds, .audio = Service()});
    service.Initialize();
    service.PlayStrikeAudio(2, 1.5F);
    // A different run length still plays the same clip; just the start time differs.
    service.PlayStrikeAudio(5, 0.0F);
    const auto voices = Engine::SimulatedMixer::Voices();
    ASSERT_EQ(voices.size(), 2U);
    std::vector<float> times;
    for (const auto& voice : voices) {
        EXPECT_EQ(voice.clipName, "strike");
        times.push_back(voice.time);
    }
    // Sorting keeps the check independent of the order in which the mixer lists its voices.
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(times[0], 0.0F, 1e-4F);
    EXPECT_NEAR(times[1], 1.5F, 1e-4F);
}

}  // namespace
