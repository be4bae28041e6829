#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

// "MasterAccountsMergeTitle": the caller moves his game into the account that holds an identity
// he proved and could not link. Answers {"success": bool, "tkErrorCode": text}, no envelope.
namespace AccountMerge {

inline constexpr std::string_view FunctionName = "MasterAccountsMergeTitle";

// How long a recorded link conflict allows the merge: the client merges right after it met one.
inline constexpr Ticks ConflictValidity = 15 * TicksPerMinute;

// The stable "tkErrorCode" texts of a refused merge.
namespace Refusals {
inline constexpr std::string_view InvalidParameters = "InvalidParameters";
inline constexpr std::string_view AccountFromIsNotCaller = "AccountFromIsNotCaller";
inline constexpr std::string_view WrongTitle = "WrongTitle";
inline constexpr std::string_view SameAccount = "SameAccount";
inline constexpr std::string_view AccountToNotFound = "AccountToNotFound";
inline constexpr std::string_view NoLinkConflict = "NoLinkConflict";
inline constexpr std::string_view AccountToHoldsPlayerData = "AccountToHoldsPlayerData";
}  // namespace Refusals

FunctionResult Run(const FunctionCall& call);

}  // namespace AccountMerge

void RegisterAccountFunctions(FunctionHost& host);

}  // namespace Server
