#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Game {

// One step of a configured tutorial scenario.
struct TutorialStepData {
    std::string StepName;
    bool isEnabled = true;

    bool IsEnabled() const { return isEnabled; }

    HALVORAN_FIELDS(TutorialStepData) {
        HALVORAN_FIELD(StepName);
        HALVORAN_FIELD(isEnabled);
    }
};

// A configured tutorial scenario: an in-match (game) scenario or a menu scenario.
class ITutorialScenarioData {
public:
    virtual ~ITutorialScenarioData() = default;
    virtual bool IsGameScenario() const = 0;
    virtual bool IsEnabled() const = 0;
};

// What game and menu scenarios share: the enabled flag and the steps in order.
class TutorialScenarioData : public ITutorialScenarioData {
public:
    bool IsEnabled() const override { return isEnabled; }

    bool isEnabled = true;
    std::vector<TutorialStepData> Steps;

    HALVORAN_FIELDS(TutorialScenarioData) {
        HALVORAN_FIELD(isEnabled);
        HALVORAN_FIELD(Steps);
    }

protected:
    TutorialScenarioData() = default;
    // A copy of the scenario, without its disabled steps when asked; the tutorial runs such a
    // copy so that it never has to skip steps itself.
    TutorialScenarioData(const TutorialScenarioData& copy, bool excludeDisabledSteps);
    TutorialScenarioData(const TutorialScenarioData&) = default;
    TutorialScenarioData& operator=(const TutorialScenarioData&) = default;
};

class GameTutorialScenarioData : public TutorialScenarioData {
public:
    GameTutorialScenarioData() = default;
    GameTutorialScenarioData(const GameTutorialScenarioData& copy, bool excludeDisabledSteps)
        : TutorialScenarioData(copy, excludeDisabledSteps) {}
    GameTutorialScenarioData(const GameTutorialScenarioData&) = default;
    GameTutorialScenarioData& operator=(const GameTutorialScenarioData&) = default;

    bool IsGameScenario() const override { return true; }

    HALVORAN_FIELDS(GameTutorialScenarioData) {}
};

class MenuTutorialScenarioData : public TutorialScenarioData {
public:
    MenuTutorialScenarioData() = default;
    MenuTutorialScenarioData(const MenuTutorialScenarioData& copy, bool excludeDisabledSteps)
        : TutorialScenarioData(copy, excludeDisabledSteps) {}
    MenuTutorialScenarioData(const MenuTutorialScenarioData&) = default;
    MenuTutorialScenarioData& operator=(const MenuTutorialScenarioData&) = default;

    bool IsGameScenario() const override { return false; }

    HALVORAN_FIELDS(MenuTutorialScenarioData) {}
};

}  // namespace Game
