/*
 * Keeps the local copy of the player's wallet in step with the server. A login replaces the whole
 * wallet, application data brings the exchange ratio, and received rewards, server balance changes
 * and exchanges alter single entries. Each of these single changes looks its entry up by code,
 * writes the new amount and only then goes through RaiseChanged, so listeners that query the
 * wallet see the new balance. A code the wallet lacks is skipped without an event.
 */
#include "backend/currency/PlayFabCurrencyService.h"

#include <limits>
#include <utility>
#include <vector>

#include "backend/currency/CurrencyRules.h"
#include "backend/login/LoginResult.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

// An empty modifyVirtualCurrency is replaced here, so AddCurrency can call the member without
// testing it.
PlayFabCurrencyService::PlayFabCurrencyService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      sendFunction_(std::move(environment.sendFunction)),
      modifyVirtualCurrency_(environment.modifyVirtualCurrency ? std::move(environment.modifyVirtualCurrency)
                                                               : PlayFabVirtualCurrency()) {}

void PlayFabCurrencyService::OnInitializeModule() {
    // Without a backend service nothing is subscribed: the wallet and the ratio stay absent unless
    // SetVirtualCurrencies supplies a wallet.
    if (!Backend()) return;
    Listen(Backend()->LoginSucceeded(), [this](const IBackendService::LoginResultPtr& result) { BuildWallet(result); });
    Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& applicationData) {
        // A tree without the record keeps the ratio already known: the exchange still works.
        if (auto record = ReadRecord<::Halvoran::GameBackend::CurrencyConfig>(applicationData,
                                                                              CurrencyConfig::ApplicationDataKey))
            config_ = *record;
    });
    Listen(Backend()->RewardsReceived(), [this](const std::vector<RewardData>& rewards, const std::string& source) {
        // The broadcast hands every listener the same const list: the balances around each
        // reward are filled in a copy, which the list's other readers do not see.
        for (RewardData reward : rewards) AddCurrencyToLocalState(reward, source);
    });
}

void PlayFabCurrencyService::BuildWallet(const IBackendService::LoginResultPtr& loginResult) {
    const auto playFab = PlayFab::PlayFabLoginResultOf(loginResult.get());
    // A result that is not a PlayFab login leaves the present wallet as it is.
    if (!playFab) return;
    Wallet wallet;
    if (playFab->InfoResultPayload && playFab->InfoResultPayload->UserVirtualCurrency) {
        const auto& payload = *playFab->InfoResultPayload;
        for (const auto& [code, balance] : *payload.UserVirtualCurrency) {
            Currency entry;
            entry.name = code;
            entry.amount = balance;
            // Recharge times are a separate optional map; a currency without an entry there keeps
            // isRechargeable false and a zero maximum.
            if (payload.UserVirtualCurrencyRechargeTimes) {
                if (const auto recharge = payload.UserVirtualCurrencyRechargeTimes->find(code);
                    recharge != payload.UserVirtualCurrencyRechargeTimes->end()) {
                    entry.isRechargeable = true;
                    entry.maxRechargeAmount = recharge->second.RechargeMax;
                    entry.nextRechargeTime = recharge->second.RechargeTime;
                }
            }
            wallet.emplace(code, std::move(entry));
        }
    }
    // The wallet is swapped in whole, so codes the new login lacks disappear and Currency pointers
    // handed out earlier become invalid. A login without balances gives an empty wallet rather
    // than none, and no change event is raised.
    wallet_ = std::move(wallet);
}

Currency* PlayFabCurrencyService::FindCurrency(const std::string& currencyCode) {
    if (!wallet_) return nullptr;
    const auto found = wallet_->find(currencyCode);
    return found == wallet_->end() ? nullptr : &found->second;
}

const Currency* PlayFabCurrencyService::GetCurrency(const std::string& currencyCode) const {
    if (!wallet_) return nullptr;
    const auto found = wallet_->find(currencyCode);
    return found == wallet_->end() ? nullptr : &found->second;
}

std::int64_t PlayFabCurrencyService::GetCurrencyCount(const std::string& currencyCode) const {
    const Currency* entry = GetCurrency(currencyCode);
    return entry ? entry->amount : 0;
}

void PlayFabCurrencyService::RaiseChanged(const Currency& entry, std::int64_t change, const std::string& source) {
    // The entry may go while a handler runs (a login rebuilds the wallet): the events carry copies.
    const std::string code = entry.name;
    const std::int64_t balance = entry.amount;
    onCurrencyChanged_.Invoke(code, balance);
    onCurrencyChangedDetailed_.Invoke(code, balance, change, source);
}

