#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// One step of `--backend-steps`, as the command line names it: the step's name and its value
// already read (a number, a venue, an item id), so that the run never meets a value it cannot use.
struct BackendStep {
    enum class Kind {
        Show, Exchange, Upgrade, Equip, Set, Bot, Ticket, Report, Cancel, Wait,
        Road, PassClaim, BuyLevel, BuyPremium, AdTokens, League, LeagueEnd, Board, Profile, Name, Avatar,
        Wheel, ShopVideo, BuyChest, Deal, VideoDeal, RefreshDeals,
        Daily, Free, VideoChest,
        AdChest, AdChestCancel, Mystery,
        Offers, Seen, Picture,
        Skillshot,
        Upsell,
        Buy, BuyRealMoney, Crash, Recover,
    };

    Kind kind = Kind::Show;
    // The step as it was written ("exchange:5"), for the run's lines.
    std::string text;
    // The item or set id of upgrade, equip and set; the board of board ("global" or "local"); the
    // player id of profile, the name of name, the avatar id of avatar; "free" or "token" of wheel,
    // the currency of shop-video, the chest of buy-chest, the mode of skillshot, the picture of picture;
    // the catalogue item of buy, the product of buy-rm, the point of crash.
    std::string id;
    // The gems of exchange, the venue of bot and ticket, the place of report, the step of road and
    // the level of pass-claim; the slot of deal and video-deal; the free reward of free; the points of skillshot.
    std::int64_t number = 0;
    // pass-claim's premium track; skillshot's premium variant.
    bool premium = false;
    // The seconds of wait.
    double seconds = 0.0;

    bool operator==(const BackendStep&) const = default;
};

// The steps of a comma-separated list; an error text naming the first bad step instead.
struct ParsedBackendSteps {
    std::vector<BackendStep> steps;
    std::optional<std::string> error;
};

ParsedBackendSteps ParseBackendSteps(const std::string& list);

}  // namespace App
