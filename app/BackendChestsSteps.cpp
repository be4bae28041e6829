/*
 * Runs the chest and mystery-reward steps of a backend run and turns their answers into printed
 * text. RunChestsStep picks the service by the step's kind, sends the request with a shared reward
 * callback and leaves the waiting and printing to PrintAnswer. Declining a chest has no callback,
 * so that path runs a fixed number of frames and prints its own outcome.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/chests/IChestsService.h"
#include "backend/mysteryrewards/IMysteryRewardsService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/PlayerLoop.h"

// The backend steps of the ad chest and the mystery rewards: each sends its request whatever the
// local copy says (the title judges), and prints the answer after what the local copy said.

namespace App {

namespace ChestsSteps {

using Halvoran::GameBackend::IChestsService;
using Halvoran::GameBackend::IMysteryRewardsService;
using Halvoran::GameBackend::RewardData;
using Halvoran::Text::FormatWith;

// Nobody reads the answer of a declined chest: these frames let the title take it.
constexpr int DeclineFrames = 5;

// An empty failure text gives plain "refused"; a text such as "limit" gives "refused (limit)".
std::string RefusedText(const std::string& failureText) {
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

// Each reward reads as type, name, count and source, for example "coin gold x50 (ad)"; an empty
// list gives "no rewards".
std::string RewardsText(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards)
        parts.push_back(FormatWith("{0} {1} x{2} ({3})", reward.rewardType, reward.name, reward.count, reward.source));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// The text ends with a separator because the outcome is appended directly to it.
std::string Offered(const IChestsService& chests) {
    const auto& offered = chests.ChestsUserData().currentAdChest;
    return offered ? FormatWith("the local copy offers {0}; ", *offered) : std::string("the local copy offers none; ");
}

}  // namespace ChestsSteps

bool BackendStepsRun::RunChestsStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    using namespace ChestsSteps;
    using Kind = BackendStep::Kind;
    // Both values are shared with the callback, so an answer that comes after this function has
    // returned still writes to live memory.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    // This helper captures by reference and is therefore only called inside this function, unlike
    // the callback below, which copies its pointers.
    const auto answer = [&](const std::string& prefix = {}) {
        return PrintAnswer(index, step, answered, text, before, prefix);
    };
    // The text is written before the flag, so whoever sees the flag set finds the text complete. A
    // success with a null list reads "paid nothing", one with an empty list "paid no rewards".
    const auto onRewards = [answered, text](bool success, const std::vector<RewardData>* rewards,
                                            const std::string& failure) {
        *text = success ? "paid " + (rewards ? RewardsText(*rewards) : std::string("nothing")) : RefusedText(failure);
        *answered = true;
    };

    switch (step.kind) {
        case Kind::AdChest:
        case Kind::AdChestCancel: {
            const auto chests = Core::GetService<IChestsService>();
            if (!chests) return PrintMissing(index, step, "chests", before);
            // Read before the request goes out, since the line should show what the local copy
            // said beforehand.
            const std::string prefix = Offered(*chests);
            if (step.kind == Kind::AdChest) {
                chests->CollectAdChest(onRewards);
                return answer(prefix);
            }
            chests->CancelAdChest();
            // The frames run here, before the outcome is printed, so the line appears only after
            // all five have passed.
            for (int frame = 0; frame < DeclineFrames; ++frame) Engine::PlayerLoop::RunFrame();
            PrintOutcome(index, step, prefix + FormatWith("declined, {0} frames for the title to take it", DeclineFrames),
                         before);
            return true;
        }
        case Kind::Mystery: {
            const auto mystery = Core::GetService<IMysteryRewardsService>();
            if (!mystery) return PrintMissing(index, step, "mystery rewards", before);
            mystery->MysteryRewardsGetReward(onRewards);
            return answer();
        }
        // Other kinds send nothing, print nothing and return true.
        default:
            return true;
    }
}

}  // namespace App
