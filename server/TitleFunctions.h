#pragma once

#include "server/FunctionHost.h"

namespace Server {

// Registers every cloud function of the title, area by area; the title calls it once when it
// builds its host.
void RegisterTitleFunctions(FunctionHost& host);

}  // namespace Server
