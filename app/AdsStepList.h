#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/mediation/IronSource.h"

namespace App {

// One step of `--ads-steps`, as the command line names it.
struct AdsStep {
    enum class Kind {
        Start,
        Consent,
        Wait,
        ProviderVideo,
        Rewarded,
        Interstitial,
        Banner,
        Impression,
        FacebookLike,
        FacebookLogin,
        TesterUnlock,
        Show
    };

    Kind kind = Kind::Show;
    // The step as it was written ("provider-video:free_gems:close-early"), for the run's lines.
    std::string text;
    // consent: the consent screen's answer ("grant-all", "required-only", "deny-all", "silent",
    // "throw").
    std::string consentAnswer;
    // wait: seconds of the game's real-time clock.
    double seconds = 0;
    // provider-video, rewarded, interstitial: the placement; provider-video: how the video goes.
    std::string placement;
    Mediation::RewardedShow show;
    // rewarded, interstitial: what the player does with the ad, whichever source serves it
    // ("finish", "close-early", "click", "fail", "double-hidden", "throw"; interstitial: "finish"
    // or "hold").
    std::string outcome = "finish";
    // impression: what it earned, in dollars.
    double revenue = 0;

    bool operator==(const AdsStep& other) const {
        return kind == other.kind && text == other.text && consentAnswer == other.consentAnswer &&
               seconds == other.seconds && placement == other.placement && show.kind == other.show.kind &&
               show.rewardDelay == other.show.rewardDelay && outcome == other.outcome && revenue == other.revenue;
    }
};

// The steps of a comma-separated list; an error text naming the first bad step instead.
struct ParsedAdsSteps {
    std::vector<AdsStep> steps;
    std::optional<std::string> error;
};

ParsedAdsSteps ParseAdsSteps(const std::string& list);

}  // namespace App
