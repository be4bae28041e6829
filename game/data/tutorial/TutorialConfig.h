#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/OrderedMap.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/config/ItemData.h"
#include "game/data/tutorial/TutorialScenarioData.h"

namespace Game {

// Equipment the computer opponent is given on an arena: in one match of the arena, or in all.
struct ForcedAiEqConfig {
    std::vector<ItemData> itemData;
    std::int32_t matchNo = 0;
    std::int32_t arenaNo = 0;
    bool useAlwaysForArena = false;

    HALVORAN_FIELDS(ForcedAiEqConfig) {
        HALVORAN_FIELD(itemData);
        HALVORAN_FIELD(matchNo);
        HALVORAN_FIELD(arenaNo);
        HALVORAN_FIELD(useAlwaysForArena);
    }
};

// Item ids the computer opponent must not get on an arena.
struct BannedAiEqConfig {
    std::vector<std::string> itemData;
    std::int32_t arenaNo = 0;

    HALVORAN_FIELDS(BannedAiEqConfig) {
        HALVORAN_FIELD(itemData);
        HALVORAN_FIELD(arenaNo);
    }
};

// Node "TutorialConfig": the three tutorial scenarios, the tuning of tutorial throws, the
// computer opponent's forced and banned equipment, and the numbers of played matches from which
// menu features are offered.
class TutorialConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "TutorialConfig";

    TutorialConfig() : ConfigNode("Tutorial Config") {}
    std::string Key() const override { return ConfigKey; }

    void OnDeserialization(const void* sender) override;
    void OnContentExternallyUpdated() override;

    // The equipment forced on the opponent in that match of the arena; empty when none is.
    std::vector<ItemData> TryGetForcedAiEq(std::int32_t arena, std::int32_t matchNo) const;
    // The item ids banned for the opponent on the arena; empty when none are.
    std::vector<std::string> TryGetBannedAiEq(std::int32_t arena) const;

    std::shared_ptr<GameTutorialScenarioData> pitcherScenario;
    std::shared_ptr<GameTutorialScenarioData> accuracyScenario;
    std::shared_ptr<MenuTutorialScenarioData> menuBaseScenario;
    // Not a key: the three scenarios by id, pitcher, accuracy, menu; rebuilt after every read
    // and update of the node.
    Halvoran::OrderedMap<std::string, std::shared_ptr<ITutorialScenarioData>> tutorialScenarios;

    bool EnableSkipTutorialButton = true;
    std::int32_t TutorialPointsToAchieve = 30;
    // In the positioning step, the held ball stops here and the step ends.
    float PositioningX = -0.2f;
    float PositioningXAcc = -0.2f;
    float MinimumTutorialPowerFactor = 0.99f;
    // The precision gauge locks on the perfect point after more attempts than this, or after it
    // has run this long.
    std::int32_t ForceTutorialGaugeTimerAfterAttempts = 3;
    float TutorialStopTimeThreshold = 0.75f;
    float TutorialPerfectThrowThreshold = 0.06f;
    // Gauge speeds by power in the game scenarios, per ball type.
    glm::vec2 GaugeFactorMinMaxHeavy{0.0f, 0.0f};
    glm::vec2 GaugeFactorMinMaxFast{0.0f, 0.0f};
    glm::vec2 GaugeFactorMinMaxAccuracy{0.0f, 0.0f};
    // The fixed aiming paths of the tutorial throws.
    std::vector<glm::vec3> HeavyPos;
    std::vector<glm::vec3> FastPos;
    std::vector<glm::vec3> AccuracyPos;
    std::int32_t ForcedNoMatchmakingMatchesAI = 1;
    std::vector<::Game::ForcedAiEqConfig> ForcedAiEqConfig;
    std::vector<BannedAiEqConfig> BannedAiEq;

