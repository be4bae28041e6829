/*
 * Turns a request for a ranking page into one cloud function call and hands the answer to that
 * request's callback. The two getters pack their arguments under the keys the function expects,
 * attach the send function given at construction and go through CallForLeaderboard; they differ
 * only in the function name and the Country key.
 */
#include "backend/leaderboards/PlayFabLeaderboardsService.h"

#include <memory>
#include <utility>

namespace Halvoran::GameBackend {

PlayFabLeaderboardsService::PlayFabLeaderboardsService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)), sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabLeaderboardsService::CallForLeaderboard(const std::string& functionName,
                                                    const CloudFunctionParameters& ownKeys,
                                                    LeaderboardCallback callbackFunction,
                                                    CloudFunctionOptions options) {
    // A refused call tells its caller once: a second (false, none) after the envelope's own report
    // would reach a ranking cache whose next request is already pending.
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    // The callback is copied into both lambdas, since either may be the one to run. Neither
    // captures the service, so an answer that comes after the service is gone touches nothing of
    // it.
    CloudFunctions::Call<LeaderboardData>(
        functionName, ownKeys, fail,
        [callbackFunction](std::shared_ptr<LeaderboardData> page) {
            // Success can come with a null page, so a receiver has to test the pointer too. The
            // page is only lent for the call: rows to be kept must be copied.
            if (callbackFunction) callbackFunction(true, page.get(), "");
        },
        std::move(options));
}

void PlayFabLeaderboardsService::GetGlobalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                                                      LeaderboardCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("StartPos", startPosition).Add("MaxCount", maxCount).Add("StatName", statName);
    CloudFunctionOptions options;
    // Copied, not moved, because the member serves every later request as well.
    options.send = sendFunction_;
    CallForLeaderboard(GlobalFunction, ownKeys, std::move(callbackFunction), std::move(options));
}

void PlayFabLeaderboardsService::GetLocalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                                                     const std::string& country, LeaderboardCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("StartPos", startPosition).Add("MaxCount", maxCount).Add("StatName", statName).Add("Country", country);
    CloudFunctionOptions options;
    options.send = sendFunction_;
    CallForLeaderboard(LocalFunction, ownKeys, std::move(callbackFunction), std::move(options));
}

}  // namespace Halvoran::GameBackend
