/*
 * Sends an impression request and repeats it on failure. ExecuteImpression creates one completion
 * source and passes it through every Attempt, so the task it returns stays pending until an
 * attempt succeeds or the last one fails. The client is made in the constructor, so no call of
 * Initialize is needed.
 */
#include "ads/crosspromo/targets/DefaultImpressionTarget.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace {

using Completion = std::shared_ptr<TaskCompletionSource<TargetResult>>;

// The attempt's continuation holds the client, not the target, so that the answer comes even for
// a target the service has let go meanwhile.
void Attempt(std::shared_ptr<CrossPromoHttpClient> client, std::string url, int attempt, Completion completion) {
    // Shared by the bad reply and the exception, so both use up an attempt. With MaxAttempts 3,
    // failures of attempts 1 and 2 start 2 and 3, and the failure of 3 declines.
    const auto failed = [client, url, attempt, completion] {
        Log::WarningFormat("[cp] Can't execute impression request on attempt {0} of 3.", attempt);
        if (attempt >= DefaultImpressionTarget::MaxAttempts) {
            completion->TrySetResult(TargetResult::Declined());
            return;
        }
        Attempt(client, url, attempt + 1, completion);
    };
    // Covers a Get that throws instead of answering through its task.
    try {
        client->Get(url).Then([failed, completion](const HttpReply& reply) {
            if (reply.IsSuccessStatus()) {
                completion->TrySetResult(TargetResult::Handled());
                return;
            }
            failed();
        });
    } catch (const std::exception& error) {
        Log::WarningFormat("[cp] Unexpected exception when sending impression.\n{0}", std::string(error.what()));
        failed();
    }
}

}  // namespace

DefaultImpressionTarget::DefaultImpressionTarget() : DefaultImpressionTarget(CrossPromoHttpClient::Settings{}) {}

DefaultImpressionTarget::DefaultImpressionTarget(CrossPromoHttpClient::Settings settings)
    : httpClient_(std::make_shared<CrossPromoHttpClient>(settings)) {}

Task<TargetResult> DefaultImpressionTarget::ExecuteImpression(AdUnit, const DisplayedAdInfo& adInfo) {
    if (adInfo.impressionTrackingUrl.empty()) return Task<TargetResult>::FromResult(TargetResult::Declined());
    auto completion = std::make_shared<TaskCompletionSource<TargetResult>>();
    Attempt(httpClient_, adInfo.impressionTrackingUrl, 1, completion);
    return completion->GetTask();
}

}  // namespace Halvoran::CrossPromo
