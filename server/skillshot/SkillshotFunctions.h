#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

// The title's skillshot event: a run costs a charge of its kind, its points are reported once and
// pay the lowest threshold of the mode reached and not claimed this period, and the reward is
// granted when claimed. Advertisements give ad charges up to the period's limit; they cannot be
// proven, so each counts toward the title day's video cap too.
namespace Skillshot {

inline constexpr std::string_view SkillshotTryStart = "SkillshotTryStart";
inline constexpr std::string_view SkillshotReportResult = "SkillshotReportResult";
inline constexpr std::string_view SkillshotClaimPendingReward = "SkillshotClaimPendingReward";
inline constexpr std::string_view SkillshotOnAdWatched = "SkillshotOnAdWatched";
inline constexpr std::string_view SkillshotRefresh = "SkillshotRefresh";
inline constexpr std::string_view DebugSkillshotReset = "DebugSkillshotReset";

inline constexpr std::string_view RewardSource = "skillshot";
// Mode names are short.
inline constexpr std::size_t MaxModeNameLength = 64;

// "mode" in the "premium" variant, the event running, a charge of that kind left: it is taken and
// the run recorded (a run started before and never reported is given up).
FunctionResult TryStart(const FunctionCall& call);
// The recorded run's mode and variant, 0 <= "points" <= the mode's maximum: the run ends; a reward
// reached is marked claimed and kept as pending.
FunctionResult ReportResult(const FunctionCall& call);
// A pending reward: every pending one is granted, once.
FunctionResult ClaimPendingReward(const FunctionCall& call);
// An advertisement left to watch this period: one ad charge more.
FunctionResult OnAdWatched(const FunctionCall& call);
// The state, rolled.
FunctionResult Refresh(const FunctionCall& call);
// Developer option: the player's event as a new player's, in the running period.
FunctionResult DebugReset(const FunctionCall& call);

}  // namespace Skillshot

void RegisterSkillshotFunctions(FunctionHost& host);

}  // namespace Server
