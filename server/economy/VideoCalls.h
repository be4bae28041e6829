#pragma once

#include <string>

#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

// Counts a call that a watched video pays for (an ad chest, a free reward, a pass token refresh):
// false, counting nothing, once the player had the title day's share (UTC days). The count is a
// title-only record, kept or dropped with the call.
bool CountVideoCall(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

}  // namespace Server::Economy
