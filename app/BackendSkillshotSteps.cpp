/*
 * RunSkillshotStep chains three requests, start, report and claim, and sends the next only once
 * the previous one has succeeded. One shared flag signals all three answers and is lowered before
 * each new request. A refusal, or a report that brings no reward, ends the chain early with a
 * printed outcome and lets the run continue, while a missing answer returns false and stops it.
 * The charges are printed as they stood before the start and, once the report has succeeded, again
 * at the end.
 */
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/skillshot/ISkillshotService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/Debug.h"

// The skillshot step: a run started, its points reported and a reward it reached claimed, each
// call sent whatever the local copy says (the title judges) and awaited before the next.

namespace App {

namespace {

using Engine::Console;
using Halvoran::GameBackend::ISkillshotService;
using Halvoran::GameBackend::RewardData;
using Halvoran::Text::FormatWith;

namespace SkillshotText {

std::string Refused(const std::string& failureText) {
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards)
        parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// Formats the state as it is at the moment of the call, so a second call after the requests shows
// what they changed.
std::string Charges(const ISkillshotService& skillshot) {
    const auto& state = skillshot.SkillshotUserData();
    return FormatWith("ad charges {0}, premium charges {1}, ads left {2}", state.adChargesLeft,
                      state.premiumChargesLeft, state.adsLeftToWatch);
}

}  // namespace SkillshotText

}  // namespace

bool BackendStepsRun::RunSkillshotStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    const auto skillshot = Core::GetService<ISkillshotService>();
    if (!skillshot) return PrintMissing(index, step, "skillshot", before);
    const std::string local = SkillshotText::Charges(*skillshot) + "; ";
    // Names the call that stayed unanswered, which the common line of PrintAnswer could not; false
    // makes Run stop before the following steps.
    const auto noAnswer = [&](const char* call) {
        Console::WriteLine(FormatWith("Step {0} {1}: no answer to the {2} within {3} frames", index, step.text, call,
                                      MaxAnswerFrames));
        return false;
    };

    auto answered = std::make_shared<bool>(false);
    // An optional, because a refusal may come with an empty text: a set but empty value is still a
    // failure, an unset one is none. Report reuses it, as a failed start has already returned.
    auto failure = std::make_shared<std::optional<std::string>>();
    skillshot->SkillshotTryStart(step.id, step.premium, [answered, failure](bool success, const auto*, const std::string& text) {
        if (!success) *failure = text;
        *answered = true;
    });
    if (!AwaitAnswer(answered)) return noAnswer("start");
    if (*failure) {
        PrintOutcome(index, step, local + "start " + SkillshotText::Refused(**failure), before);
        return true;
    }

    *answered = false;
    // Remains unset unless the report's answer carries a reward, and that decides whether there is
    // anything to claim. The flag was lowered just before: left raised, it would end the wait for
    // the report at once.
    auto reward = std::make_shared<std::optional<std::string>>();
    skillshot->SkillshotReportResult(
        static_cast<int>(step.number), step.id, step.premium,
        [answered, failure, reward](bool success, const auto* answer, const std::string& text) {
            if (!success) *failure = text;
            else if (answer && answer->reward)
                *reward = FormatWith("threshold {0} reached", answer->rewardIndex);
            *answered = true;
        });
    if (!AwaitAnswer(answered)) return noAnswer("report");
    if (*failure) {
        PrintOutcome(index, step, local + "started, report " + SkillshotText::Refused(**failure), before);
        return true;
    }
    // No claim is sent here. The step still counts as done, since points below the next threshold
    // are a valid result.
    if (!*reward) {
        PrintOutcome(index, step, local + "started, reported, no new reward; " + SkillshotText::Charges(*skillshot),
                     before);
        return true;
    }

    *answered = false;
    auto paid = std::make_shared<std::string>();
    // A refused claim does not end the step differently: it is put into the same closing line,
    // after the reward that was reached.
    skillshot->SkillshotClaimPendingReward([answered, paid](bool success, const auto* answer, const std::string& text) {
        *paid = success && answer ? "paid " + SkillshotText::Rewards(answer->rewards) : "claim " + SkillshotText::Refused(text);
        *answered = true;
    });
    if (!AwaitAnswer(answered)) return noAnswer("claim");
    PrintOutcome(index, step,
                 local + "started, reported, " + **reward + ", " + *paid + "; " + SkillshotText::Charges(*skillshot),
                 before);
    return true;
}

}  // namespace App
