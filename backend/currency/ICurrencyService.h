#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/cloud/FailCallback.h"
#include "backend/currency/Currency.h"
#include "backend/records/RewardData.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The currency module: the player's wallet as the login brought it, kept in step with what the
// server grants and charges. Reached with Core::GetService<ICurrencyService>(). Main thread only;
// both change events follow every change, after the balance was updated.
class ICurrencyService : public virtual ICoreService {
public:
    using Wallet = std::map<std::string, Currency>;

    ~ICurrencyService() override = default;

    // None until the application data brought "currencyConfig".
    virtual const std::optional<::Halvoran::GameBackend::CurrencyConfig>& CurrencyConfig() const = 0;
    // By currency code; none until the first login.
    virtual const std::optional<Wallet>& VirtualCurrencies() const = 0;
    virtual void SetVirtualCurrencies(std::optional<Wallet> wallet) = 0;
    // GetCurrencyCount of "SC" and of "HC".
    virtual std::int64_t SoftCurrency() const = 0;
    virtual std::int64_t HardCurrency() const = 0;
    // (code, new balance).
    virtual Event<const std::string&, std::int64_t>& OnCurrencyChanged() = 0;
    // (code, new balance, change, source).
    virtual Event<const std::string&, std::int64_t, std::int64_t, const std::string&>& OnCurrencyChangedDetailed() = 0;

    // The balance; 0 for a code the wallet lacks.
    virtual std::int64_t GetCurrencyCount(const std::string& currencyCode) const = 0;
    // The entry; null for a code the wallet lacks.
    virtual const Currency* GetCurrency(const std::string& currencyCode) const = 0;

    // Changes the balance on the server (PlayFab's add or subtract); the wallet then takes the
    // server's balance. 0 sends nothing; an amount a request cannot carry (beyond 32 bits) is
    // refused here. Failures are logged; there is no callback.
    virtual void AddCurrency(const std::string& currencyCode, std::int64_t amount, const std::string& source) = 0;
    // Applies a change the server has made already, by a signed amount. A code the wallet lacks
    // ("RM" among them) changes nothing and raises nothing.
    virtual void AddCurrencyToLocalState(const std::string& currencyCode, std::int64_t amount,
                                         const std::string& source) = 0;
    // The same for a granted reward: fills its countBeforeAdd and countAfterAdd; the reward's own
    // source wins over the argument.
    virtual void AddCurrencyToLocalState(RewardData& rewardData, const std::string& source) = 0;
    // Gems for coins on the server, then the same locally at the current ratio: callback(true, "")
    // or (false, the failure text). Without "currencyConfig" nothing is sent and the callback
    // gets false at once.
    virtual void ExchangeHardCurrencyForSoftCurrency(std::int64_t amount, FailCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
