/*
 * Fills a tier card and, on the player's own tier, keeps its league countdown running. SetTierInfo
 * is the entry point: it refreshes the player-specific parts through UpdatePlayerTier, then the
 * bonus, icon and scroll hints. The time and position panels need both flags, isPlayerTier_ and
 * showLeagueData_, which are stored before the panels are updated. Update then repeats only the
 * timer step.
 */
#include "meta/widgets/leagues/TierInfo.h"

#include <cmath>
#include <string>

#include "base/text/Format.h"
#include "base/time/TimeSpan.h"
#include "framework/Core.h"
#include "ui/utils/NumbersUtility.h"

namespace Game {

namespace {

void ShowTierPart(const ::Engine::Ref<::Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

TierInfo::Environment TierInfo::CoreEnvironment() {
    return {.league = [] { return Core::GetService<Halvoran::GameBackend::ILeagueService>(); },
            .leaderboardsCache = [] { return Core::GetService<LeaderboardsCacheService>(); },
            .avatars = [] { return Core::GetService<AvatarsService>(); }};
}

int TierInfo::BonusPercent(float cardsBonus) {
    // Rounds instead of truncating, since a float fraction can fall just under its decimal value:
    // 0.29F times 100 is about 28.9999992, which a plain cast would turn into 28 instead of 29.
    return static_cast<int>(std::lround(static_cast<double>(cardsBonus) * 100.0));
}

void TierInfo::SetTierInfo(const Halvoran::GameBackend::LeagueTierData* data, int maxTier, bool leagueData,
                           bool isPlayerTier) {
    if (!data) {
        if (tierIcon) tierIcon->SetTier(nullptr);
        if (GetGameObject().ActiveSelf()) {
            // Remembers that the card hid itself, so that a later call with data reactivates it
            // only in that case.
            hiddenForNoData_ = true;
            GetGameObject().SetActive(false);
        }
        return;
    }
    if (hiddenForNoData_) {
        hiddenForNoData_ = false;
        GetGameObject().SetActive(true);
    }
    UpdatePlayerTier(isPlayerTier, leagueData);
    // Keeps a copy, so the card does not depend on the caller's record after the call.
    tierData_ = *data;
    const bool bonus = data->CardsBonus > 0.0F;
    ShowTierPart(cardsBonusPanel, bonus);
    if (bonus && cardsBonusLabel)
        cardsBonusLabel->Text().SetRawString(Halvoran::Text::Format(BonusFormat, {BonusPercent(data->CardsBonus)}));
    if (perkInfoLabel) perkInfoLabel->Text().SetLocalizedStringKey(bonus ? BonusPerkKey : NoPerkKey);
    if (tierIcon) tierIcon->SetTier(data);
    // Tier 0 has nothing below it and maxTier nothing above. With maxTier 12, card 0 shows only
    // the up hint, card 5 both, and card 12 only the down hint together with the particles.
    ShowTierPart(tierScrollDown, data->Id != 0);
    ShowTierPart(tierScrollUp, data->Id != maxTier);
    ShowTierPart(highestTierParticles, data->Id == maxTier);
}

void TierInfo::UpdatePlayerTier(bool isPlayerTier, bool leagueData) {
    isPlayerTier_ = isPlayerTier;
    showLeagueData_ = leagueData;
    if (playerImagePanel) playerImagePanel->GetGameObject().SetActive(isPlayerTier_);
    ShowTierPart(playerGlow, isPlayerTier_ && showLeagueData_);
    if (isPlayerTier_ && playerImage)
        if (const auto avatars = environment_.avatars ? environment_.avatars() : nullptr)
            playerImage->SetSprite(avatars->GetChosenAvatarSprite());
    // Services are looked up once and kept; a null result is tried again on the next call. This
    // has to come before the two panel updates, which read them.
    if (!leagueService_ && environment_.league) leagueService_ = environment_.league();
    if (!leaderboardsCacheService_ && environment_.leaderboardsCache)
        leaderboardsCacheService_ = environment_.leaderboardsCache();
    UpdateTimeLeftPanel();
    UpdatePositionPanel();
}

void TierInfo::UpdateTimeLeftPanel() {
    const bool shown = isPlayerTier_ && showLeagueData_;
    ShowTierPart(timeLeftPanel, shown);
    if (shown) UpdateTimer();
}

void TierInfo::UpdatePositionPanel() {
    const Halvoran::GameBackend::LeaderboardData* ranking = nullptr;
    if (isPlayerTier_ && showLeagueData_ && leaderboardsCacheService_)
        ranking = leaderboardsCacheService_->GetCachedRanking(RankingType::League);
    // The panel stays hidden when no league ranking is cached or when the ranking has no entry for
    // the player.
    const bool shown = ranking && ranking->userRanking.has_value();
    ShowTierPart(positionInfoPanel, shown);
    if (shown && positionInfoLabel) {
        const int groupSize = leagueService_ ? leagueService_->GetMaxUsersInLeagueGroup() : 0;
        // The position counts from 0, so position 4 in a group of 50 reads "5/50".
        positionInfoLabel->SetText(std::to_string(ranking->userRanking->position + 1) + "/" + std::to_string(groupSize));
    }
}

void TierInfo::UpdateTimer() {
    if (!leagueService_) return;
    const int seconds = leagueService_->GetRemainingTimeInS();
    // An unchanged second needs no text work, which keeps the repeated calls from Update cheap.
    if (seconds == lastTimeLeft_) return;
    if (seconds > 0) {
        // The title changes only when the countdown crosses zero, with calculatingRewards_
        // recording which one is up. Going from 1 to 0 swaps the title and clears the time; a
        // further drop to -1 changes neither; a new positive value restores the countdown title.
        if (calculatingRewards_) {
            if (leagueFinishLabel) leagueFinishLabel->Text().SetLocalizedStringKey(LeagueFinishInKey);
            calculatingRewards_ = false;
        }
        if (timeLeftLabel)
            timeLeftLabel->Text().SetRawString(Halvoran::UI::Utils::NumbersUtility::GetFormattedTimeLeft(
                Halvoran::TimeSpan::FromSeconds(seconds), false, true));
    } else if (!calculatingRewards_) {
        if (leagueFinishLabel) leagueFinishLabel->Text().SetLocalizedStringKey(CalculatingRewardsKey);
        calculatingRewards_ = true;
        if (timeLeftLabel) timeLeftLabel->Text().SetRawString("");
    }
    lastTimeLeft_ = seconds;
}

void TierInfo::Update() {
    if (isPlayerTier_ && showLeagueData_ && leagueService_) UpdateTimer();
}

}  // namespace Game
