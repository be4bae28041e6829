/*
 * Checks an address with WebAddress::IsOpenable and passes it to the engine; true means only that
 * it was handed over, since no outcome of OpenURL is read here.
 */
#include "ads/crosspromo/targets/OpenAddress.h"

#include "ads/crosspromo/http/WebAddress.h"
#include "framework/logging/Log.h"
#include "platform/engine/Runtime.h"

namespace Halvoran::CrossPromo {

bool TryOpenAddress(const std::string& address) {
    if (!WebAddress::IsOpenable(address)) {
        Log::WarningFormat("[cp] Refused to open the address `{0}`: only http, https and market addresses are opened.",
                           address);
        return false;
    }
    ::Engine::Runtime::OpenURL(address);
    return true;
}

}  // namespace Halvoran::CrossPromo
