#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/ConfigNode.h"
#include "base/OrderedMap.h"
#include "framework/reflection/FieldList.h"
#include "game/data/tutorial/TutorialScenarioData.h"

namespace Game {

// Node "TutorialConfig": the tutorial's scenarios and the match counts at which menu features
// appear.
class TutorialConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "TutorialConfig";

    TutorialConfig() : ConfigNode("Tutorial Config") {}
    std::string Key() const override { return ConfigKey; }

    // The first match's scenario; its step count numbers the later scenarios' steps.
    GameTutorialScenarioData pitcherScenario;
    // Scenario id to scenario, in configured order.
    Halvoran::OrderedMap<std::string, std::shared_ptr<ITutorialScenarioData>> tutorialScenarios;

    std::int32_t MatchesRequiredForNicknameNotifications = 2;
    std::int32_t MatchesRequiredForBattlePass = 3;
    std::int32_t MatchesRequiredForTrophyRoadButton = 3;
    std::int32_t MatchesRequiredForLeagues = 2;
    std::int32_t MatchesRequiredForAutoPremiumPassPopup = 3;

    HALVORAN_FIELDS(TutorialConfig) {
        HALVORAN_FIELD(pitcherScenario);
        HALVORAN_FIELD(tutorialScenarios);
        HALVORAN_FIELD(MatchesRequiredForNicknameNotifications);
        HALVORAN_FIELD(MatchesRequiredForBattlePass);
        HALVORAN_FIELD(MatchesRequiredForTrophyRoadButton);
        HALVORAN_FIELD(MatchesRequiredForLeagues);
        HALVORAN_FIELD(MatchesRequiredForAutoPremiumPassPopup);
    }
};

}  // namespace Game
