#include "services/consent/ConsentStatusController.h"

#include <utility>

#include "framework/logging/Log.h"
#include "services/consent/ConsentTypeRegistry.h"

namespace Halvoran::Consent {

ConsentStatusController::ConsentStatusController(const std::string& consentStatusDataTypeName, Environment environment)
    : environment_(std::move(environment)) {
    consentStatusData_ = CreateConsentStatusData(consentStatusDataTypeName);
    if (!consentStatusData_) {
        Log::ErrorFormat("{0} could not create instance of '{1}'. Consent statuses won't be saved. Check '{2}'",
                         "ConsentStatusController", consentStatusDataTypeName, "ConsentConfigNode");
    }
    if (const auto advertisingId = environment_.advertisingIdService ? environment_.advertisingIdService() : nullptr) {
        advertisingIdStatusChanged_ = advertisingId->ConsentStatusChanged().Subscribe([this](ConsentStatus status) {
            consentStatusChanged_.Invoke(ConsentType::AdvertisingIdentifier, status);
        });
    }
}

Task<bool> ConsentStatusController::WaitForInitialization() {
    TaskCompletionSource<bool> ready;
    auto task = ready.GetTask();
    auto waitForStore = [store = consentStatusData_, ready]() mutable {
        if (!store) {
            ready.TrySetResult(true);
            return;
        }
        store->WaitForInitialization().Then([ready](bool) mutable { ready.TrySetResult(true); });
    };
    const auto advertisingId = environment_.advertisingIdService ? environment_.advertisingIdService() : nullptr;
    if (advertisingId)
        advertisingId->GetAdvertisingIdInfoAsync().Then(
            [waitForStore](const AdvertisingId::AdvertisingIdInfo&) mutable { waitForStore(); });
    else
        waitForStore();
    return task;
}

ConsentStatus ConsentStatusController::GetConsentStatus(ConsentType consentType) {
    if (consentType == ConsentType::AdvertisingIdentifier) {
        const auto advertisingId = environment_.advertisingIdService ? environment_.advertisingIdService() : nullptr;
        return advertisingId ? advertisingId->GetCachedConsentStatus() : ConsentStatus::Unknown;
    }
    return consentStatusData_ ? consentStatusData_->GetConsentStatus(consentType) : ConsentStatus::Unknown;
}

void ConsentStatusController::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    if (consentStatusData_) consentStatusData_->SetConsentStatus(consentType, consentStatus);
}

Task<bool> ConsentStatusController::SaveConsentStatuses() {
    if (!consentStatusData_) return Task<bool>::FromResult(false);
    auto task = consentStatusData_->SaveConsentStatuses();
    return task.IsValid() ? task : Task<bool>::FromResult(false);
}

}  // namespace Halvoran::Consent
