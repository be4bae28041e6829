/*
 * Finds out where a click address leads before opening anything. ExecuteClick sends the request,
 * the reply picks the redirect's target or the click address, AddressToOpen turns a store page
 * into a store app address, and TryOpenAddress decides whether it is opened. The task completes in
 * the reply's continuation; a click that comes before Initialize has made the client is declined.
 */
#include "ads/crosspromo/targets/RedirectAndOpenStoreClickTarget.h"

#include <exception>
#include <utility>

#include "ads/crosspromo/http/WebAddress.h"
#include "ads/crosspromo/targets/OpenAddress.h"

namespace Halvoran::CrossPromo {

RedirectAndOpenStoreClickTarget::RedirectAndOpenStoreClickTarget()
    : RedirectAndOpenStoreClickTarget(CrossPromoHttpClient::Settings{}) {}

RedirectAndOpenStoreClickTarget::RedirectAndOpenStoreClickTarget(CrossPromoHttpClient::Settings settings)
    : settings_(settings) {
    settings_.followRedirects = false;
}

void RedirectAndOpenStoreClickTarget::Initialize() { httpClient_ = std::make_shared<CrossPromoHttpClient>(settings_); }

std::string RedirectAndOpenStoreClickTarget::AddressToOpen(const std::string& target) {
    // Only the page's query is carried over, as it holds the app's id; scheme, host and path are
    // replaced.
    if (WebAddress::Host(target) == StoreHost) return StoreAppAddress + WebAddress::Query(target);
    return target;
}

Task<TargetResult> RedirectAndOpenStoreClickTarget::ExecuteClick(AdUnit, const DisplayedAdInfo& adInfo) {
    if (!adInfo.alternativeClickUrl.empty() || adInfo.clickTrackingUrl.empty() || !httpClient_)
        return Task<TargetResult>::FromResult(TargetResult::Declined());
    auto completion = std::make_shared<TaskCompletionSource<TargetResult>>();
    // A copy, because adInfo is a reference and the continuation may run after this call has
    // returned.
    const std::string clickUrl = adInfo.clickTrackingUrl;
    try {
        httpClient_->Get(clickUrl).Then([completion, clickUrl](const HttpReply& reply) {
            if (reply.failed) {
                completion->TrySetResult(TargetResult::Declined());
                return;
            }
            // Only a 302 is followed; a 301 or any other answer leaves the click address itself.
            const std::string target = reply.status == 302 && reply.location ? *reply.location : clickUrl;
            // A 302 without a location also opens the click address.
            const bool opened = TryOpenAddress(AddressToOpen(target));
            completion->TrySetResult(opened ? TargetResult::Handled() : TargetResult::Declined());
        });
    } catch (const std::exception&) {
        completion->TrySetResult(TargetResult::Declined());
    }
    return completion->GetTask();
}

}  // namespace Halvoran::CrossPromo
