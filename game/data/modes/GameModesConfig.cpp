#include "game/data/modes/GameModesConfig.h"

#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Game {

std::string GameModeNamesName(GameModeNames mode) {
    for (const auto& member : HalvoranDescribeEnum(static_cast<GameModeNames*>(nullptr)).members)
        if (member.value == static_cast<std::int64_t>(mode)) return member.name;
    return std::to_string(static_cast<int>(mode));
}

void GameModeStake::OnDeserialize() {
    StakeDatas.Clear();
    for (const auto& data : stakeDatas) {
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
    for (auto& stake : Stakes) stake.OnDeserialize();
    // Keys of a mode's custom data are unique by contract; should one repeat anyway, the first
    // value stands, as it does for a stake.
    GameModesDatas.Clear();
    for (const auto& data : customData) GameModesDatas.TryAdd(data.Key, data.Value);
}

const GameMode* GameModesConfig::GetGameMode(GameModeNames modeName) const {
    for (const auto& mode : modes)
        if (mode.GameModeName == modeName) return &mode;
    return nullptr;
}

}  // namespace Game
