#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/crosspromo/IClickTarget.h"
#include "ads/crosspromo/http/CrossPromoHttpClient.h"

namespace Halvoran::CrossPromo {

// Opens the store for an ad that has only a click address: requests the address without
// following redirects, takes the redirect's target when the answer is 302, and opens a store web
// page as the store app's "market://details" address. Declines ads with an alternative address.
class RedirectAndOpenStoreClickTarget final : public IClickTarget {
public:
    static constexpr std::int32_t DefaultPriority = 80;
    // Exactly this host: a "contains" test would take "play.google.com.example.net" for the store.
    static constexpr const char* StoreHost = "play.google.com";
    static constexpr const char* StoreAppAddress = "market://details";

    RedirectAndOpenStoreClickTarget();
    explicit RedirectAndOpenStoreClickTarget(CrossPromoHttpClient::Settings settings);

    std::int32_t Priority() const override { return DefaultPriority; }
    // Makes the client, which never follows redirects.
    void Initialize() override;
    void Deinitialize() override {}
    Task<TargetResult> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

    // What a click whose request led to `target` opens: a store web page as the store app's address.
    static std::string AddressToOpen(const std::string& target);

private:
    CrossPromoHttpClient::Settings settings_;
    std::shared_ptr<CrossPromoHttpClient> httpClient_;
};

}  // namespace Halvoran::CrossPromo
