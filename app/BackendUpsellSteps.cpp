/*
 * Turns the state of the upselling module into one line of text, then either explains why nothing
 * can be claimed or claims a level and reports the answer. The ladder text is built before the
 * claim, so it shows the levels as they stood beforehand. The claim's callback fills a shared text
 * and flag, which PrintAnswer waits on and prints after the ladder.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/upselling/IUpsellingService.h"
#include "base/text/Format.h"
#include "framework/Core.h"

// The upsell step: the recharge offer's ladder as the module holds it, and the claim of the next
// level when the module finds it due (the title judges the claim).

namespace App {

namespace {

using Halvoran::GameBackend::IUpsellingService;
using Halvoran::GameBackend::RewardData;
using Halvoran::Text::FormatWith;

namespace UpsellText {

std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards) parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// "level 0 (0 gems: Currency HC x100, Currency SC x2000) claimed, level 1 (500 gems: ...) 300 counted, ...".
std::string Ladder(const IUpsellingService& upselling) {
    const auto& record = upselling.UpsellingUserData();
    const auto& levels = upselling.GetAllRewards();
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i);
        // With RechargeLevel 1 and the offer active in the record, level 0 reads "claimed", level
        // 1 "current" with the gems counted, and level 2 "to come". With the record's flag off,
        // level 1 reads "to come" as well.
        const std::string state = level < record.RechargeLevel ? std::string("claimed")
                                  : level == record.RechargeLevel && record.UpsellingOfferActive
                                      ? FormatWith("current, {0} counted", record.CurrentGems)
                                      : std::string("to come");
        parts.push_back(FormatWith("level {0} ({1} gems: {2}) {3}", level, levels[i].gemsToRecharge,
                                   Rewards(levels[i].rewards), state));
    }
    const std::string ladder = parts.empty() ? std::string("no levels") : JoinNames(parts);
    return FormatWith("{0}; {1}", upselling.IsOfferActive() ? "active" : "inactive", ladder);
}

}  // namespace UpsellText

}  // namespace

bool BackendStepsRun::RunUpsellStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    const auto upselling = Core::GetService<IUpsellingService>();
    if (!upselling) return PrintMissing(index, step, "upselling", before);
    const std::string ladder = UpsellText::Ladder(*upselling);
    if (!upselling->IsRewardReady()) {
        // The order matters: the gems left are quoted only for an active offer that still has a
        // level to claim.
        const std::string why = !upselling->IsOfferActive() ? std::string("nothing to claim, the offer is not bought")
                                : upselling->AllRewardsClaimed()
                                    ? std::string("nothing to claim, every level is claimed")
                                    : FormatWith("nothing to claim, {0} gems left", upselling->GetGemsLeftToRecharge());
        PrintOutcome(index, step, FormatWith("{0}; {1}", ladder, why), before);
        return true;
    }
    // Shared with the callback, so an answer that comes after the wait has given up still writes
    // to live objects.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    // Read before the claim, so the printed level is the one asked for even if the record has
    // moved on by the time of the answer.
    const int level = upselling->UpsellingUserData().RechargeLevel;
    upselling->ClaimNextRewards([answered, text, level](bool success, const auto* response, const std::string& failure) {
        // A success without a response counts as refused too; either way the flag is set, so a
        // refusal ends the wait.
        if (!success || !response)
            *text = failure.empty() ? std::string("claim refused") : FormatWith("claim refused ({0})", failure);
        else
            *text = FormatWith("level {0} claimed: {1}", level, UpsellText::Rewards(response->Rewards));
        *answered = true;
    });
    return PrintAnswer(index, step, answered, text, before, ladder + "; ");
}

}  // namespace App
