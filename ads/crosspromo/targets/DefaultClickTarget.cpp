/*
 * Settles a click in one of two ways. Without an alternative address, the click address is opened
 * at once and the returned task is already complete. With one, the request that tracks the click
 * starts first, the alternative address is opened without waiting for the answer, and the task
 * completes when the reply arrives.
 */
#include "ads/crosspromo/targets/DefaultClickTarget.h"

#include <string>

#include "ads/crosspromo/http/WebAddress.h"
#include "ads/crosspromo/targets/OpenAddress.h"

namespace Halvoran::CrossPromo {

DefaultClickTarget::DefaultClickTarget() : DefaultClickTarget(CrossPromoHttpClient::Settings{}) {}

DefaultClickTarget::DefaultClickTarget(CrossPromoHttpClient::Settings settings) : settings_(settings) {
    settings_.followRedirects = true;
}

void DefaultClickTarget::Initialize() { httpClient_ = std::make_shared<CrossPromoHttpClient>(settings_); }

Task<TargetResult> DefaultClickTarget::ExecuteClick(AdUnit, const DisplayedAdInfo& adInfo) {
    if (adInfo.alternativeClickUrl.empty()) {
        if (adInfo.clickTrackingUrl.empty()) return Task<TargetResult>::FromResult(TargetResult::Declined());
        const bool opened = TryOpenAddress(adInfo.clickTrackingUrl);
        return Task<TargetResult>::FromResult(opened ? TargetResult::Handled() : TargetResult::Declined());
    }
    // A refused alternative address is not tracked either: the click did not lead anywhere.
    if (!WebAddress::IsOpenable(adInfo.alternativeClickUrl)) {
        // Bound to refuse, as the check above did; called for the warning it logs.
        TryOpenAddress(adInfo.alternativeClickUrl);
        return Task<TargetResult>::FromResult(TargetResult::Declined());
    }
    // Only tracking needs the client, so ads without an alternative address work before
    // Initialize.
    if (!httpClient_)
        return Task<TargetResult>::FromResult(TargetResult::Failed("The click target is not initialized."));
    Task<HttpReply> tracking = httpClient_->Get(adInfo.clickTrackingUrl);
    TryOpenAddress(adInfo.alternativeClickUrl);
    auto completion = std::make_shared<TaskCompletionSource<TargetResult>>();
    tracking.Then([completion](const HttpReply& reply) {
        // The status is not looked at: a reply with status 500 that is not marked failed still
        // gives Handled.
        completion->TrySetResult(reply.failed ? TargetResult::Failed(reply.error) : TargetResult::Handled());
    });
    return completion->GetTask();
}

}  // namespace Halvoran::CrossPromo
