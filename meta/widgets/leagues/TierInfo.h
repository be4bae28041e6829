#pragma once

#include <climits>
#include <functional>
#include <memory>

#include "backend/league/ILeagueService.h"
#include "framework/reflection/FieldList.h"
#include "game/services/LeaderboardsCacheService.h"
#include "game/services/avatars/AvatarsService.h"
#include "localization/components/LocalizedLabels.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

// One league tier in the tiers list: its emblem, the extra part cards it gives and, for the
// player's own tier, the time left in the league and the player's place in the league group.
class TierInfo : public ::Engine::Behaviour {
public:
    struct Environment {
        std::function<std::shared_ptr<Halvoran::GameBackend::ILeagueService>()> league;
        std::function<std::shared_ptr<LeaderboardsCacheService>()> leaderboardsCache;
        std::function<std::shared_ptr<AvatarsService>()> avatars;
    };
    // Core's services; for the registration's factory.
    static Environment CoreEnvironment();

    static constexpr const char* BonusFormat = "+{0}%";
    static constexpr const char* BonusPerkKey = "extraPartCardsInEveryChest";
    static constexpr const char* NoPerkKey = "none";
    static constexpr const char* LeagueFinishInKey = "leagueFinishIn";
    static constexpr const char* CalculatingRewardsKey = "calculatingRewards";

    explicit TierInfo(Environment environment) : environment_(std::move(environment)) {}
    // A template makes the widget over Core's services; a place that shows it over others (a
    // gallery, a test) hands them over before the first use.
    void SetEnvironment(Environment environment) { environment_ = std::move(environment); }

    // Template fields.
    ::Engine::Ref<::Engine::GameObject> playerGlow;
    ::Engine::Ref<::Engine::UI::RectTransform> playerImagePanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> cardsBonusLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> perkInfoLabel;
    ::Engine::Ref<::Engine::GameObject> cardsBonusPanel;
    ::Engine::Ref<::Engine::UI::Image> playerImage;
    ::Engine::Ref<TierIcon> tierIcon;
    ::Engine::Ref<::Engine::GameObject> tierScrollUp;
    ::Engine::Ref<::Engine::GameObject> tierScrollDown;
    ::Engine::Ref<::Engine::GameObject> positionInfoPanel;
    ::Engine::Ref<::Engine::UI::Text> positionInfoLabel;
    ::Engine::Ref<::Engine::GameObject> timeLeftPanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> leagueFinishLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> timeLeftLabel;
    ::Engine::Ref<::Engine::GameObject> highestTierParticles;

    HALVORAN_FIELDS(TierInfo) {
        HALVORAN_FIELD(playerGlow);
        HALVORAN_FIELD(playerImagePanel);
        HALVORAN_FIELD(cardsBonusLabel);
        HALVORAN_FIELD(perkInfoLabel);
        HALVORAN_FIELD(cardsBonusPanel);
        HALVORAN_FIELD(playerImage);
        HALVORAN_FIELD(tierIcon);
        HALVORAN_FIELD(tierScrollUp);
        HALVORAN_FIELD(tierScrollDown);
        HALVORAN_FIELD(positionInfoPanel);
        HALVORAN_FIELD(positionInfoLabel);
        HALVORAN_FIELD(timeLeftPanel);
        HALVORAN_FIELD(leagueFinishLabel);
        HALVORAN_FIELD(timeLeftLabel);
        HALVORAN_FIELD(highestTierParticles);
    }

    bool IsPlayerTier() const { return isPlayerTier_; }

    // A tier the league configuration does not hold (null) hides the card and its icon until a
    // tier comes. The bonus shows as a whole percent.
    void SetTierInfo(const Halvoran::GameBackend::LeagueTierData* data, int maxTier, bool leagueData, bool isPlayerTier);
    void UpdatePlayerTier(bool isPlayerTier, bool leagueData);
    void UpdateTimeLeftPanel();
    void UpdatePositionPanel();
    // The label switches between the league's end and the reward calculation only when the
    // remaining time crosses 0; the time is rewritten when its seconds change.
    void UpdateTimer();
    const ::Engine::Ref<::Engine::UI::RectTransform>& GetPlayerImagePanel() const { return playerImagePanel; }

    // The whole percent of a bonus fraction (0.29 -> 29).
    static int BonusPercent(float cardsBonus);

protected:
    void Update() override;

private:
    Environment environment_;
    std::shared_ptr<Halvoran::GameBackend::ILeagueService> leagueService_;
    std::shared_ptr<LeaderboardsCacheService> leaderboardsCacheService_;
    Halvoran::GameBackend::LeagueTierData tierData_;
    bool isPlayerTier_ = false;
    bool showLeagueData_ = false;
    bool calculatingRewards_ = false;
    int lastTimeLeft_ = INT_MAX;
    bool hiddenForNoData_ = false;
};

}  // namespace Game
