#pragma once

#include <string>

#include "base/Event.h"
#include "base/async/Task.h"
#include "framework/services/CoreService.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::AdvertisingId {

// What the device said about its advertising identifier.
struct AdvertisingIdInfo {
    // The device answered; false for the record a request ends with when the device stays silent.
    bool IsSupported = false;
    std::string Id;
    // Granted when ad tracking is not limited, Denied when it is, Unknown when the device gave
    // neither an identifier nor a decision (an error, or no answer in time).
    Consent::ConsentStatus ConsentStatus = Consent::ConsentStatus::Unknown;
    std::string ErrorMessage;

    friend bool operator==(const AdvertisingIdInfo&, const AdvertisingIdInfo&) = default;
};

// The device's advertising identifier and the decision on it that it implies: the consent
// service's source for ConsentType::AdvertisingIdentifier. Main thread only; the task completes
// and the event is raised on the main thread. The contract sits beside the consent service that
// reads it; its implementations under advertising/ build on the consent types.
class IAdvertisingIdService : public virtual ICoreService {
public:
    // The cached decision changed (the first known decision counts as a change): the new status.
    virtual Event<Consent::ConsentStatus>& ConsentStatusChanged() = 0;
    // Asks the device; callers that ask while a request is pending share its answer. Completes
    // at the latest after a time-out (AdvertisingIdService::RequestTimeout) with an unsupported
    // record that carries the cached decision, so that nobody waits for a device that never
    // answers; an answer arriving later still updates the cache and raises ConsentStatusChanged.
    virtual Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
    // The last reported decision; Unknown before the first one.
    virtual Consent::ConsentStatus GetCachedConsentStatus() const = 0;
};

}  // namespace Halvoran::AdvertisingId
