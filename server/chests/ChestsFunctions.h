#pragma once

#include "server/FunctionHost.h"

namespace Server {

// The ad chest's and the mystery rewards' functions, and the chest record in the server-state trees.
void RegisterChestsFunctions(FunctionHost& host);

}  // namespace Server
