/*
 * Shows chest bubbles, league rows and tiers, versus widgets and club badges, mostly as gallery
 * states. Each state function captures its inputs in a closure; when the driver runs it, the
 * closure places a template, finds the component, fills it and returns the object. Chests are the
 * exception to hand-made data: both the ChestInfo screen and its gallery states go through
 * ShowChest, which reads the configured chests from the running service. The league list is
 * assembled by hand from a scroll rect, a content object and a row template, and there the order
 * of steps matters.
 */
#include "app/gallery/Gallery.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/chests/IChestsService.h"
#include "framework/Core.h"
#include "game/match/matchmaking/VersusStatsNode.h"
#include "game/match/matchmaking/VersusUserNode.h"
#include "meta/badges/ClubBadge.h"
#include "meta/widgets/chests/ChestInfo.h"
#include "meta/widgets/leagues/LeaderboardsPanel.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "meta/widgets/leagues/TierInfo.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/lists/ScrollableList.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace App::Gallery {

namespace {

using Halvoran::GameBackend::LeagueTierData;

// A whole number of the argument, none for anything else.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" passes, "12x" stops at the x, "+3" and " 3" do not
    // parse, and a number too large for int reports an error. "-3" passes, so the caller checks
    // the sign.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The bubble of a configured chest at an arena (0 for the first), opened as a tap opens it.
Shown ShowChest(const std::string& chestId, int arena, bool showOnlyCommons, const Stage& stage) {
    const auto chests = Core::GetService<Halvoran::GameBackend::IChestsService>();
    if (!chests) return Shown::Failed("the chests module is not running");
    const auto chest = chests->GetChestData(chestId);
    if (!chest) {
        std::vector<std::string> known;
        // Just the candidates that are really configured are offered, so each suggested id would
        // open.
        for (const char* id : {"chest_common", "chest_rare", "chest_victory", "chest_support"})
            if (chests->GetChestData(id)) known.emplace_back(id);
        return Shown::Failed("unknown chest '" + chestId + "'", known);
    }
    // Placed after the chest has been found, so an unknown id leaves nothing on the canvas.
    const auto object = PlaceTemplate("UI/Chests/ChestInfo", stage);
    const auto info = object ? object->GetComponent<Game::ChestInfo>() : nullptr;
    if (!info) return Shown::Failed("the chest bubble's template did not load");
    // Set before Show, so the choice is in place when the bubble is opened.
    info->showOnlyCommons = showOnlyCommons;
    info->Show(*chest, arena);
    return Shown::Of(object);
}

Shown OpenChestInfo(const std::vector<std::string>& arguments, const Stage& stage) {
    // "ChestInfo:chest_rare:1" arrives as {"chest_rare", "1"} and opens the chest at the second
    // arena. The size test also guards the two index accesses below.
    if (arguments.size() != 2) return Shown::Failed("ChestInfo takes ID:LEVEL");
    const auto level = WholeNumber(arguments[1]);
    if (!level || *level < 0) return Shown::Failed("bad level '" + arguments[1] + "'");
    return ShowChest(arguments[0], *level, false, stage);
}

// The arena counts from 0, so the state named "rare_arena_2" passes 1. An unconfigured chest fails
// the state in the same way as it fails the screen.
GalleryState ChestState(std::string state, std::string chestId, int arena, bool onlyCommons = false) {
    return {"ChestInfo", std::move(state), [chestId = std::move(chestId), arena, onlyCommons](const Stage& stage) {
                return ShowChest(chestId, arena, onlyCommons, stage);
            }};
}

GalleryState BadgeState(std::string state, std::string badge) {
    return {"ClubBadge", std::move(state), [badge = std::move(badge)](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Badges/ClubBadge", stage);
                const auto widget = object ? object->GetComponent<Game::ClubBadge>() : nullptr;
                if (!widget) return Shown::Failed("the club badge's template did not load");
                // "random" is a marker and never reaches SetBadge. Seeding the engine's generator
                // first makes its draws start from the same point whatever other states drew
                // before, so the picture can be compared between runs.
                if (badge == "random") {
                    ::Engine::Random::InitState(54);
                    widget->SetBadge(widget->RandomBadge(54));
                } else {
                    widget->SetBadge(badge);
                }
                return Shown::Of(object);
            }};
}

// The names repeat every three ids: 0 and 12 both give "league_tier_0", 1 and 13 both give
// "league_tier_1". States with such ids therefore differ by the id alone.
LeagueTierData Tier(int id, float bonus) { return {id, "league_tier_" + std::to_string(id % 3), bonus}; }

GalleryState TierIconState(int id) {
    return {"TierIcon", "tier_" + std::to_string(id), [id](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Leagues/TierIcon", stage);
                const auto icon = object ? object->GetComponent<Game::TierIcon>() : nullptr;
                if (!icon) return Shown::Failed("the tier icon's template did not load");
                // The tier lives until this closure ends, and the icon is handed its address, so
                // it must take what it needs during the call. TierInfoState works the same way.
                const auto tier = Tier(id, 0.0F);
                icon->SetTier(&tier);
                return Shown::Of(object);
            }};
}

GalleryState TierInfoState(std::string state, int id, float bonus, bool playerTier) {
    return {"TierInfo", std::move(state), [id, bonus, playerTier](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Leagues/TierInfo", stage);
                const auto card = object ? object->GetComponent<Game::TierInfo>() : nullptr;
                if (!card) return Shown::Failed("the tier card's template did not load");
                const auto tier = Tier(id, bonus);
                // One flag feeds both last parameters, so no gallery state shows them set
                // differently.
                card->SetTierInfo(&tier, 2, playerTier, playerTier);
                return Shown::Of(object);
            }};
}

using Halvoran::GameBackend::RankingUserData;
using Halvoran::UI::Lists::ListEntry;

RankingUserData Ranked(std::string id, std::string name, std::int64_t score, int position, std::string rankingType) {
    RankingUserData entry;
    entry.id = std::move(id);
    entry.name = std::move(name);
    entry.statValue = score;
    entry.position = position;
    // Spreads a few avatars over the rows: positions 0 to 3 give "0" to "3", and position 4 starts
    // again at "0". Positions count from 0, so the state named "third" passes 2.
    entry.avatarId = std::to_string(position % 4);
    entry.cachedRankingType = std::move(rankingType);
    return entry;
}

ListEntry PlayerEntry(std::string id, std::string name, std::int64_t score, int position, std::string rankingType) {
    // A list entry can hold different types: player rows carry RankingUserData, while the zone
    // separators carry a plain int.
    return ListEntry::Make<RankingUserData>(Ranked(std::move(id), std::move(name), score, position, std::move(rankingType)));
}

std::string OwnPlayerId() {
    const auto backend = Core::GetService<Halvoran::GameBackend::IBackendService>();
    const std::string id = backend ? backend->PlayerId() : std::string();
    // The fallback keeps the id from being empty when the backend is not running or has no player
    // id yet.
    return id.empty() ? std::string("own") : id;
}

// One ranking row showing the entry; an own-entry row shows the player's own entry and is asked
// to stay empty for it.
GalleryState RankingRowState(std::string state, ListEntry entry, bool ownEntry = false) {
    return {"LeaderboardsPanel", std::move(state), [entry = std::move(entry), ownEntry](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Leagues/LeaderboardsPanel", stage);
                const auto row = object ? object->GetComponent<Game::LeaderboardsPanel>() : nullptr;
                if (!row) return Shown::Failed("the ranking row's template did not load");
                // The own entry is made here and not at registration, so the player id is asked
                // for when the state is built. The captured entry is then unused, which is why
                // that state can pass nullptr. Position 5 gives avatar "1".
                row->DisplayValue(ownEntry ? PlayerEntry(OwnPlayerId(), "Me", 9, 5, "League") : entry);
                if (ownEntry) row->SetDisableWhenUser();
                return Shown::Of(object);
            }};
}

// A league group as its screen lists it: the promotion places, a separator, the middle, a
// separator and the demotion places, in a scroll list of recycled rows.
GalleryState RankingListState() {
    return {"LeaderboardsPanel", "league_list", [](const Stage& stage) {
                const auto rowTemplate = PlaceTemplate("UI/Leagues/LeaderboardsPanel", stage);
                if (!rowTemplate) return Shown::Failed("the ranking row's template did not load");
                // The template is a real object on the stage; left active, it would be drawn as an
                // extra row.
                rowTemplate->SetActive(false);
                auto list = Engine::GameObject::Create("LeagueRanking");
                auto listRect = list->AddComponent<Engine::UI::RectTransform>();
                listRect->SetParent(stage.canvas, false);
                listRect->SetSizeDelta({900.0F, 760.0F});
                // The list stays inactive while its scroll and list components are added and given
                // their references, and is switched on when they are complete.
                list->SetActive(false);
                // Moving the template under the list puts it in the returned tree, so destroying
                // the root removes it as well.
                rowTemplate->GetTransform().SetParent(&list->GetTransform(), false);
                auto content = Engine::GameObject::Create("Content");
                auto contentRect = content->AddComponent<Engine::UI::RectTransform>();
                contentRect->SetParent(listRect.Get(), false);
                // Both anchors sit on the parent's top edge, from left to right, and the pivot is
                // at the top, so the content hangs from the top and grows downwards.
                contentRect->SetAnchorMin({0.0F, 1.0F});
                contentRect->SetAnchorMax({1.0F, 1.0F});
                contentRect->SetPivot({0.5F, 1.0F});
                // With stretched anchors a width delta of 0 means the parent's full width, 900
                // here. The height starts at 0, before there are rows.
                contentRect->SetSizeDelta({0.0F, 0.0F});
                const auto scroll = list->AddComponent<Halvoran::UI::Scroll::ScrollRectWithThreshold>();
                scroll->SetContent(contentRect);
                const auto rows = list->AddComponent<Halvoran::UI::Lists::ScrollableList>();
                // Template and gap are set before the list is activated and given its entries, as
                // the rows are made from them.
                rows->elementTemplate = rowTemplate;
                rows->gap = 6.0F;
                list->SetActive(true);
                auto entries = std::make_shared<Halvoran::UI::Lists::EntryList>();
                entries->push_back(PlayerEntry("p0", "Ada", 48, 0, "League"));
                entries->push_back(PlayerEntry("p1", "Bo", 31, 1, "League"));
                // The player's own row sits among the promotion places with an empty name, so the
                // list also covers a nameless own entry.
                entries->push_back(PlayerEntry(OwnPlayerId(), "", 22, 2, "League"));
                // The separators split the five players 3, 1, 1: the value 1 closes the promotion
                // places and -1 opens the demotion places, the same values the two zone states use
                // on a single row.
                entries->push_back(ListEntry::Make<int>(1));
                entries->push_back(PlayerEntry("p3", "Cy", 9, 3, "League"));
                entries->push_back(ListEntry::Make<int>(-1));
                entries->push_back(PlayerEntry("p4", "Di", 0, 4, "League"));
                rows->SetValue(entries);
                // The root is the list, not the row template placed first.
                return Shown::Of(list);
            }};
}

GalleryState StatsRowState(std::string state, int left, int right) {
    return {"VersusStatsNode", std::move(state), [left, right](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Versus/VersusStatsNode", stage);
                const auto row = object ? object->GetComponent<Game::VersusStatsNode>() : nullptr;
                if (!row) return Shown::Failed("the statistics row's template did not load");
                // The values go in as given, with no limit applied here, so "past_the_maximum"
                // hands 150 and 120 straight to the row.
                row->SetupValues(left, right);
                return Shown::Of(object);
            }};
}

GalleryState PlateState(std::string state, std::string name, bool premium, bool local, bool hidden) {
    return {"VersusUserNode", std::move(state), [name = std::move(name), premium, local, hidden](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Versus/VersusUserNode", stage);
                const auto plate = object ? object->GetComponent<Game::VersusUserNode>() : nullptr;
                if (!plate) return Shown::Failed("the player plate's template did not load");
                if (hidden) {
                    // A hidden plate is reset and gets no user data, so name and premium have no
                    // effect in the "waiting" state.
                    plate->Reset(local);
                } else {
                    plate->SetupUserData(name, premium, 15000, false, local);
                }
                return Shown::Of(object);
            }};
}

}  // namespace

