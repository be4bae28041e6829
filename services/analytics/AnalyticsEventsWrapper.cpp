#include "services/analytics/AnalyticsEventsWrapper.h"

#include <string>
#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Game {

namespace {

std::string ValueText(const AnalyticsEventsWrapper::ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(v));
        },
        value);
}

const char* UpperFlag(bool value) { return value ? "TRUE" : "FALSE"; }

// The match facts every match event begins with; the arena and the level as players count them,
// from 1.
void AddTourAndAttempts(AnalyticsEventsWrapper::Parameters& parameters, const GameBasicEventData& data) {
    parameters.Set("tour_id", std::int64_t{data.tour_id} + 1);
    parameters.Set("attempt_global", std::int64_t{data.attemptGlobal});
    parameters.Set("attempt_arena", std::int64_t{data.attemptArena});
    parameters.Set("hero", data.hero);
    parameters.Set("game_mode", std::int64_t{data.gameMode});
}

}  // namespace

void AnalyticsEventsWrapper::BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configVersion,
                                                     int fps, int screenWidth, int screenHeight) {
    Parameters parameters;
    parameters.Set("game_version", gameVersion);
    parameters.Set("config_no", configVersion);
    parameters.Set("fps", std::int64_t{fps});
    parameters.Set("screen_width", std::int64_t{screenWidth});
    parameters.Set("screen_height", std::int64_t{screenHeight});
    // A screen without width has no ratio to report; 0 keeps the parameter a number.
    const float ratio = screenWidth != 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
    parameters.Set("screen_ratio", ratio);
    Send("benchmark_completed", std::move(parameters));
}

void AnalyticsEventsWrapper::TutorialSkipped(const std::string& scenario, int step) {
    Parameters parameters;
    parameters.Set("scenario", scenario);
    parameters.Set("step", std::int64_t{step});
    Send("tutorial_skipped", std::move(parameters));
}

void AnalyticsEventsWrapper::TutorialStep(const std::string& scenarioId, const std::string& suffix, int stepIndex,
                                          const std::optional<TutorialEventData>& data) {
    Parameters parameters;
    parameters.Set("tutorial_step", Halvoran::Text::FormatWith("{0}_{1}_{2}", scenarioId, stepIndex, suffix));
    if (data) {
        parameters.Set("round_id", std::int64_t{data->round_id});
        parameters.Set("result", data->result);
    }
    Send("tutorial", std::move(parameters));
}

void AnalyticsEventsWrapper::GameStart(const GameBasicEventData& data) {
    Parameters parameters;
    AddTourAndAttempts(parameters, data);
    parameters.Set("hero_level", std::int64_t{data.hero_level} + 1);
    Send("game_start", std::move(parameters));
}

void AnalyticsEventsWrapper::GameCompleted(const GameCompletedEventData& data) {
    Parameters parameters;
    AddTourAndAttempts(parameters, data.gameBasicEvent);
    parameters.Set("result", data.result);
    parameters.Set("points", std::int64_t{data.points});
    parameters.Set("opponent_points", std::int64_t{data.opponent_points});
    parameters.Set("is_ai", data.isAi);
    Send("game_completed", std::move(parameters));
}

void AnalyticsEventsWrapper::RoundCompleted(const RoundCompletedEventData& data) {
    const GameBasicEventData& basic = data.gameBasicEvent;
    Parameters parameters;
    parameters.Set("tour_id", std::int64_t{basic.tour_id} + 1);
    parameters.Set("attempt", std::int64_t{basic.attemptArena});
    parameters.Set("hero", basic.hero);
    parameters.Set("game_mode", std::int64_t{basic.gameMode});
    parameters.Set("points", std::int64_t{data.points});
    parameters.Set("opponent_points", std::int64_t{data.opponent_points});
    parameters.Set("is_ai", data.isAi);
    parameters.Set("round_id", std::int64_t{data.round_id});
    Send("round_completed", std::move(parameters));
}

void AnalyticsEventsWrapper::RoundCompletedWithThrows(const std::map<int, int>& throwsAttempt, bool isTutorial) {
    Parameters parameters;
    parameters.Set("tutorial", std::string(isTutorial ? "True" : "False"));
    for (const auto& [throwNumber, count] : throwsAttempt) {
        parameters.TryAdd("attempts_throw_" + std::to_string(throwNumber), std::int64_t{count});
    }
    Send("round_completed_throws", std::move(parameters));
}

void AnalyticsEventsWrapper::BattlePassTokensReceived(int tokensWon, int maxTokens, bool unlockedLevel,
                                                      const std::string& source, int currentLevel) {
    Parameters parameters;
    parameters.Set("tokens_won", std::int64_t{tokensWon});
    parameters.Set("max_tokens_count", std::int64_t{maxTokens});
    parameters.Set("unlock_pass_lvl", unlockedLevel);
    parameters.Set("source", source);
    parameters.Set("level_id", std::int64_t{currentLevel});
    Send("battle_pass_tokens_collected", std::move(parameters));
}

void AnalyticsEventsWrapper::SkillshotStart(bool isPremiumSkillshot, const std::string& modeName) {
    Parameters parameters;
    parameters.Set("premium", std::string(UpperFlag(isPremiumSkillshot)));
    parameters.Set("mode", modeName);
    Send("skillshot_start", std::move(parameters));
}

void AnalyticsEventsWrapper::SkillshotCompleted(bool isPremiumSkillshot, int result, const std::string& modeName) {
    Parameters parameters;
    parameters.Set("premium", std::string(UpperFlag(isPremiumSkillshot)));
    parameters.Set("result", std::int64_t{result});
    parameters.Set("mode", modeName);
    Send("skillshot_completed", std::move(parameters));
}

void AnalyticsEventsWrapper::MatchmakingFailed(const std::string& reason) {
    Parameters parameters;
    parameters.Set("reason", reason);
    Send("matchmaking_failed", std::move(parameters));
}

void AnalyticsEventsWrapper::Send(std::string name, Parameters parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) text += (text.empty() ? "" : ", ") + key + " = " + ValueText(value);
    Halvoran::Log::Info("[Analytics] Event " + name + ": " + text);
    sentEvents_.push_back({std::move(name), std::move(parameters)});
}

}  // namespace Game
