/*
 * Combines two configuration switches, looked up by text key, into one yes or no.
 */
#include "services/analytics/PaymentGate.h"

#include <string>

#include "framework/plugins/IConfig.h"

namespace Game {

bool PaymentEventsAllowed(const std::shared_ptr<Halvoran::Plugins::IConfig>& config) {
    const auto parameter = [&config](const std::string& key, const std::string& defaultValue) {
        return config ? config->GetParameter(key, defaultValue) : defaultValue;
    };
    if (parameter("DEBUG_MODE", "FALSE") == "TRUE") return false;
    // The comparison is exact, so "true" in small letters keeps payments quiet too.
    return parameter("EXPONEA_PAYMENT_EVENTS_ON", "TRUE") == "TRUE";
}

}  // namespace Game
