/*
 * Looks emotes up by ID and reports the node's values that break its rules, adding them to the
 * caller's list.
 */
#include "game/services/emotes/EmotesConfig.h"

#include <cstddef>

#include "framework/config/ConfigProblems.h"

namespace Game {

// The pointer goes into the emotes vector, so it holds only while that vector is neither changed
// nor destroyed.
const EmoteItem* EmotesConfig::GetEmote(int id) const {
    for (const auto& emote : emotes)
        if (emote.ID == id) return &emote;
    return nullptr;
}

void EmotesConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    check.RequireAtLeast("maximumEquipmentSize", maximumEquipmentSize, 0);
    check.RequireAtLeast("responseDelay", responseDelay, 0.0F);
    check.RequireWithin("chanceOfSendingAfterTurn", chanceOfSendingAfterTurn, 0.0F, 1.0F);
    for (std::size_t i = 0; i < aiGameEmoteProbabilities.size(); ++i)
        check.RequireWithin(ConfigProblems::Item("aiGameEmoteProbabilities", i), aiGameEmoteProbabilities[i], 0.0F,
                            1.0F);
    // The maximum is compared with the minimum only once the minimum itself has passed: (1, 0.5)
    // is reported for y, while (-1, -2) is reported for x alone.
    if (check.RequireAtLeast("aiGameEmoteDelayMinMax.x", aiGameEmoteDelayMinMax.x, 0.0F))
        check.RequireAtLeast("aiGameEmoteDelayMinMax.y", aiGameEmoteDelayMinMax.y, aiGameEmoteDelayMinMax.x);
    for (std::size_t i = 0; i < emotes.size(); ++i)
        check.RequireNotEmpty(ConfigProblems::Item("emotes", i, "TemplatePath"), emotes[i].TemplatePath);
    for (std::size_t i = 0; i < IngameMessages.size(); ++i)
        check.RequireNotEmpty(ConfigProblems::Item("IngameMessages", i, "LocaleKey"), IngameMessages[i].LocaleKey);
}

}  // namespace Game
