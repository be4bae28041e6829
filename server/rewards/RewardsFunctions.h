#pragma once

#include "server/FunctionHost.h"

namespace Server {

// The daily calendar's and the free rewards' functions and their records in the server-state trees.
void RegisterRewardsFunctions(FunctionHost& host);

}  // namespace Server
