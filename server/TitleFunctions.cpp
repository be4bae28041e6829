#include "server/TitleFunctions.h"

#include "server/accounts/AccountMergeFunction.h"
#include "server/state/ServerStateFunctions.h"

namespace Server {

void RegisterTitleFunctions(FunctionHost& host) {
    RegisterServerStateFunctions(host);
    RegisterAccountFunctions(host);
}

}  // namespace Server
