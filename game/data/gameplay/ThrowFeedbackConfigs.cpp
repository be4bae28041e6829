/*
 * Picks the announcer's strike text and checks the bounds of the announcer and power meter
 * settings.
 */
#include "game/data/gameplay/ThrowFeedbackConfigs.h"

#include <random>

#include "framework/config/ConfigProblems.h"
#include "platform/engine/Random.h"

namespace Game {

std::optional<std::string> ScoreAnnouncerConfig::GetStrikeText(int strikesInARow) const {
    struct Texts {
        const char* first;
        const char* second;
    };
    // Indexed directly by the strike count: 0 and 1 both give "strike", and 3 gives "trippleText"
    // or "turkey".
    static constexpr Texts texts[] = {{"strike", nullptr},         {"strike", nullptr},     {"doubleText", nullptr},
                                      {"trippleText", "turkey"}, {"fourBagger", "hambone"}, {"fiveBagger", "yahtzee"}};
    if (strikesInARow < 0 || strikesInARow >= static_cast<int>(std::size(texts))) return std::nullopt;
    const Texts& pair = texts[strikesInARow];
    // Counts without a second text return before the draw and leave the random generator
    // untouched.
    if (!pair.second) return pair.first;
    const float draw = std::uniform_real_distribution<float>(0.0F, 1.0F)(::Engine::Random::Generator());
    // At a chance of 0.2 a draw of 0.1 takes the second text and 0.2 the first; a chance of 0
    // never takes the second.
    return draw < alternativeTextChance ? pair.second : pair.first;
}


void ForceMeterParametersConfig::CollectProblems(std::vector<std::string>& problems) const {
    Halvoran::Config::ConfigProblems check(Key(), problems);
    // minValue is the lower bound for maxValue, so maxValue is checked only once minValue is
    // valid: 0.3 demands a maxValue from 0.3 to 1.
    if (check.RequireWithin("minValue", minValue, 0.0F, 1.0F)) check.RequireWithin("maxValue", maxValue, minValue, 1.0F);
}

void ScoreAnnouncerConfig::CollectProblems(std::vector<std::string>& problems) const {
    Halvoran::Config::ConfigProblems(Key(), problems).RequireWithin("alternativeTextChance", alternativeTextChance, 0.0F, 1.0F);
}

}  // namespace Game
