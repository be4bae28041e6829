#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/data/tutorial/TutorialStepData.h"

namespace Game {

// A configured tutorial scenario: an in-match (game) scenario or a menu scenario.
class ITutorialScenarioData {
public:
    virtual ~ITutorialScenarioData() = default;
    virtual bool IsGameScenario() const = 0;
    virtual const std::string& ScenarioId() const = 0;
    virtual bool IsEnabled() const = 0;
};

// What game and menu scenarios share: the id, the enabled flag and the steps in order.
template <typename T>
class TutorialScenarioData : public ITutorialScenarioData {
public:
    const std::string& ScenarioId() const override { return scenarioId; }
    bool IsEnabled() const override { return isEnabled; }

    // The index of the first step with that id; -1 when no step has it.
    std::int32_t GetStepId(const std::string& stepId) const {
        for (std::size_t i = 0; i < Steps.size(); ++i)
            if (Steps[i].ID == stepId) return static_cast<std::int32_t>(i);
        return -1;
    }

    std::string scenarioId;
    bool isEnabled = true;
    std::vector<T> Steps;

    HALVORAN_FIELDS(TutorialScenarioData) {
        HALVORAN_FIELD(scenarioId);
        HALVORAN_FIELD(isEnabled);
        HALVORAN_FIELD(Steps);
    }

protected:
    TutorialScenarioData() = default;
    // The tutorial runs such a copy, so that it never has to skip steps itself; the copy is
    // enabled whatever the original says.
    TutorialScenarioData(const TutorialScenarioData& copy, bool excludeDisabledSteps) : scenarioId(copy.scenarioId) {
        for (const auto& step : copy.Steps)
            if (!excludeDisabledSteps || step.IsEnabled) Steps.push_back(step);
    }
    TutorialScenarioData(const TutorialScenarioData&) = default;
    TutorialScenarioData& operator=(const TutorialScenarioData&) = default;
};

class GameTutorialScenarioData : public TutorialScenarioData<GameTutorialStepData> {
public:
    GameTutorialScenarioData() = default;
    GameTutorialScenarioData(const GameTutorialScenarioData& copy, bool excludeDisabledSteps)
        : TutorialScenarioData(copy, excludeDisabledSteps),
          WhoPlaysBatter(copy.WhoPlaysBatter),
          HasManualGameStart(copy.HasManualGameStart),
          NextTutorialId(copy.NextTutorialId) {}
    GameTutorialScenarioData(const GameTutorialScenarioData&) = default;
    GameTutorialScenarioData& operator=(const GameTutorialScenarioData&) = default;

    bool IsGameScenario() const override { return true; }

    // Who throws in the scenario.
    PlayerType WhoPlaysBatter = PlayerType::Player;
    bool HasManualGameStart = false;
    std::string NextTutorialId;

    HALVORAN_FIELDS(GameTutorialScenarioData) {
        HALVORAN_FIELD(WhoPlaysBatter);
        HALVORAN_FIELD(HasManualGameStart);
        HALVORAN_FIELD(NextTutorialId);
    }
};

class MenuTutorialScenarioData : public TutorialScenarioData<MenuTutorialStepData> {
public:
    MenuTutorialScenarioData() = default;
    MenuTutorialScenarioData(const MenuTutorialScenarioData& copy, bool excludeDisabledSteps)
        : TutorialScenarioData(copy, excludeDisabledSteps), NextTutorialId(copy.NextTutorialId) {}
    MenuTutorialScenarioData(const MenuTutorialScenarioData&) = default;
    MenuTutorialScenarioData& operator=(const MenuTutorialScenarioData&) = default;

    bool IsGameScenario() const override { return false; }

    std::string NextTutorialId;

    HALVORAN_FIELDS(MenuTutorialScenarioData) { HALVORAN_FIELD(NextTutorialId); }
};

}  // namespace Game
