#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

namespace Profile {

inline constexpr std::string_view GetPlayerProfile = "GetPlayerProfile";
inline constexpr std::string_view PlayerNotFound = "Player not found";

// `PlayerProfileFullData` of any player of the title: what a profile screen shows, and nothing
// of his own data (no user data, no tokens, no identities). At most the table's calls a minute
// per caller.
FunctionResult PlayerProfile(const FunctionCall& call);

}  // namespace Profile

void RegisterProfileFunctions(FunctionHost& host);

}  // namespace Server
