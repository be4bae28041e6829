#include "services/consent/advertising/AdvertisementsService.h"

#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Advertisements {

AdvertisementsService::AdvertisementsService() {
    using Utility::ReflectionUtility;
    const auto types = ReflectionUtility::GetInheritingTypes<AdvertisingIdentifierStatusProvider>();
    if (types.empty()) {
        Log::Error("Unable to create AdvertisingIdentifierStatusProvider. Implementation not found.");
        return;
    }
    advertisingIdentifierStatusProvider_ = ReflectionUtility::CreateInstance<AdvertisingIdentifierStatusProvider>(types.front());
    if (!advertisingIdentifierStatusProvider_)
        Log::ErrorFormat("Failed to create AdvertisingIdentifierStatusProvider. Could not create instance of type {0}.",
                         types.front()->FullName());
}

AdvertisingIdentifierStatusTask AdvertisementsService::GetAdvertisingIdentifierStatusAsync() {
    if (!advertisingIdentifierStatusProvider_) {
        Log::Error("Cannot perform GetAdvertisingIdentifierStatusAsync. Advertising identifier status provider does not exist.");
        return AdvertisingIdentifierStatusTask::FromResult(nullptr);
    }
    return advertisingIdentifierStatusProvider_->GetAdvertisingIdentifierStatus();
}

}  // namespace Halvoran::Advertisements
