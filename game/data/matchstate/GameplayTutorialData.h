#pragma once

#include <memory>
#include <string>

#include "game/data/tutorial/TutorialProgressData.h"
#include "game/data/tutorial/TutorialScenarioData.h"
#include "game/data/tutorial/TutorialStepData.h"

namespace Game {

// The ids of the tutorial steps whose rules the match code follows.
struct TutorialStepIds {
    static constexpr const char* PitcherChooseHeavy = "PitcherChooseHeavy";
    static constexpr const char* PitcherChooseFast = "PitcherChooseFast";
    static constexpr const char* PitcherChooseAccuracy = "PitcherChooseAccuracy";
    static constexpr const char* WaitingForBallRoll = "WaitingForBallRoll";
    static constexpr const char* PitcherPosition = "PitcherPosition";
    static constexpr const char* PitcherRotation = "PitcherRotation";
    static constexpr const char* PitcherRotationAccuracy = "PitcherRotationAccuracy";
    static constexpr const char* PitcherArc = "PitcherArc";
    static constexpr const char* PitcherPull = "PitcherPull";
    static constexpr const char* PitcherPullAccuracy = "PitcherPullAccuracy";
    static constexpr const char* PitcherWaitForPoints = "PitcherWaitForPoints";
    static constexpr const char* PitcherSplit = "PitcherSplit";
    static constexpr const char* PitcherCompleted = "PitcherCompleted";
};

// The tutorial record every match carries, tutorial or not. The match code asks it which step is
// current and bends its behaviour to that step; the match tutorial advances the stored progress.
class GameplayTutorialData {
public:
    // This match runs a game tutorial scenario.
    bool IsTutorial = false;
    // Nothing in the match sets it.
    bool IsStarted = false;
    // The stored progress of the running scenario; none outside a tutorial.
    std::shared_ptr<TutorialScenarioProgressData> scenarioProgress;
    // The running scenario, a copy without its disabled steps; none outside a tutorial.
    std::shared_ptr<GameTutorialScenarioData> scenarioData;
    // The current pull is strong enough.
    bool EnoughForce = false;
    // The precision needle is close enough to the perfect point.
    bool EnoughPrecision = false;
    // The needle was stopped in time.
    bool EnoughPrecisionStop = false;
    // Points collected during the step "PitcherWaitForPoints".
    int tutorialPoints = 0;

    // The step at the stored index; none without progress, without a scenario or out of range.
    const GameTutorialStepData* currentStep() const;
    // The step after the current one, with the same rules.
    const GameTutorialStepData* nextStep() const;
    // A tutorial match whose current step has that id (ordinal comparison).
    bool IsCurrentStep(const std::string& stepName) const;
    bool IsNextStep(const std::string& stepName) const;
    // A tutorial match running the scenario of that id.
    bool IsCurrentScenario(const std::string& scenarioName) const;

    // The checkpoint rule: the stored step moves back to the nearest checkpoint at or before it,
    // or to 0 when it is -1, 0 or past the end. Does nothing without progress or scenario.
    void ResumeAtCheckpoint();

private:
    const GameTutorialStepData* StepAt(long long index) const;
};

}  // namespace Game
