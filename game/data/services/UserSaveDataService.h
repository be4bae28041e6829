#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/config/Config.h"
#include "base/time/DateTime.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"
#include "framework/datetime/ServerDateTime.h"
#include "game/data/services/DataRequiredService.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "game/data/match/EloWinner.h"
#include "game/data/tutorial/TutorialConfig.h"

namespace Services {

// The player's general progress: matches per arena, streaks, first-launch and shown-once flags,
// and the rules derived from it that unlock menu features. The properties exist once the cloud
// data has loaded; before that the readers answer as for a new player and the writers refuse
// with a warning.
class UserSaveDataService : public DataRequiredService {
public:
    template <typename T>
    using Property = std::shared_ptr<Halvoran::SmartProperty<T>>;
    using MatchesByArena = Halvoran::OrderedMap<std::int32_t, std::int32_t>;
    using ResultsByArena = Halvoran::OrderedMap<std::int32_t, Game::EloWinner>;

    static constexpr const char* ArenaProgressionDataKey = "Game-ArenaProgressionData";
    static constexpr const char* PlayedMatchesUserProperty = "played_matches";

    // Where the service finds its partners, as the registration entry takes them from Core when
    // the service is made; the configuration is read when it is initialized.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // None: the creation date stays unset.
        std::shared_ptr<Halvoran::ServerDateTime> serverDateTime;
        // None: nothing is reported.
        std::shared_ptr<Game::DevToDevAnalyticsService> analytics;
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit UserSaveDataService(Environment environment)
        : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

    // Run-time flags of the game's flow; not stored.
    bool IsLastGameWon() const { return isLastGameWon_; }
    void SetIsLastGameWon(bool value) { isLastGameWon_ = value; }
    bool IsInitialLoadingDone() const { return isInitialLoadingDone_; }
    void SetIsInitialLoadingDone(bool value) { isInitialLoadingDone_ = value; }
    bool ShouldShowTierPositionChangeHud() const { return shouldShowTierPositionChangeHud_; }
    void SetShouldShowTierPositionChangeHud(bool value) { shouldShowTierPositionChangeHud_ = value; }

    // The stored properties, null before the data is loaded.
    Property<std::int32_t> SoftCurrencyToShowAfterGame;
    Property<std::int32_t> TrophiesAfterToShowGame;
    Property<MatchesByArena> MatchesInArena;
    Property<ResultsByArena> LastResultOnArena;
    Property<bool> FirstLaunch;
    Property<bool> NameChanged;
    Property<Halvoran::DateTime> PlayerCreationDate;
    Property<bool> WaitForFinalAnimation;
    Property<bool> ArenasPresentationShown;
    Property<std::int32_t> WinStreak;
    Property<std::int32_t> LoseStreak;
    Property<std::int32_t> DrawStreak;
    Property<std::int32_t> DrawOrLoseStreak;
    Property<std::int32_t> LastArenaID;
    Property<bool> AlwaysShowRankingChange;
    Property<bool> AskedForNotifications;
    Property<bool> SeenTieBreakerPopup;
    Property<bool> UnfinishedBattle;
    Property<bool> UnfinishedSpecialEvent;
    Property<bool> IsLastGameSkillshot;

    Halvoran::Event<const std::string&>& UserNameChanged() { return userNameChanged_; }
    // The sum of the matches of every arena, kept up to date by the service.
    std::int32_t PlayedMatchesInTotal() const { return playedMatchesInTotal_; }

    void RefreshPlayedMatchesInTotal(bool updateUserProperties);
    void AddMatchOnArena(std::int32_t arenaID);
    std::int32_t GetMatchesOnArena(std::int32_t arenaID) const;
    std::int32_t GetAllMatches() const;
    std::optional<Game::EloWinner> GetLastResultOnArena(std::int32_t arenaID) const;
    void ReportResultOnArena(std::int32_t arenaID, Game::EloWinner winner);

    std::int32_t GetWinStreak() const { return Halvoran::ValueOrDefault(WinStreak); }
    std::int32_t GetLoseStreak() const { return Halvoran::ValueOrDefault(LoseStreak); }
    std::int32_t GetDrawStreak() const { return Halvoran::ValueOrDefault(DrawStreak); }
    std::int32_t GetLoseOrDrawStreak() const { return Halvoran::ValueOrDefault(DrawOrLoseStreak); }

    void TriggerUserNameChanged(const std::string& newUserName);

    bool CanShowNicknameInfo() const;
    bool CanShowBattlePassButton(std::int32_t playedMatchesOffset = 0) const;
    bool CanShowTrophyRoadButton() const;
    bool CanShowLeaguesButton() const;
    bool CanShowAutoPremiumPassPopup() const;

    bool IsLastWasStandardGame() const { return true; }
    bool IsVideoFreeBuild() const { return false; }
    bool IsPremiumPlayer() const { return false; }
    void ResetNicknameInfoCounter() {}

    const std::shared_ptr<Game::TutorialConfig>& TutorialConfig() const { return tutorialConfig_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void InitializeWithData() override;

private:
    void InitializePlayerCreationDate(const std::string& cloudKey);
    void OnServerTimeReceived();
    // False, with a warning naming the operation, before the data is loaded.
    bool CheckDataLoaded(const char* operation) const;

    Environment environment_;

    bool isLastGameWon_ = false;
    bool isInitialLoadingDone_ = false;
    bool shouldShowTierPositionChangeHud_ = false;
    Halvoran::Event<const std::string&> userNameChanged_;
    std::int32_t playedMatchesInTotal_ = 0;

    std::shared_ptr<Halvoran::ServerDateTime> serverDateTime_;
    std::shared_ptr<Game::TutorialConfig> tutorialConfig_ = std::make_shared<Game::TutorialConfig>();
    Halvoran::ScopedSubscription serverTimeReceived_;
};

}  // namespace Services
