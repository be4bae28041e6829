/*
 * Turns the key/value lists read for modes and stakes into dictionaries, looks modes up by name
 * and reports negative times and counts. Both the deserialization callback and the external update
 * end in the same rebuild, which covers the mode's stakes too. The dictionaries are derived
 * copies: code that edits the lists must trigger a rebuild before reading them.
 */
#include "game/data/modes/GameModesConfig.h"

#include "base/text/Format.h"
#include "framework/config/ConfigProblems.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/logging/Log.h"

namespace Game {

std::string GameModeNamesName(GameModeNames mode) { return Halvoran::Reflection::EnumMemberName(mode); }

void GameModeStake::OnDeserialize() {
    // Emptied first, so that a second rebuild does not take the entries of the previous one for
    // repeated keys.
    StakeDatas.Clear();
    for (const auto& data : stakeDatas) {
        // For the pairs a=1 and a=2 the dictionary keeps a=1 and the second pair is logged.
        if (!StakeDatas.TryAdd(data.Key, data.Value))
            Halvoran::Log::Error(Halvoran::Text::FormatWith("[GameModeStake] Already contains key {0}", data.Key));
    }
}

std::vector<std::string> GameModeStake::GetAvailableArenaIds() const {
    std::vector<std::string> ids;
    ids.reserve(AvailableArenas.size());
    for (const auto& arena : AvailableArenas) ids.push_back(arena.ArenaId);
    return ids;
}

std::vector<std::string> GameModeStake::GetRequiredArenas() const {
    std::vector<std::string> ids;
    for (const auto& arena : AvailableArenas)
        if (arena.Required) ids.push_back(arena.ArenaId);
    return ids;
}

void GameMode::OnDeserialization(const void*) { RebuildDatas(); }

void GameMode::UpdatedExternally() { RebuildDatas(); }

void GameMode::RebuildDatas() {
    // Stakes are rebuilt from here, so a patch that touches only a stake's list also needs the
    // owning mode to be notified.
    for (auto& stake : Stakes) stake.OnDeserialize();
    // Keys of a mode's custom data are unique by contract; should one repeat anyway, the first
    // value stands, as it does for a stake.
    GameModesDatas.Clear();
    for (const auto& data : customData) GameModesDatas.TryAdd(data.Key, data.Value);
}

// The pointer leads into the modes list, so it lasts only as long as this node and that list stay
// unchanged.
const GameMode* GameModesConfig::GetGameMode(GameModeNames modeName) const {
    for (const auto& mode : modes)
        if (mode.GameModeName == modeName) return &mode;
    return nullptr;
}


void GameModesConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto& mode = modes[i];
        // Zero is accepted here and in the checks below; only values under it are reported.
        check.RequireAtLeast(ConfigProblems::Item("modes", i, "ThrowWaitTime"), mode.ThrowWaitTime, 0.0F);
        check.RequireAtLeast(ConfigProblems::Item("modes", i, "BallAnimationWaitTime"), mode.BallAnimationWaitTime, 0.0F);
        check.RequireAtLeast(ConfigProblems::Item("modes", i, "BallCrossedFinishLineWaitTime"),
                             mode.BallCrossedFinishLineWaitTime, 0.0F);
        // This path of the mode's stake list becomes the prefix for each stake's own entries, so a
        // problem names both indexes.
        const std::string stakes = ConfigProblems::Item("modes", i, "Stakes");
        for (std::size_t j = 0; j < mode.Stakes.size(); ++j) {
            check.RequireAtLeast(ConfigProblems::Item(stakes, j, "SearchingOpponentTime"), mode.Stakes[j].SearchingOpponentTime, 0);
            check.RequireAtLeast(ConfigProblems::Item(stakes, j, "ForcedMatchesWithBot"), mode.Stakes[j].ForcedMatchesWithBot, 0);
        }
    }
}

}  // namespace Game
