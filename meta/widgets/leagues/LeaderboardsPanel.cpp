/*
 * Fills one reusable list row from whatever entry the list hands it. DisplayValue stores the entry
 * and branches on its type; a player entry goes on to DisplayUserRanking, which sets the texts,
 * picture and medal and then picks the trophies or league points path for position and prize.
 * Widgets and services are checked for null before use, so a template may leave parts out. A tap
 * starts an asynchronous profile request that holds the waiting window until the answer arrives,
 * and the lifetime token tells that answer whether the row still exists.
 */
#include "meta/widgets/leagues/LeaderboardsPanel.h"

#include <charconv>
#include <cstdint>

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "game/services/RankingType.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"
#include "meta/widgets/leagues/PlayerProfileRoutes.h"
#include "platform/engine/Resources.h"
#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace Game {

namespace {

using Halvoran::GameBackend::RankingUserData;
using Halvoran::UI::Utils::NumbersUtility;

void ShowObject(const ::Engine::Ref<::Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Entry `index` of a template's colour list; the label keeps its colour when the list is short.
void Paint(const ::Engine::Ref<::Engine::UI::Text>& text, const std::vector<::Engine::Color>& colours, std::size_t index) {
    if (text && index < colours.size()) text->SetColor(colours[index]);
}

void Paint(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, const std::vector<::Engine::Color>& colours,
           std::size_t index) {
    if (label) Paint(label->LabelComponent(), colours, index);
}

// The ranking kind a row notes by name (or by number); league rankings count league points.
bool CountsLeaguePoints(const std::string& cachedRankingType) {
    // "League" and "LeagueEnd" are matched as names; other text must be a whole decimal number.
    // The name "Global" therefore fails to parse and gives false, which is also the right answer
    // for it.
    RankingType type = RankingType::Global;
    if (cachedRankingType == "League") {
        type = RankingType::League;
    } else if (cachedRankingType == "LeagueEnd") {
        type = RankingType::LeagueEnd;
    } else {
        std::int32_t number = 0;
        const char* end = cachedRankingType.data() + cachedRankingType.size();
        const auto [at, error] = std::from_chars(cachedRankingType.data(), end, number);
        // Comparing at with end rejects trailing characters: "7x" parses as 7 but stops before the
        // x, so it does not count.
        if (cachedRankingType.empty() || error != std::errc() || at != end) return false;
        type = static_cast<RankingType>(number);
    }
    return type == RankingType::League || type == RankingType::LeagueEnd;
}

}  // namespace

// Each lambda looks its service up when it is called, so making a row does not require the
// services to be registered yet. A lookup may give null, and the callers check for it.
LeaderboardsPanel::Environment LeaderboardsPanel::CoreEnvironment() {
    return {.widgets = Halvoran::UI::Widgets::CoreWidgetEnvironment(),
            .backend = [] { return Core::GetService<Halvoran::GameBackend::IBackendService>(); },
            .league = [] { return Core::GetService<Halvoran::GameBackend::ILeagueService>(); },
            .chests = [] { return Core::GetService<Halvoran::GameBackend::IChestsService>(); },
            .avatars = [] { return Core::GetService<AvatarsService>(); },
            .profiles = [] { return Core::GetService<Halvoran::GameBackend::IPlayerProfileService>(); }};
}

void LeaderboardsPanel::Awake() {
    // A drag on the row that turns into a scroll of the list around it cancels the row's tap.
    Halvoran::UI::Scroll::IBeginScrollHandler* handler = nullptr;
    // The assignment inside the condition leaves handler at the first component that implements
    // the interface, or at null when the loop ends without a match.
    for (const auto& component : GetGameObject().GetComponentsInChildren<::Engine::Component>(true))
        if ((handler = dynamic_cast<Halvoran::UI::Scroll::IBeginScrollHandler*>(component.Get()))) break;
    const auto scroll = GetGameObject().GetComponentInParent<Halvoran::UI::Scroll::ScrollRectWithThreshold>();
    if (handler && scroll) scroll->RegisterBeginScrollHandler(*handler);
    // The handler captures this, so the subscription is kept in a member of the row.
    if (button)
        click_ = static_cast<::Engine::UI::Button&>(*button).OnClick().Subscribe([this] { ShowPlayerProfile(); });
}

void LeaderboardsPanel::OnDestroy() {
    IScrollableElement::OnDestroy();
    // After this, the token held by a pending profile request tests false, and its callback no
    // longer touches the row.
    lifetime_.Revoke();
}

void LeaderboardsPanel::ShowZones(bool demotion, bool promotion) {
    ShowObject(downgradeZone, demotion);
    ShowObject(promotionZone, promotion);
}

void LeaderboardsPanel::ShowButtonObject(bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

void LeaderboardsPanel::DisplayValue(const Halvoran::UI::Lists::ListEntry& value) {
    // Stored before any branch, so that SetDisableWhenUser can draw the same entry again later, an
    // empty one included.
    displayedValue_ = value;
    if (button) button->playButtonSound = static_cast<bool>(value);
    if (!value) {
        // An empty row has no player to open.
        thisUserData_.reset();
        ShowObject(toDisableWhenInactive, false);
        ShowZones(false, false);
        return;
    }
    if (const auto entry = value.As<RankingUserData>()) {
        // Shares ownership of the entry, which keeps the player's id available for a later tap
        // even if the list lets go of it.
        thisUserData_ = entry;
        DisplayUserRanking(*entry);
        return;
    }
    // An int of 0 shows neither zone. Dropping the player data here matters for a reused row,
    // which would otherwise still refer to the player it showed before.
    if (const auto separator = value.As<int>()) {
        thisUserData_.reset();
        SetTierIcon();
        ShowZones(*separator < 0, *separator > 0);
        ShowButtonObject(false);
    }
}

void LeaderboardsPanel::DisplayUserRanking(const RankingUserData& userData) {
    // The row may have shown a separator last, which left a zone visible and the button hidden;
    // both are put back before anything else.
    ShowZones(false, false);
    ShowButtonObject(true);
    // Without a backend the player's own id is unknown, so the row is drawn like any other.
    if (disableWhenUser_) {
        const auto backend = environment_.backend ? environment_.backend() : nullptr;
        if (backend && userData.id == backend->PlayerId()) {
            ShowObject(toDisableWhenInactive, false);
            return;
        }
    }
    ShowObject(toDisableWhenInactive, true);
    ShowObject(playerProfileImageNode, true);
    ShowObject(clubBadgeImageNode, false);
    if (playerName) playerName->Text().SetRawString(userData.name.empty() ? std::string(GuestName) : userData.name);
    if (throphiesLabel) {
        throphiesLabel->Text().SetRawString(NumbersUtility::GetFormattedNumber(userData.statValue, true));
        Paint(throphiesLabel, trophiesLabelColor, 0);
    }
    if (clubName) {
        clubName->GetGameObject().SetActive(true);
        clubName->Text().SetLocalizedStringKey(NoClubKey);
        // Entry 1 goes with the no-club text; with fewer than two colours Paint leaves the label
        // as it is.
        Paint(clubName, clubNameColor, 1);
    }
    if (clubMiddleName) clubMiddleName->GetGameObject().SetActive(false);
    SetPicture(userData.avatarId);
    // Positions count from 0, so 0, 1 and 2 can have a medal, limited by the sprites supplied:
    // with two medals, position 2 gets none. A negative position is ruled out before the cast to
    // an unsigned index.
    const bool medal = userData.position >= 0 && userData.position < 3 &&
                       static_cast<std::size_t>(userData.position) < medals.size();
    if (medalImage) {
        medalImage->GetGameObject().SetActive(medal);
        if (medal) medalImage->SetSprite(medals[static_cast<std::size_t>(userData.position)]);
    }
    const bool leaguePoints = CountsLeaguePoints(userData.cachedRankingType);
    if (leaguePoints)
        SetPositionBasedOnLeaguePoints(userData);
    else
        SetPositionBasedOnTrophies(userData);
    if (pointsIconImage) {
        const std::size_t icon = leaguePoints ? 1 : 0;
        if (icon < pointsIconSprites.size()) pointsIconImage->SetSprite(pointsIconSprites[icon]);
        // The scale is set for both kinds, because a reused row could otherwise keep the 0.85 of a
        // trophies entry under a league one.
        pointsIconImage->GetTransform().SetLocalScale(glm::vec3(leaguePoints ? 1.0F : TrophiesIconScale));
    }
}

void LeaderboardsPanel::SetDisableWhenUser() {
    disableWhenUser_ = true;
    // DisplayValue assigns its argument to displayedValue_, so it is given a copy instead of a
    // reference to that same member.
    const auto value = displayedValue_;
    DisplayValue(value);
}

void LeaderboardsPanel::SetPositionRankingLabel(int position) {
    displayedPosition_ = position;
    // The stored position stays zero-based and only the label gets the added one: position 0 shows
    // as 1 in colour 0, position 3 as 4 in colour 1. A position of -1 shows as 0 and takes colour
    // 1 as well.
    const int shown = position + 1;
    if (positionLabel) positionLabel->Text().SetRawString(NumbersUtility::GetFormattedNumber(shown, true));
    const std::size_t colour = shown >= 1 && shown <= 3 ? 0 : 1;
    Paint(positionLabel, positionLabelColor, colour);
    Paint(changeLabel, positionLabelColor, colour);
}

void LeaderboardsPanel::SetPicture(const std::string& avatarId) {
    if (!playerImage) return;
    const auto avatars = environment_.avatars ? environment_.avatars() : nullptr;
    ::Engine::UI::SpriteReference sprite = avatars ? avatars->GetAvatarSprite(avatarId) : ::Engine::UI::SpriteReference{};
    // An avatar service that is absent or has no sprite for the id leads to the default avatar. If
    // the sprite provider is absent too, the unset reference is what the image receives.
    if (!sprite.IsSet())
        if (const auto sprites = Halvoran::UI::Widgets::SpritesProvider::Instance())
            sprite = sprites->GetCommonSpritesSprite(DefaultAvatarSprite);
    playerImage->SetSprite(sprite);
}

void LeaderboardsPanel::SetPositionBasedOnTrophies(const RankingUserData& userData) {
    if (prizeImage) prizeImage->GetGameObject().SetActive(false);
    SetPositionRankingLabel(userData.position);
}

void LeaderboardsPanel::SetPositionBasedOnLeaguePoints(const RankingUserData& userData) {
    // Hidden first, so that each early return below leaves no chest from the row's previous entry
    // on display.
    if (prizeImage) prizeImage->GetGameObject().SetActive(false);
    SetPositionRankingLabel(userData.position);
    if (userData.statValue <= 0 || !prizeImage) return;
    const auto league = environment_.league ? environment_.league() : nullptr;
    const auto* reward = league ? league->GetRewardData(userData.position) : nullptr;
    // The && binds tighter than the ?:, so the chest service is asked for only when the position
    // has a reward; a missing link anywhere in this chain ends with a null chest.
    const auto chests = reward && environment_.chests ? environment_.chests() : nullptr;
    const auto chest = chests ? chests->GetChestData(reward->name) : nullptr;
    if (!chest) return;
    prizeImage->GetGameObject().SetActive(true);
    if (const auto sprites = Halvoran::UI::Widgets::SpritesProvider::Instance())
        prizeImage->SetSprite(sprites->GetChestIconSprite(chest->icon));
}

void LeaderboardsPanel::SetTierIcon() {
    if (tierIcon) tierIcon->GetGameObject().SetActive(false);
}

std::shared_ptr<Halvoran::UI::IUIService> LeaderboardsPanel::Ui() const {
    return environment_.widgets.uiService ? environment_.widgets.uiService() : nullptr;
}

// Hold and Release have to stay paired: ShowPlayerProfile holds once per request, and the answer
// releases once, through OnProfile or, when the row is gone, directly in the callback.
void LeaderboardsPanel::SetWaiting(bool shown) {
    const auto ui = Ui();
    const auto waiting = ui ? UIExtensions::GetOrLoadWindow<WaitingWindow>(*ui) : nullptr;
    if (!waiting) return;
    if (shown)
        waiting->Hold(0.0F);
    else
        waiting->Release();
}

void LeaderboardsPanel::ShowPlayerProfile() {
    // Empty rows and separators carry no player data, so a tap on them ends here.
    if (!thisUserData_) return;
    const auto profiles = environment_.profiles ? environment_.profiles() : nullptr;
    // Checked before the waiting window is held, because without a request no answer would come to
    // release it.
    if (!profiles) {
        Halvoran::Log::Warning("[LeaderboardsPanel] No player profile module to ask for '" + thisUserData_->id + "'.");
        return;
    }
    SetWaiting(true);
    // The answer may come after the row is gone; the waiting window is given back either way.
    const auto ui = environment_.widgets.uiService;
    // The service getter is copied into the callback next to the token, since reading environment_
    // through this would be invalid once the row is destroyed. The token is tested before this is
    // used.
    profiles->GetPlayerProfileFullData(
        thisUserData_->id, [this, alive = lifetime_.Token(), ui](bool success, const Halvoran::GameBackend::PlayerProfileFullData* profile,
                                                  const std::string&) {
            if (alive) {
                OnProfile(success, profile);
                return;
            }
            const auto service = ui ? ui() : nullptr;
            if (const auto waiting = service ? UIExtensions::GetOrLoadWindow<WaitingWindow>(*service) : nullptr)
                waiting->Release();
        });
}

// Runs only while the row is alive. A failed request, or a success without a profile, leads to the
// message dialog; a window that cannot be found only logs.
void LeaderboardsPanel::OnProfile(bool success, const Halvoran::GameBackend::PlayerProfileFullData* profile) {
    const auto ui = Ui();
    if (success && profile) {
        // An already loaded window is preferred; loading is tried only when its template exists.
        std::shared_ptr<Halvoran::UI::IWindow> window = ui ? ui->GetWindow(PlayerProfileWindowKeys::Settings) : nullptr;
        if (!window && ui &&
            ::Engine::Resources::Exists(std::string(UIExtensions::TemplatePath) + PlayerProfileWindowKeys::Settings))
            window = UIExtensions::GetOrLoadWindow(*ui, PlayerProfileWindowKeys::Settings);
        // The cast gives null both for a missing window and for one that does not implement the
        // profile contract, so one warning covers the two cases.
        const auto profileWindow = std::dynamic_pointer_cast<IPlayerProfileWindow>(window);
        if (profileWindow) {
            // Shown again from the start; a closed window is only opened, as hiding it first
            // would leave it closed.
            if (!window->IsHidden()) window->Hide();
            window->Show();
            profileWindow->ShowProfileView(*profile, false, true, false);
        } else {
            // The row may have been given an empty entry while the request ran, hence the null
            // check on the player data.
            Halvoran::Log::Warning(std::string("[LeaderboardsPanel] No window '") + PlayerProfileWindowKeys::Settings +
                                   "' to show the profile of '" + (thisUserData_ ? thisUserData_->id : std::string()) +
                                   "'.");
        }
    } else if (const auto dialog = ui ? UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui) : nullptr) {
        dialog->Show(WarningTitleKey, RankingGoneKey, {OkKey});
    }
    // Reached on every path above, so the hold taken in ShowPlayerProfile is given back whatever
    // the outcome.
    SetWaiting(false);
}

}  // namespace Game
