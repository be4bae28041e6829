#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/properties/SmartProperty.h"
#include "framework/framehost/IFrameHostService.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/BusSource.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/data/tutorial/TutorialProgressData.h"

namespace Services {

// The tutorial's stored progress and the questions the game asks of it: which scenario runs
// next, the configured scenario data, and one running step number across the scenarios for
// analytics.
class TutorialProgressionService : public DataRequiredService {
public:
    template <typename T>
    using Property = std::shared_ptr<Halvoran::SmartProperty<T>>;
    using ProgressRecord = std::shared_ptr<Game::TutorialScenarioProgressData>;

    static constexpr const char* PitcherScenarioId = "Pitcher";
    static constexpr const char* AccuracyScenarioId = "Accuracy";
    static constexpr const char* MenuScenarioId = "Menu";

    // Where the service finds its partners, as the registration entry takes them from Core when
    // the service is made; the configuration is read when it is initialized.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // None: a delayed step finish is refused with a warning.
        std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
        // The application's one bus, asked for at each event: a service lives outside every
        // cascade and starts before the project makes the bus. None: nothing is fired.
        Dalvo::BusSource projectBus;
    };

    explicit TutorialProgressionService(Environment environment)
        : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}
    ~TutorialProgressionService() override;

    // The stored properties, null before the data is loaded.
    Property<bool> TutorialChestClaimed;
    Property<bool> SecondTutorialChestClaimed;
    Property<std::shared_ptr<Game::TutorialProgressData>> TutorialProgress;
    Property<bool> TutorialSkipped;
    Property<bool> TutorialMenuPassed;
    Property<bool> InitialCharacterSelected;

    // Run-time flags of the tutorial flows; not stored.
    bool IsGameTutorialInProgress() const { return isGameTutorialInProgress_; }
    void SetIsGameTutorialInProgress(bool value) { isGameTutorialInProgress_ = value; }
    bool IsMenuTutorialInProgress() const { return isMenuTutorialInProgress_; }
    void SetIsMenuTutorialInProgress(bool value) { isMenuTutorialInProgress_ = value; }

    const std::shared_ptr<Game::TutorialConfig>& Config() const { return config_; }

    // The scenario's record, created and appended to the stored list when missing; none when it
    // is completed (or before the data is loaded).
    ProgressRecord GetTutorialProgress(const std::string& scenarioId);
    // The record of the first configured game scenario that is not completed; none when all are.
    ProgressRecord GetNextGameTutorialProgress();
    bool IsInitialGameTutorialRequired();
    bool IsAccuracyTutorialRequired();
    bool IsTutorialScenarioExists(const std::string& scenarioId, bool isGameScenario) const;
    // Copies of a configured, enabled scenario of that kind without its disabled steps; none
    // otherwise.
    std::shared_ptr<Game::GameTutorialScenarioData> GetGameTutorialData(const std::string& scenarioId) const;
    std::shared_ptr<Game::MenuTutorialScenarioData> GetMenuTutorialData(const std::string& scenarioId) const;
    // One running step number across the pitcher, accuracy and menu scenarios, for analytics;
    // 0 when skipped, -1 without progress, -2 when the menu tutorial is passed.
    std::int32_t GetLastTutorialStepIncremental(bool firstMatchFinished) const;
    void SkipTutorial();

    // Fires GameTutorialStepFinishedEvent after the delay (game time). A later call replaces the
    // pending one, so only the latest request fires.
    void StartDelayedStepFinish(float delay);
    // Cancels the pending finish, without firing it.
    void StopDelayedStepFinish();
    bool IsDelayedStepFinishPending() const { return static_cast<bool>(delayedStepFinish_); }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void InitializeWithData() override;

private:
    // The scenario's record, created and appended when missing; null before the data is loaded.
    ProgressRecord GetOrCreateRecord(const std::string& scenarioId);
    ProgressRecord FindRecord(const std::string& scenarioId) const;
    bool IsNextGameTutorial(const char* scenarioId);
    std::shared_ptr<Game::ITutorialScenarioData> FindScenario(const std::string& scenarioId, bool isGameScenario) const;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> FrameHost() const;

    Environment environment_;

    bool isGameTutorialInProgress_ = false;
    bool isMenuTutorialInProgress_ = false;
    std::shared_ptr<Game::TutorialConfig> config_ = std::make_shared<Game::TutorialConfig>();
    Halvoran::Engine::InvokeAfterKey delayedStepFinish_;
};

}  // namespace Services