    std::int32_t MatchesRequiredForFreeRewards = 2;
    std::int32_t MatchesRequiredForBattlePass = 3;
    std::int32_t MatchesRequiredForArenaSelect = 2;
    std::int32_t MatchesRequiredForMenuHuds = 2;
    std::int32_t MatchesRequiredForConsumables = 2;
    std::int32_t MatchesRequiredForLeagues = 2;
    std::int32_t MatchesRequiredForLeagueEndNearPopup = 5;
    std::int32_t MatchesRequiredForActiveShop = 3;
    std::int32_t MatchesRequiredForActiveInventory = 3;
    std::int32_t MatchesRequiredForActiveEvents = 10;
    std::int32_t MatchesRequiredForActiveClubs = 10;
    std::int32_t MatchesRequiredForShop = 2;
    std::int32_t MatchesRequiredForInventory = 20;
    std::int32_t MatchesRequiredForEvents = 2;
    std::int32_t MatchesRequiredForDailyRewards = 2;
    std::int32_t MatchesRequiredForDailyMissions = 2;
    std::int32_t MatchesRequiredForAchievements = 2;
    std::int32_t MatchesRequiredForVictoryAndSupportChest = 3;
    std::int32_t MatchesRequiredForNicknameNotifications = 2;
    std::int32_t MatchesRequiredForShopNotifications = 3;
    std::int32_t MatchesRequiredForComponentsNotifications = 2;
    std::int32_t MatchesRequiredForTrophyRoadButton = 3;
    std::int32_t MatchesRequiredForAutoPremiumPassPopup = 3;
    std::int32_t SessionsRequiredForNicknameNotifications = 3;

    HALVORAN_FIELDS(TutorialConfig) {
        HALVORAN_FIELD(pitcherScenario);
        HALVORAN_FIELD(accuracyScenario);
        HALVORAN_FIELD(menuBaseScenario);
        HALVORAN_FIELD(EnableSkipTutorialButton);
        HALVORAN_FIELD(TutorialPointsToAchieve);
        HALVORAN_FIELD(PositioningX);
        HALVORAN_FIELD(PositioningXAcc);
        HALVORAN_FIELD(MinimumTutorialPowerFactor);
        HALVORAN_FIELD(ForceTutorialGaugeTimerAfterAttempts);
        HALVORAN_FIELD(TutorialStopTimeThreshold);
        HALVORAN_FIELD(TutorialPerfectThrowThreshold);
        HALVORAN_FIELD(GaugeFactorMinMaxHeavy);
        HALVORAN_FIELD(GaugeFactorMinMaxFast);
        HALVORAN_FIELD(GaugeFactorMinMaxAccuracy);
        HALVORAN_FIELD(HeavyPos);
        HALVORAN_FIELD(FastPos);
        HALVORAN_FIELD(AccuracyPos);
        HALVORAN_FIELD(ForcedNoMatchmakingMatchesAI);
        HALVORAN_FIELD(ForcedAiEqConfig);
        HALVORAN_FIELD(BannedAiEq);
        HALVORAN_FIELD(MatchesRequiredForFreeRewards);
        HALVORAN_FIELD(MatchesRequiredForBattlePass);
        HALVORAN_FIELD(MatchesRequiredForArenaSelect);
        HALVORAN_FIELD(MatchesRequiredForMenuHuds);
        HALVORAN_FIELD(MatchesRequiredForConsumables);
        HALVORAN_FIELD(MatchesRequiredForLeagues);
        HALVORAN_FIELD(MatchesRequiredForLeagueEndNearPopup);
        HALVORAN_FIELD(MatchesRequiredForActiveShop);
        HALVORAN_FIELD(MatchesRequiredForActiveInventory);
        HALVORAN_FIELD(MatchesRequiredForActiveEvents);
        HALVORAN_FIELD(MatchesRequiredForActiveClubs);
        HALVORAN_FIELD(MatchesRequiredForShop);
        HALVORAN_FIELD(MatchesRequiredForInventory);
        HALVORAN_FIELD(MatchesRequiredForEvents);
        HALVORAN_FIELD(MatchesRequiredForDailyRewards);
        HALVORAN_FIELD(MatchesRequiredForDailyMissions);
        HALVORAN_FIELD(MatchesRequiredForAchievements);
        HALVORAN_FIELD(MatchesRequiredForVictoryAndSupportChest);
        HALVORAN_FIELD(MatchesRequiredForNicknameNotifications);
        HALVORAN_FIELD(MatchesRequiredForShopNotifications);
        HALVORAN_FIELD(MatchesRequiredForComponentsNotifications);
        HALVORAN_FIELD(MatchesRequiredForTrophyRoadButton);
        HALVORAN_FIELD(MatchesRequiredForAutoPremiumPassPopup);
        HALVORAN_FIELD(SessionsRequiredForNicknameNotifications);
    }

private:
    void RebuildScenarioIndex();
};

}  // namespace Game