void PlayFabCurrencyService::AddCurrencyToLocalState(const std::string& currencyCode, std::int64_t amount,
                                                     const std::string& source) {
    Currency* entry = FindCurrency(currencyCode);
    if (!entry) return;
    entry->amount += amount;
    // Nothing may use the entry after this call, because a handler can replace the wallet it lives
    // in.
    RaiseChanged(*entry, amount, source);
}

void PlayFabCurrencyService::AddCurrencyToLocalState(RewardData& rewardData, const std::string& source) {
    Currency* entry = FindCurrency(rewardData.name);
    if (!entry) return;
    // Both counts are taken around the addition: a balance of 100 and a reward of 20 give 100 and
    // 120. For an unknown code they keep their former values.
    rewardData.countBeforeAdd = entry->amount;
    entry->amount += rewardData.count;
    rewardData.countAfterAdd = entry->amount;
    RaiseChanged(*entry, rewardData.count, rewardData.source.empty() ? source : rewardData.source);
}

void PlayFabCurrencyService::AddCurrency(const std::string& currencyCode, std::int64_t amount, const std::string& source) {
    if (amount == 0) return;
    // The request carries a 32-bit amount: a larger one would reach the server as another number.
    if (amount > std::numeric_limits<std::int32_t>::max() || amount < -std::int64_t{std::numeric_limits<std::int32_t>::max()}) {
        // The accepted range is symmetric, from -2147483647 to 2147483647, so the amount still
        // fits when its sign is turned. Cast unchecked, 3000000000 would become -1294967296.
        Log::Error(Text::FormatWith("AddCurrency refused: {0} {1} does not fit one request", amount, currencyCode));
        return;
    }
    // The answer comes later and uses this, so it passes through lifetime_.Guard; the error
    // handler touches no member and goes without.
    modifyVirtualCurrency_(
        currencyCode, static_cast<std::int32_t>(amount),
        lifetime_.Guard([this, source](const std::string& code, std::int64_t balance) {
            // The entry is looked up only now, since a login may have rebuilt the wallet while the
            // request was under way.
            Currency* entry = FindCurrency(code);
            if (!entry) return;
            const std::int64_t before = entry->amount;
            entry->amount = balance;
            // The event carries the real local difference, not the requested amount: with 100
            // held, a request for 50 and a server balance of 170, listeners hear a change of 70.
            RaiseChanged(*entry, balance - before, source);
        }),
        [](const ::PlayFab::PlayFabError& error) { Log::Error(CloudFunctions::ErrorLine("AddCurrency", error)); });
}

void PlayFabCurrencyService::ExchangeHardCurrencyForSoftCurrency(std::int64_t amount, FailCallback callbackFunction) {
    // Checked before sending, because an exchange made on the server could not be repeated locally
    // without a ratio.
    if (!config_) {
        if (callbackFunction) callbackFunction(false, "The exchange ratio has not arrived yet");
        return;
    }
    CloudFunctionParameters ownKeys;
    ownKeys.Add("amount", amount);
    CloudFunctionOptions options;
    options.operationName = "ExchangeHardCurrencyForSoftCurrency";
    options.send = sendFunction_;
    // The callback goes in twice: by itself for a failed call, and inside the continuation, which
    // reports success after both balances have been handled.
    CloudFunctions::CallForText(
        "CurrenciesExchangeHardCurrencyForSoftCurrency", ownKeys, callbackFunction,
        lifetime_.Guard([this, amount, callbackFunction](const std::string&) {
            // The ratio of the answer's time, as the title used its own: both come from one table.
            const auto coins = CurrencyRules::ExchangeCoins(amount, config_ ? config_->hardCurrencyToSoftExchangeRatio : 0);
            if (!coins) {
                // The title refuses what the rule refuses; a success here means the two disagree,
                // and the next login brings the title's wallet.
                Log::Error(Text::FormatWith("ExchangeHardCurrencyForSoftCurrency: {0} gems cannot be mirrored", amount));
                if (callbackFunction) callbackFunction(false, "The exchange cannot be applied locally");
                return;
            }
            // ExchangeCoins has refused amounts of zero or less, so this is a true deduction: 5
            // gems at a ratio of 100 give -5 here and +500 below. Listeners hear of the first
            // change before the second is made.
            AddCurrencyToLocalState(HardCurrencyKey, -amount, ExchangeSource);
            AddCurrencyToLocalState(SoftCurrencyKey, *coins, ExchangeSource);
            if (callbackFunction) callbackFunction(true, "");
        }),
        options);
}

}  // namespace Halvoran::GameBackend
