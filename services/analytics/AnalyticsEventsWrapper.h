#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"
#include "services/analytics/AnalyticsEventData.h"

namespace Game {

// The one entry of the game's analytics events: one operation per event, each naming the event
// and its parameters. This program carries no analytics SDK, so the wrapper keeps every event
// it would send to the analytics services, in order, and logs it.
class AnalyticsEventsWrapper : public Halvoran::CoreService {
public:
    // A flag stays a flag: the analytics services write it as "True" or "False" themselves.
    using ParameterValue = std::variant<std::int64_t, float, bool, std::string>;
    using Parameters = Halvoran::OrderedMap<std::string, ParameterValue>;

    struct SentEvent {
        std::string name;
        Parameters parameters;
    };

    // "benchmark_completed" after a frame-rate benchmark: the application version, the quality
    // configuration's version, the average frame rate and the screen in pixels, with its height
    // over its width as "screen_ratio".
    void BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configVersion, int fps,
                                 int screenWidth, int screenHeight);

    // "tutorial_skipped" when the player leaves a match tutorial by its skip button: the scenario
    // and the index of the last step it reached.
    void TutorialSkipped(const std::string& scenario, int step);

    // "tutorial" when a match tutorial's step starts or is completed: "tutorial_step" is the
    // scenario, the step's index among the scenario's enabled steps and the suffix, joined by "_";
    // "round_id" and "result" follow when the data is given.
    void TutorialStep(const std::string& scenarioId, const std::string& suffix, int stepIndex,
                      const std::optional<TutorialEventData>& data = std::nullopt);

    // "game_start" when a match has opened: the arena and the character level counted from 1.
    void GameStart(const GameBasicEventData& data);
    // "game_completed" when a match or a skillshot run has ended.
    void GameCompleted(const GameCompletedEventData& data);
    // "round_completed" when both sides have finished a round; "attempt" is the matches on the
    // arena before this one.
    void RoundCompleted(const RoundCompletedEventData& data);
    // "round_completed_throws": the tutorial flag, then per throw number the attempts counted for
    // it ("attempts_throw_" and the number).
    void RoundCompletedWithThrows(const std::map<int, int>& throwsAttempt, bool isTutorial);
    // "battle_pass_tokens_collected" after a match: the tokens it won, the pass's tokens with
    // them, whether they unlock a level, where they came from and the level they reach.
    void BattlePassTokensReceived(int tokensWon, int maxTokens, bool unlockedLevel, const std::string& source,
                                  int currentLevel);
    // "skillshot_start" and "skillshot_completed": a run of the mode began, or scored result.
    void SkillshotStart(bool isPremiumSkillshot, const std::string& modeName);
    void SkillshotCompleted(bool isPremiumSkillshot, int result, const std::string& modeName);
    // "matchmaking_failed": why no opponent was found.
    void MatchmakingFailed(const std::string& reason);

    // Every event sent so far, oldest first.
    const std::vector<SentEvent>& SentEvents() const { return sentEvents_; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    void Send(std::string name, Parameters parameters);

    std::vector<SentEvent> sentEvents_;
};

}  // namespace Game
