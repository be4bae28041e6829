#pragma once

#include <memory>

namespace Halvoran::Plugins {
class IConfig;
}

namespace Game {

// Real-money reports ("inapp_purchase", "offer_interaction" and devtodev's real payment) stay
// quiet in a debug build ("DEBUG_MODE" "TRUE", default "FALSE") and while
// "EXPONEA_PAYMENT_EVENTS_ON" (default "TRUE") is not "TRUE". Read on every call, so a remote
// change acts at once; without a configuration the defaults hold.
bool PaymentEventsAllowed(const std::shared_ptr<Halvoran::Plugins::IConfig>& config);

}  // namespace Game
