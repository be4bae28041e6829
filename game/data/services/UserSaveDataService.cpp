#include "game/data/services/UserSaveDataService.h"

#include "framework/logging/Log.h"
#include "game/data/config/GameConfigNodes.h"

namespace Services {

using Halvoran::DateTime;
using Game::EloWinner;

void UserSaveDataService::OnInitialize() {
    // Read before the base, which runs the data step at once when the cloud data is there.
    serverDateTime_ = environment_.serverDateTime;
    tutorialConfig_ = Game::ReadConfigNode<Game::TutorialConfig>(environment_.config);
    DataRequiredService::OnInitialize();
}

void UserSaveDataService::OnDeinitialize() {
    serverTimeReceived_.Reset();
    DataRequiredService::OnDeinitialize();
}

void UserSaveDataService::InitializeWithData() {
    const auto& data = DataService();
    const auto cloud = data->DefaultCloudContainerKey();
    const auto local = data->DefaultLocalContainerKey();

    SoftCurrencyToShowAfterGame = data->GetProperty<std::int32_t>("Game-SoftCurrencyToShowAfterGame", 0, cloud);
    TrophiesAfterToShowGame = data->GetProperty<std::int32_t>("Game-TrophiesAfterToShowGame", 0, cloud);
    MatchesInArena = data->GetProperty<MatchesByArena>("Game-MatchesInArena", MatchesByArena{}, cloud);
    LastResultOnArena = data->GetProperty<ResultsByArena>("Game-LastResultOnArena", ResultsByArena{}, cloud);
    FirstLaunch = data->GetProperty<bool>("Game-FirstLaunch", true, cloud);
    NameChanged = data->GetProperty<bool>("Game-NameChanged", false, cloud);
    InitializePlayerCreationDate(cloud);
    WaitForFinalAnimation = data->GetProperty<bool>("Game-WaitForFinalAnimation", true, cloud);
    // A player who has launched before has seen the presentation even when no flag was stored.
    const bool firstLaunch = FirstLaunch && FirstLaunch->Value();
    ArenasPresentationShown = data->GetProperty<bool>("Game-ArenasPresentationShown", !firstLaunch, cloud);
    WinStreak = data->GetProperty<std::int32_t>("Game-WinStreak", 0, cloud);
    LoseStreak = data->GetProperty<std::int32_t>("Game-LoseStreak", 0, cloud);
    DrawStreak = data->GetProperty<std::int32_t>("Game-DrawStreak", 0, cloud);
    DrawOrLoseStreak = data->GetProperty<std::int32_t>("Game-DrawOrLoseStreak", 0, cloud);
    LastArenaID = data->GetProperty<std::int32_t>("Game-LastArenaID", 0, cloud);
    AlwaysShowRankingChange = data->GetProperty<bool>("Game-AlwaysShowRankingChange", true, cloud);
    AskedForNotifications = data->GetProperty<bool>("Game-AskedForNotifications", false, local);
    SeenTieBreakerPopup = data->GetProperty<bool>("Game-SeenTieBreakerPopup", false, local);
    UnfinishedBattle = data->GetProperty<bool>("Game-UnfinishedBattle", false, cloud);
    UnfinishedSpecialEvent = data->GetProperty<bool>("Game-UnfinishedSpecialEvent", false, cloud);
    IsLastGameSkillshot = data->GetProperty<bool>("Game-IsLastGameSkillshot", false, local);

    // An earlier version stored arena progress under this key; nothing reads it any more. Only a
    // player who had it has it loaded, and only that one has anything to delete.
    if (data->ContainsPropertyKey(ArenaProgressionDataKey)) data->DeleteProperty(ArenaProgressionDataKey);
    RefreshPlayedMatchesInTotal(false);
}

void UserSaveDataService::InitializePlayerCreationDate(const std::string& cloudKey) {
    serverTimeReceived_.Reset();
    const bool timeKnown = serverDateTime_ && serverDateTime_->WasReceived();
    PlayerCreationDate = DataService()->GetProperty<DateTime>("Game-PlayerCreationDate",
                                                              timeKnown ? serverDateTime_->Current() : DateTime::MinValue,
                                                              cloudKey);
    if (!PlayerCreationDate || PlayerCreationDate->Value() != DateTime::MinValue) return;
    // The device clock is not trusted and the server time is not there yet: the date is set
    // when it arrives. A minimum stored by an earlier run that ended before the time arrived
    // counts as not set.
    if (timeKnown) {
        PlayerCreationDate->SetValue(serverDateTime_->Current());
    } else if (serverDateTime_) {
        serverTimeReceived_ = serverDateTime_->ReceivedSuccessfully().Subscribe([this] { OnServerTimeReceived(); });
    }
}

void UserSaveDataService::OnServerTimeReceived() {
    serverTimeReceived_.Reset();
    if (PlayerCreationDate && PlayerCreationDate->Value() == DateTime::MinValue)
        PlayerCreationDate->SetValue(serverDateTime_->Current());
}

bool UserSaveDataService::CheckDataLoaded(const char* operation) const {
    if (MatchesInArena) return true;
    Halvoran::Log::Warning(std::string("UserSaveDataService cannot ") + operation + " before the player data is loaded.");
    return false;
}

void UserSaveDataService::RefreshPlayedMatchesInTotal(bool updateUserProperties) {
    playedMatchesInTotal_ = GetAllMatches();
    if (!updateUserProperties) return;
    if (const auto& analytics = environment_.analytics) analytics->UpdateUserProperty(PlayedMatchesUserProperty, playedMatchesInTotal_);
}

void UserSaveDataService::AddMatchOnArena(std::int32_t arenaID) {
    if (!CheckDataLoaded("add a match")) return;
    // The stored dictionary changes in place, without a change notification, as the
    // dictionary's own owner would change it.
    auto matches = MatchesInArena->Value();
    const auto* count = matches.Find(arenaID);
    matches.Set(arenaID, count ? *count + 1 : 1);
    MatchesInArena->Update(std::move(matches));
    RefreshPlayedMatchesInTotal(true);
}

std::int32_t UserSaveDataService::GetMatchesOnArena(std::int32_t arenaID) const {
    if (!MatchesInArena) return 0;
    const auto* count = MatchesInArena->Value().Find(arenaID);
    return count ? *count : 0;
}

std::int32_t UserSaveDataService::GetAllMatches() const {
    std::int32_t total = 0;
    if (MatchesInArena)
        for (const auto& [arena, count] : MatchesInArena->Value()) total += count;
    return total;
}

std::optional<EloWinner> UserSaveDataService::GetLastResultOnArena(std::int32_t arenaID) const {
    if (!LastResultOnArena) return std::nullopt;
    const auto* result = LastResultOnArena->Value().Find(arenaID);
    return result ? std::optional<EloWinner>(*result) : std::nullopt;
}

void UserSaveDataService::ReportResultOnArena(std::int32_t arenaID, EloWinner winner) {
    if (!CheckDataLoaded("report a result")) return;
    const bool won = winner == EloWinner::Player;
    const bool lost = winner == EloWinner::Opponent;
    const bool draw = winner == EloWinner::Draw;
    // A key stored with another type has no property here: that one counter is skipped.
    const auto bump = [](const Property<std::int32_t>& streak, bool grows) {
        if (streak) streak->SetValue(grows ? streak->Value() + 1 : 0);
    };
    bump(WinStreak, won);
    bump(LoseStreak, lost);
    bump(DrawStreak, draw);
    bump(DrawOrLoseStreak, !won);
    if (!LastResultOnArena) return;
    auto results = LastResultOnArena->Value();
    results.Set(arenaID, winner);
    LastResultOnArena->Update(std::move(results));
}

void UserSaveDataService::TriggerUserNameChanged(const std::string& newUserName) {
    if (NameChanged) NameChanged->SetValue(true);
    userNameChanged_.Invoke(newUserName);
}

bool UserSaveDataService::CanShowNicknameInfo() const {
    if (Halvoran::ValueOrDefault(NameChanged)) return false;
    // Not in the match at which the season-pass button first appears: one novelty at a time.
    return playedMatchesInTotal_ >= tutorialConfig_->MatchesRequiredForNicknameNotifications &&
           playedMatchesInTotal_ != tutorialConfig_->MatchesRequiredForBattlePass;
}

bool UserSaveDataService::CanShowBattlePassButton(std::int32_t playedMatchesOffset) const {
    return playedMatchesInTotal_ + playedMatchesOffset >= tutorialConfig_->MatchesRequiredForBattlePass;
}

bool UserSaveDataService::CanShowTrophyRoadButton() const {
    return playedMatchesInTotal_ >= tutorialConfig_->MatchesRequiredForTrophyRoadButton;
}

bool UserSaveDataService::CanShowLeaguesButton() const {
    return playedMatchesInTotal_ >= tutorialConfig_->MatchesRequiredForLeagues;
}

bool UserSaveDataService::CanShowAutoPremiumPassPopup() const {
    return playedMatchesInTotal_ >= tutorialConfig_->MatchesRequiredForAutoPremiumPassPopup;
}

}  // namespace Services