void RegisterVersusScreens(ScreenTable& table) {
    table.RegisterScreen({"ChestInfo", "ID:LEVEL", "the chest bubble of a configured chest at an arena (0 the first)",
                          OpenChestInfo});
    // Picture files are named by widget and state, so two states of one widget need different
    // names within a gallery; RegisterGallery checks the gallery's name alone.
    table.RegisterGallery("versus", {StatsRowState("equal", 30, 30), StatsRowState("right_higher", 20, 35),
                                     StatsRowState("past_the_maximum", 150, 120),
                                     PlateState("local", "Ada", false, true, false),
                                     PlateState("premium", "Ada", true, false, false),
                                     PlateState("nameless", "", false, false, false),
                                     PlateState("waiting", "", false, false, true)});
    // The row entries are built during registration from fixed values and need no service. The
    // same score field appears under "Global", "Local" and "League", so the states compare how the
    // row treats each ranking type.
    table.RegisterGallery("leagues", {TierIconState(0), TierIconState(12), TierIconState(13),
                                      TierInfoState("bonus", 1, 0.25F, false), TierInfoState("no_bonus", 0, 0.0F, false),
                                      TierInfoState("highest", 2, 0.29F, false),
                                      TierInfoState("player_tier", 1, 0.1F, true),
                                      RankingRowState("first", PlayerEntry("p0", "Ada", 1500, 0, "Global")),
                                      RankingRowState("third", PlayerEntry("p2", "Bo", 1200, 2, "Local")),
                                      RankingRowState("fourth_guest", PlayerEntry("p3", "", 25000, 3, "Global")),
                                      RankingRowState("league_points", PlayerEntry("p0", "Ada", 40, 0, "League")),
                                      RankingRowState("league_score_0", PlayerEntry("p1", "Bo", 0, 1, "League")),
                                      RankingRowState("promotion_zone", ListEntry::Make<int>(1)),
                                      RankingRowState("demotion_zone", ListEntry::Make<int>(-1)),
                                      RankingRowState("empty", nullptr),
                                      RankingRowState("own_entry_hidden", nullptr, true),
                                      RankingListState()});
    // These states depend on the chest configuration of the running game, unlike the other
    // galleries registered here, so a changed configuration can change their pictures.
    table.RegisterGallery("chest_info", {ChestState("rare_arena_2", "chest_rare", 1), ChestState("draws", "chest_common", 0),
                                         ChestState("only_commons", "chest_rare", 0, true),
                                         ChestState("victory", "chest_victory", 0)});
    table.RegisterGallery("club_badges", {BadgeState("default", "0;1;;0"), BadgeState("text_above", "2;3;AB;1"),
                                          BadgeState("text_below", "4;5;Q;2"), BadgeState("text_only", "5;-1;AB;0"),
                                          BadgeState("no_club", ""), BadgeState("random", "random")});
}

}  // namespace App::Gallery
