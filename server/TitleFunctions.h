#pragma once

#include "server/FunctionHost.h"

namespace Server {

// Registers every cloud function of the title, area by area; the title calls it once when it
// builds its host.
void RegisterTitleFunctions(FunctionHost& host);
// Registers the title's PlayFab calls that are no cloud function, on a host of their own.
void RegisterTitleCalls(FunctionHost& host);

}  // namespace Server
