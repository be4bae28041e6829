#include "app/gallery/Gallery.h"

#include <charconv>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "backend/chests/IChestsService.h"
#include "framework/Core.h"
#include "game/match/matchmaking/VersusStatsNode.h"
#include "game/match/matchmaking/VersusUserNode.h"
#include "meta/badges/ClubBadge.h"
#include "meta/widgets/chests/ChestInfo.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "meta/widgets/leagues/TierInfo.h"
#include "platform/engine/Random.h"

namespace App::Gallery {

namespace {

using Halvoran::GameBackend::LeagueTierData;

// A whole number of the argument, none for anything else.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
        for (const char* id : {"chest_common", "chest_rare", "chest_victory", "chest_support"})
            if (chests->GetChestData(id)) known.emplace_back(id);
        return Shown::Failed("unknown chest '" + chestId + "'", known);
    }
    const auto object = PlaceTemplate("UI/Chests/ChestInfo", stage);
    const auto info = object ? object->GetComponent<Game::ChestInfo>() : nullptr;
    if (!info) return Shown::Failed("the chest bubble's template did not load");
    info->showOnlyCommons = showOnlyCommons;
    info->Show(*chest, arena);
    return Shown::Of(object);
}

Shown OpenChestInfo(const std::vector<std::string>& arguments, const Stage& stage) {
    if (arguments.size() != 2) return Shown::Failed("ChestInfo takes ID:LEVEL");
    const auto level = WholeNumber(arguments[1]);
    if (!level || *level < 0) return Shown::Failed("bad level '" + arguments[1] + "'");
    return ShowChest(arguments[0], *level, false, stage);
}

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
                if (badge == "random") {
                    ::Engine::Random::InitState(54);
                    widget->SetBadge(widget->RandomBadge(54));
                } else {
                    widget->SetBadge(badge);
                }
                return Shown::Of(object);
            }};
}

LeagueTierData Tier(int id, float bonus) { return {id, "league_tier_" + std::to_string(id % 3), bonus}; }

GalleryState TierIconState(int id) {
    return {"TierIcon", "tier_" + std::to_string(id), [id](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Leagues/TierIcon", stage);
                const auto icon = object ? object->GetComponent<Game::TierIcon>() : nullptr;
                if (!icon) return Shown::Failed("the tier icon's template did not load");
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
                card->SetTierInfo(&tier, 2, playerTier, playerTier);
                return Shown::Of(object);
            }};
}

GalleryState StatsRowState(std::string state, int left, int right) {
    return {"VersusStatsNode", std::move(state), [left, right](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Versus/VersusStatsNode", stage);
                const auto row = object ? object->GetComponent<Game::VersusStatsNode>() : nullptr;
                if (!row) return Shown::Failed("the statistics row's template did not load");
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
    table.RegisterGallery("versus", {StatsRowState("equal", 30, 30), StatsRowState("right_higher", 20, 35),
                                     StatsRowState("past_the_maximum", 150, 120),
                                     PlateState("local", "Ada", false, true, false),
                                     PlateState("premium", "Ada", true, false, false),
                                     PlateState("nameless", "", false, false, false),
                                     PlateState("waiting", "", false, false, true)});
    table.RegisterGallery("leagues", {TierIconState(0), TierIconState(12), TierIconState(13),
                                      TierInfoState("bonus", 1, 0.25F, false), TierInfoState("no_bonus", 0, 0.0F, false),
                                      TierInfoState("highest", 2, 0.29F, false),
                                      TierInfoState("player_tier", 1, 0.1F, true)});
    table.RegisterGallery("chest_info", {ChestState("rare_arena_2", "chest_rare", 1), ChestState("draws", "chest_common", 0),
                                         ChestState("only_commons", "chest_rare", 0, true),
                                         ChestState("victory", "chest_victory", 0)});
    table.RegisterGallery("club_badges", {BadgeState("default", "0;1;;0"), BadgeState("text_above", "2;3;AB;1"),
                                          BadgeState("text_below", "4;5;Q;2"), BadgeState("text_only", "5;-1;AB;0"),
                                          BadgeState("no_club", ""), BadgeState("random", "random")});
}

}  // namespace App::Gallery
