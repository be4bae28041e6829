#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"
#include "server/title/Title.h"
#include "server/title/TitleTables.h"

namespace Server {

// PlayFab's calls that change what others see of the player: the name and the avatar, held to
// the title's rules. The stored name is what every board and profile shows.
namespace Profile {

inline constexpr std::string_view UpdateUserTitleDisplayNameCall = "UpdateUserTitleDisplayName";
inline constexpr std::string_view UpdateAvatarUrlCall = "UpdateAvatarUrl";

// Whether the title takes the text as a display name: its length in the platform's characters
// (UTF-16 units) within the table's bounds, well-formed, and no control character.
bool IsValidDisplayName(std::string_view name, const ProfileTable& table);

// Refused with InvalidParams when the name breaks the title's rules.
TitleOutcome<PlayFab::ClientModels::UpdateUserTitleDisplayNameResult> UpdateUserTitleDisplayName(
    const std::string& sessionTicket, const PlayFab::ClientModels::UpdateUserTitleDisplayNameRequest& request);
// Refused with InvalidParams unless ImageUrl is one of the title's avatar ids.
std::optional<PlayFab::PlayFabError> UpdateAvatarUrl(const std::string& sessionTicket,
                                                     const PlayFab::ClientModels::UpdateAvatarUrlRequest& request);

}  // namespace Profile

// Registers both calls on the title's host of PlayFab calls.
void RegisterProfileCalls(FunctionHost& host);

}  // namespace Server
