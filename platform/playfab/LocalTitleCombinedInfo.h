#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/playfab/ClientModels.h"

// What a login returns besides its session: the combined information it asked for and the
// player's treatment assignment. Read inside the login's transaction; nothing outside
// platform/playfab includes this.
namespace PlayFab::LocalTitleCombinedInfo {

// False when the storage failed.
bool Read(sqlite3* db, const std::string& playFabId, const ClientModels::GetPlayerCombinedInfoRequestParams& request,
          ClientModels::GetPlayerCombinedInfoResultPayload& payload);

// The variant of the title's experiment the player is in: chosen from the player's id, so it is
// the same on every login and every device. No variant without any configured.
bool ReadTreatment(sqlite3* db, const std::string& playFabId, ClientModels::TreatmentAssignment& treatment);

}  // namespace PlayFab::LocalTitleCombinedInfo
