#pragma once

#include <sqlite3.h>

#include <string>

#include "server/api/ClientModels.h"

// What a login returns besides its session: the combined information it asked for and the
// player's treatment assignment. Read inside the login's transaction; nothing outside server/
// includes this.
namespace Server::TitleCombinedInfo {

// False when the storage failed.
bool Read(sqlite3* db, const std::string& playFabId, const PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams& request,
          PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload& payload);

// The variant of the title's experiment the player is in: chosen from the player's id, so it is
// the same on every login and every device. No variant without any configured.
bool ReadTreatment(sqlite3* db, const std::string& playFabId, PlayFab::ClientModels::TreatmentAssignment& treatment);

}  // namespace Server::TitleCombinedInfo
