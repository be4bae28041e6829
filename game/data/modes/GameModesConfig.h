#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/IDeserializationCallback.h"

namespace Game {

enum class GameModeNames : std::int32_t {
    Practice = 0,
    Standard = 1,
    Skillshot = 2,
    FriendlyBattle = 3,
    LocalPVP = 4,
    Tutorial = 5,
};
HALVORAN_ENUM(GameModeNames, Practice, Standard, Skillshot, FriendlyBattle, LocalPVP, Tutorial)

// The member name of the mode, or its number when it is not one of the known ones.
std::string GameModeNamesName(GameModeNames mode);

// A free key/value pair of a mode or a stake.
struct CustomGameModeData {
    std::string Key;
    std::string Value;

    HALVORAN_FIELDS(CustomGameModeData) {
        HALVORAN_FIELD(Key);
        HALVORAN_FIELD(Value);
    }
};

// One stake of a game mode: the arenas it is played on and the rounds that make up its match.
// Stake i of the standard mode is venue i; every other mode plays stake 0.
struct GameModeStake {
    struct StakeArenaData {
        std::string ArenaId;
        bool Required = false;

        HALVORAN_FIELDS(StakeArenaData) {
            HALVORAN_FIELD(ArenaId);
            HALVORAN_FIELD(Required);
        }
    };

    // Rebuilds StakeDatas from stakeDatas; a repeated key keeps its first value (logged).
    void OnDeserialize();

    std::vector<std::string> GetAvailableArenaIds() const;
    std::vector<std::string> GetRequiredArenas() const;

    // The stake's arena is the first entry's.
    std::vector<StakeArenaData> AvailableArenas;
    std::vector<std::string> RequiredTargetBundles;
    std::vector<std::string> RoundRulesDataNameList;
    std::int32_t SearchingOpponentTime = 6;
    std::int32_t ForcedMatchesWithBot = 0;
    bool IsAvailableByVideoAd = false;
    std::vector<CustomGameModeData> stakeDatas;
    // Not a key: stakeDatas by key.
    Halvoran::OrderedMap<std::string, std::string> StakeDatas;

    HALVORAN_FIELDS(GameModeStake) {
        HALVORAN_FIELD(AvailableArenas);
        HALVORAN_FIELD(RequiredTargetBundles);
        HALVORAN_FIELD(RoundRulesDataNameList);
        HALVORAN_FIELD(SearchingOpponentTime);
        HALVORAN_FIELD(ForcedMatchesWithBot);
        HALVORAN_FIELD(IsAvailableByVideoAd);
        HALVORAN_FIELD(stakeDatas);
    }
};

// One game mode with its timers and stakes. The mapping tells it when it has been read and a
// configuration patch when it changed it in place; both rebuild the dictionaries.
struct GameMode : public Halvoran::IDeserializationCallback, public Halvoran::Config::IExternalUpdateNotifier {
    GameMode() = default;
    GameMode(const GameMode&) = default;
    GameMode& operator=(const GameMode&) = default;
    GameMode(GameMode&&) = default;
    GameMode& operator=(GameMode&&) = default;
    ~GameMode() override = default;

    void OnDeserialization(const void* sender) override;
    void UpdatedExternally() override;

    GameModeNames GameModeName = GameModeNames::Practice;
    std::int32_t RequiredLevel = 0;
    std::int32_t RequiredArena = 0;
    float ThrowWaitTime = 20.0F;
    // Seconds the match waits for a thrown ball before the turn ends.
    float BallAnimationWaitTime = 15.0F;
    // Seconds left once the ball has crossed the finish line or left the lane.
    float BallCrossedFinishLineWaitTime = 6.0F;
    bool ForcePlayerStart = false;
    bool Enabled = true;
    std::vector<GameModeStake> Stakes;
    std::vector<CustomGameModeData> customData;
    // Not a key: customData by key.
    Halvoran::OrderedMap<std::string, std::string> GameModesDatas;

    HALVORAN_FIELDS(GameMode) {
        HALVORAN_FIELD(GameModeName);
        HALVORAN_FIELD(RequiredLevel);
        HALVORAN_FIELD(RequiredArena);
        HALVORAN_FIELD(ThrowWaitTime);
        HALVORAN_FIELD(BallAnimationWaitTime);
        HALVORAN_FIELD(BallCrossedFinishLineWaitTime);
        HALVORAN_FIELD(ForcePlayerStart);
        HALVORAN_FIELD(Enabled);
        HALVORAN_FIELD(Stakes);
        HALVORAN_FIELD(customData);
    }

private:
    void RebuildDatas();
};

// Node "GameModesConfig": the game modes.
class GameModesConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "GameModesConfig";

    GameModesConfig() : ConfigNode("Game Modes Config") {}
    std::string Key() const override { return ConfigKey; }
    // Wait times count down and counts of matches are never negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The first mode of that name; none when the mode is not configured.
    const GameMode* GetGameMode(GameModeNames modeName) const;

    std::string GameVersion = "0.0.1";
    std::vector<GameMode> modes;

    HALVORAN_FIELDS(GameModesConfig) {
        HALVORAN_FIELD(GameVersion);
        HALVORAN_FIELD(modes);
    }
};

}  // namespace Game
