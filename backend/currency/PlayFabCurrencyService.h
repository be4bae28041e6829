#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameBackend {

// The currency module over PlayFab: the wallet from the login's combined information, the
// exchange through "CurrenciesExchangeHardCurrencyForSoftCurrency", PlayFab's own add and
// subtract for AddCurrency, and every broadcast reward named after a wallet code.
class PlayFabCurrencyService : public BackendFeatureModule, public ICurrencyService {
public:
    static constexpr const char* SoftCurrencyKey = "SC";
    static constexpr const char* HardCurrencyKey = "HC";
    static constexpr const char* ExchangeSource = "exchange_HCtoSC";

    // (code, signed amount that fits a request, onSuccess(code, balance), onError): PlayFab's
    // AddUserVirtualCurrency for a positive amount, SubtractUserVirtualCurrency of −amount for a
    // negative one. Exactly one handler runs, on the main thread.
    using ModifyVirtualCurrency =
        std::function<void(const std::string& code, std::int32_t amount,
                           std::function<void(const std::string& code, std::int64_t balance)> onSuccess,
                           CloudFunctions::ErrorHandler onError)>;

    struct Environment {
        BackendFeatureModule::Environment module;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
        // Empty: PlayFab's client calls.
        ModifyVirtualCurrency modifyVirtualCurrency{};
    };

    explicit PlayFabCurrencyService(Environment environment);
    PlayFabCurrencyService(const PlayFabCurrencyService&) = delete;
    PlayFabCurrencyService& operator=(const PlayFabCurrencyService&) = delete;

    const std::optional<::Halvoran::GameBackend::CurrencyConfig>& CurrencyConfig() const override { return config_; }
    const std::optional<Wallet>& VirtualCurrencies() const override { return wallet_; }
    void SetVirtualCurrencies(std::optional<Wallet> wallet) override { wallet_ = std::move(wallet); }
    std::int64_t SoftCurrency() const override { return GetCurrencyCount(SoftCurrencyKey); }
    std::int64_t HardCurrency() const override { return GetCurrencyCount(HardCurrencyKey); }
    Event<const std::string&, std::int64_t>& OnCurrencyChanged() override { return onCurrencyChanged_; }
    Event<const std::string&, std::int64_t, std::int64_t, const std::string&>& OnCurrencyChangedDetailed() override {
        return onCurrencyChangedDetailed_;
    }

    std::int64_t GetCurrencyCount(const std::string& currencyCode) const override;
    const Currency* GetCurrency(const std::string& currencyCode) const override;
    void AddCurrency(const std::string& currencyCode, std::int64_t amount, const std::string& source) override;
    void AddCurrencyToLocalState(const std::string& currencyCode, std::int64_t amount, const std::string& source) override;
    void AddCurrencyToLocalState(RewardData& rewardData, const std::string& source) override;
    void ExchangeHardCurrencyForSoftCurrency(std::int64_t amount, FailCallback callbackFunction) override;

    // PlayFab's client calls, as the registration hands them to the module.
    static ModifyVirtualCurrency PlayFabVirtualCurrency();

protected:
    void OnInitializeModule() override;

private:
    void BuildWallet(const IBackendService::LoginResultPtr& loginResult);
    Currency* FindCurrency(const std::string& currencyCode);
    void RaiseChanged(const Currency& entry, std::int64_t change, const std::string& source);

    decltype(CloudFunctionOptions::send) sendFunction_;
    ModifyVirtualCurrency modifyVirtualCurrency_;
    std::optional<::Halvoran::GameBackend::CurrencyConfig> config_;
    std::optional<Wallet> wallet_;
    Event<const std::string&, std::int64_t> onCurrencyChanged_;
    Event<const std::string&, std::int64_t, std::int64_t, const std::string&> onCurrencyChangedDetailed_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
