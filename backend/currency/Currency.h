#pragma once

#include <cstdint>
#include <string>

#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One entry of the player's wallet, as the login brought it. The recharge fields are what the
// server last said; the client never advances them.
struct Currency {
    // "SC", "HC", ...
    std::string name;
    std::int64_t amount = 0;
    bool isRechargeable = false;
    std::int64_t maxRechargeAmount = 0;
    DateTime nextRechargeTime;

    HALVORAN_FIELDS(Currency) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(amount);
        HALVORAN_FIELD(isRechargeable);
        HALVORAN_FIELD(maxRechargeAmount);
        HALVORAN_FIELD(nextRechargeTime);
    }
};

// Application-data record "currencyConfig".
struct CurrencyConfig {
    static constexpr const char* ApplicationDataKey = "currencyConfig";

    // Coins per gem in the exchange.
    std::int32_t hardCurrencyToSoftExchangeRatio = 0;

    HALVORAN_FIELDS(CurrencyConfig) { HALVORAN_FIELD(hardCurrencyToSoftExchangeRatio); }
};

// A wallet change the server has already applied; the client applies the same to its copy.
struct ModifyCurrencyResponse {
    std::string currency;
    // Signed.
    std::int32_t amount = 0;

    HALVORAN_FIELDS(ModifyCurrencyResponse) {
        HALVORAN_FIELD(currency);
        HALVORAN_FIELD(amount);
    }
};

}  // namespace Halvoran::GameBackend
