#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/chests/IChestsService.h"
#include "backend/leaderboards/LeaderboardData.h"
#include "backend/league/ILeagueService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/reflection/FieldList.h"
#include "game/services/avatars/AvatarsService.h"
#include "localization/components/LocalizedLabels.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"
#include "platform/ui/Text.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/buttons/CustomButton.h"
#include "ui/widgets/lists/IScrollableElement.h"

namespace Game {

// One row of a ranking list: the position with a medal for the first three, the avatar, the
// name, the score with its icon and the league chest the position earns; or a separator between
// the promotion, middle and demotion groups. Tapping a player's row opens that player's profile.
//
// A list entry is a RankingUserData, or an int for a separator (below 0 the demotion zone, above
// 0 the promotion zone), or none for an empty row.
class LeaderboardsPanel : public Halvoran::UI::Lists::IScrollableElement {
public:
    struct Environment {
        Halvoran::UI::Widgets::WidgetEnvironment widgets;
        std::function<std::shared_ptr<Halvoran::GameBackend::IBackendService>()> backend;
        std::function<std::shared_ptr<Halvoran::GameBackend::ILeagueService>()> league;
        std::function<std::shared_ptr<const Halvoran::GameBackend::IChestsService>()> chests;
        std::function<std::shared_ptr<AvatarsService>()> avatars;
        std::function<std::shared_ptr<Halvoran::GameBackend::IPlayerProfileService>()> profiles;
    };
    // Core's services; for the registration's factory.
    static Environment CoreEnvironment();

    static constexpr const char* GuestName = "guest";
    static constexpr const char* NoClubKey = "noClub";
    static constexpr const char* DefaultAvatarSprite = "default_avatar";
    static constexpr const char* WarningTitleKey = "warning";
    static constexpr const char* RankingGoneKey = "thisRankingIsNotAvailableAnymore";
    static constexpr const char* OkKey = "okText";
    static constexpr float TrophiesIconScale = 0.85F;

    explicit LeaderboardsPanel(Environment environment) : environment_(std::move(environment)) {}
    // A template makes the row over Core's services; a place that shows it over others (a
    // gallery, a test) hands them over before the first use.
    void SetEnvironment(Environment environment) { environment_ = std::move(environment); }

    // Template fields.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> playerName;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> clubName;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> clubMiddleName;
    std::vector<::Engine::Color> clubNameColor;
    ::Engine::Ref<::Engine::GameObject> playerProfileImageNode;
    ::Engine::Ref<::Engine::GameObject> clubBadgeImageNode;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> positionLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> throphiesLabel;
    std::vector<::Engine::Color> trophiesLabelColor;
    std::vector<::Engine::Color> positionLabelColor;
    ::Engine::Ref<::Engine::UI::Image> prizeImage;
    ::Engine::Ref<::Engine::UI::Image> medalImage;
    std::vector<::Engine::UI::SpriteReference> medals;
    ::Engine::Ref<::Engine::GameObject> toDisableWhenInactive;
    ::Engine::Ref<::Engine::UI::Image> playerImage;
    ::Engine::Ref<::Engine::UI::Image> pointsIconImage;
    // [0] trophies, [1] league points.
    std::vector<::Engine::UI::SpriteReference> pointsIconSprites;
    ::Engine::Ref<::Engine::UI::Text> changeLabel;
    ::Engine::Ref<Halvoran::UI::Buttons::CustomButton> button;
    ::Engine::Ref<::Engine::GameObject> downgradeZone;
    ::Engine::Ref<::Engine::GameObject> promotionZone;
    ::Engine::Ref<TierIcon> tierIcon;

    HALVORAN_FIELDS(LeaderboardsPanel) {
        HALVORAN_FIELD(playerName);
        HALVORAN_FIELD(clubName);
        HALVORAN_FIELD(clubMiddleName);
        HALVORAN_FIELD(clubNameColor);
        HALVORAN_FIELD(playerProfileImageNode);
        HALVORAN_FIELD(clubBadgeImageNode);
        HALVORAN_FIELD(positionLabel);
        HALVORAN_FIELD(throphiesLabel);
        HALVORAN_FIELD(trophiesLabelColor);
        HALVORAN_FIELD(positionLabelColor);
        HALVORAN_FIELD(prizeImage);
        HALVORAN_FIELD(medalImage);
        HALVORAN_FIELD(medals);
        HALVORAN_FIELD(toDisableWhenInactive);
        HALVORAN_FIELD(playerImage);
        HALVORAN_FIELD(pointsIconImage);
        HALVORAN_FIELD(pointsIconSprites);
        HALVORAN_FIELD(changeLabel);
        HALVORAN_FIELD(button);
        HALVORAN_FIELD(downgradeZone);
        HALVORAN_FIELD(promotionZone);
        HALVORAN_FIELD(tierIcon);
    }

    void DisplayValue(const Halvoran::UI::Lists::ListEntry& value) override;
    void DisplayUserRanking(const Halvoran::GameBackend::RankingUserData& userData);
    // The row stays empty for the player's own entry from now on (a screen that draws that entry
    // itself asks for it); the last value is drawn again.
    void SetDisableWhenUser();
    void SetPositionRankingLabel(int position);
    void SetPicture(const std::string& avatarId);
    void SetPositionBasedOnTrophies(const Halvoran::GameBackend::RankingUserData& userData);
    // The league chest of the position, for a score above 0.
    void SetPositionBasedOnLeaguePoints(const Halvoran::GameBackend::RankingUserData& userData);
    void SetTierIcon();
    // The row's button: fetches the player's profile behind the waiting window and shows it in
    // the settings window, or says that the ranking is gone.
    void ShowPlayerProfile();

    int DisplayedPosition() const { return displayedPosition_; }
    const Halvoran::UI::Lists::ListEntry& displayedValue() const { return displayedValue_; }
    bool disableWhenUser() const { return disableWhenUser_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowZones(bool demotion, bool promotion);
    void ShowButtonObject(bool shown);
    void OnProfile(bool success, const Halvoran::GameBackend::PlayerProfileFullData* profile);
    void SetWaiting(bool shown);
    std::shared_ptr<Halvoran::UI::IUIService> Ui() const;

    Environment environment_;
    Halvoran::UI::Lists::ListEntry displayedValue_;
    std::shared_ptr<const Halvoran::GameBackend::RankingUserData> thisUserData_;
    int displayedPosition_ = 0;
    bool disableWhenUser_ = false;
    Halvoran::ScopedSubscription click_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
