/*
 * Turns one signed amount into PlayFab's add or subtract client call and passes the returned
 * currency code and balance to the caller's handler. The function it returns keeps no state of its
 * own, so it can be called again for further changes.
 */
#include <utility>

#include "backend/currency/PlayFabCurrencyService.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::GameBackend {

PlayFabCurrencyService::ModifyVirtualCurrency PlayFabCurrencyService::PlayFabVirtualCurrency() {
    return [](const std::string& code, std::int32_t amount,
              std::function<void(const std::string& code, std::int64_t balance)> onSuccess,
              CloudFunctions::ErrorHandler onError) {
        auto answer = [onSuccess = std::move(onSuccess)](const ::PlayFab::ClientModels::ModifyUserVirtualCurrencyResult& result) {
            if (onSuccess) onSuccess(result.VirtualCurrency, result.Balance);
        };
        if (amount > 0) {
            ::PlayFab::ClientModels::AddUserVirtualCurrencyRequest request;
            request.VirtualCurrency = code;
            request.Amount = amount;
            ::PlayFab::PlayFabClientAPI::AddUserVirtualCurrency(std::move(request), std::move(answer), std::move(onError));
        } else {
            ::PlayFab::ClientModels::SubtractUserVirtualCurrencyRequest request;
            request.VirtualCurrency = code;
            // The request carries the size without the sign: an amount of -5 is sent as a subtract
            // of 5. An amount of 0 also takes this branch and goes out as 0.
            request.Amount = -amount;
            ::PlayFab::PlayFabClientAPI::SubtractUserVirtualCurrency(std::move(request), std::move(answer),
                                                                     std::move(onError));
        }
    };
}

}  // namespace Halvoran::GameBackend
