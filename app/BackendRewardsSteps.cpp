/*
 * RunRewardsStep formats the module's local state into a prefix, sends one request and hands over
 * to PrintAnswer, which runs frames until the callback has filled the shared text and raised the
 * shared flag. The prefix has to be built before the request, because the answer may change the
 * state it describes. The text helpers turn reward lists and failure texts into the words of the
 * printed line. A refusal is a printed result and lets the run go on; a missing answer makes the
 * step return false.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/dailyrewards/IDailyRewardsService.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "base/text/Format.h"
#include "framework/Core.h"

// The backend steps of the daily calendar, the free rewards and the video chest: each sends its
// request whatever the local copy says (the title judges), except where the module itself refuses
// before sending, and prints the answer after what the local copy said beforehand.

namespace App {

namespace RewardsSteps {

using Halvoran::GameBackend::IDailyRewardsService;
using Halvoran::GameBackend::IFreeRewardsService;
using Halvoran::GameBackend::RewardData;
using Halvoran::Text::FormatWith;

// An empty failure text gives the bare word, so that no line ends in empty brackets; the text
// "limit" gives "refused (limit)".
std::string RefusedText(const std::string& failureText) {
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

std::string RewardsText(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards)
        parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    // The empty list gets words of its own, which keeps "paid no rewards" (a response with an
    // empty list) apart from "paid nothing" (a success without a response).
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// "day 3 of the cycle, ready to claim: Currency SC x250; "
std::string DailyBefore(const IDailyRewardsService& daily) {
    if (!daily.GetCurrentDailyRewardsDays()) return "no calendar yet; ";
    return FormatWith("day {0} of the cycle, {1}: {2}; ", daily.GetCurrentWeeklyDayIndex(),
                      daily.IsDailyRewardReadyToClaim() ? std::string("ready to claim") : std::string("claimed already"),
                      RewardsText(daily.GetCurrentDailyRewards()));
}

}  // namespace RewardsSteps

bool BackendStepsRun::RunRewardsStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    using namespace RewardsSteps;
    using Kind = BackendStep::Kind;
    // The callback shares ownership of flag and text: PrintAnswer can give up and this function
    // return while the request is still out, and a late answer must then still write into live
    // memory.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    const auto missing = [&](const char* module) { return PrintMissing(index, step, module, before); };
    const auto answer = [&](const std::string& prefix = {}) {
        return PrintAnswer(index, step, answered, text, before, prefix);
    };
    // One generic callback serves the free reward and the video chest, since both responses call
    // their list `rewards`; the daily response spells it `Rewards` and so needs its own.
    const auto onFree = [answered, text](bool success, const auto* response, const std::string& failure) {
        *text = success ? "paid " + (response ? RewardsText(response->rewards) : std::string("nothing"))
                        : RefusedText(failure);
        *answered = true;
    };

    switch (step.kind) {
        case Kind::Daily: {
            const auto daily = Core::GetService<IDailyRewardsService>();
            if (!daily) return missing("daily rewards");
            const std::string prefix = DailyBefore(*daily);
            daily->CollectReward([answered, text](bool success, const auto* response, const std::string& failure) {
                *text = success ? "paid " + (response ? RewardsText(response->Rewards) : std::string("nothing"))
                                : RefusedText(failure);
                *answered = true;
            });
            return answer(prefix);
        }
        case Kind::Free: {
            const auto freeRewards = Core::GetService<IFreeRewardsService>();
            if (!freeRewards) return missing("free rewards");
            const auto& record = freeRewards->FreeRewardsUserData();
            const std::string prefix =
                FormatWith("cycle {0}, next reward {1} of {2}; ", record.currentFreeRewardsCycle, record.claimedRewards,
                           record.freeRewards.size());
            // The cast loses nothing for a parsed step: ReadValue reads the value of free as a
            // 32-bit number of 0 or more.
            freeRewards->VideoWatchedForFreeReward(static_cast<int>(step.number), onFree);
            return answer(prefix);
        }
        case Kind::VideoChest: {
            const auto freeRewards = Core::GetService<IFreeRewardsService>();
            if (!freeRewards) return missing("free rewards");
            // Without a config the target prints as 0, and the request is sent all the same.
            const auto* config = freeRewards->FreeRewardsConfig();
            const std::string prefix = FormatWith("videos {0} of {1}; ", freeRewards->FreeRewardsUserData().videosWatched,
                                                  config ? config->videosForVideoChest : 0);
            freeRewards->CollectVideoChest(onFree);
            return answer(prefix);
        }
        default:
            return true;
    }
}

}  // namespace App
