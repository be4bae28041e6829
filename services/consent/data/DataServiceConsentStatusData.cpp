/*
 * Keeps consent decisions in the data service's default local container, one property per consent
 * type. Calls look the service up anew and fall back when it is missing: waits and saves give
 * false, reads give Unknown and writes do nothing. WaitForInitialization tells when the container
 * is ready; reads and writes do not check that themselves. A changed decision is set on its
 * property first, and SaveConsentStatuses then asks for the container to be saved.
 */
#include "services/consent/data/DataServiceConsentStatusData.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "services/consent/data/ConsentStatusDataUtility.h"

namespace Halvoran::Consent {

DataServiceConsentStatusData::DataServiceConsentStatusData(DataServiceLookup dataService)
    : dataService_(std::move(dataService)) {
    // The order matters: calling an empty std::function would throw std::bad_function_call instead
    // of the message below. The service found here is not kept.
    if (!dataService_ || !dataService_()) {
        throw InvalidOperationException(
            "DataServiceConsentStatusData requires Data module that is not installed. Either install Data module or "
            "change '$consentStatusDataTypeName' in '$ConsentConfigNode'.");
    }
}

// Empty when there is no service; ValidateData also refuses an empty key that comes from the
// service itself.
std::string DataServiceConsentStatusData::DataContainerKey() const {
    const auto service = DataService();
    return service ? service->DefaultLocalContainerKey() : std::string();
}

Task<bool> DataServiceConsentStatusData::WaitForInitialization() {
    const auto service = DataService();
    if (!service) return Task<bool>::FromResult(false);
    const auto key = service->DefaultLocalContainerKey();
    // A container that is already initialized is answered at once, because its success event may
    // have passed before anyone subscribed.
    if (service->IsContainerInitialized(key)) return Task<bool>::FromResult(true);
    // Callers waiting at the same time share the one pending wait.
    if (dataContainerInitializationCompletionSource_ && !dataContainerInitializationCompletionSource_->IsCompleted())
        return dataContainerInitializationCompletionSource_->GetTask();
    // Created before the subscription, because the handler dereferences this optional.
    dataContainerInitializationCompletionSource_.emplace();
    containerInitialized_ = service->ContainerInitializationSucceeded().Subscribe([this, key](const std::string& containerKey) {
        // The event reports containers by key, so news of another container leaves the wait
        // pending.
        if (containerKey != key) return;
        containerInitialized_.Reset();
        // Moved out and cleared before the result is set, so a continuation that calls
        // WaitForInitialization again does not find the old source in place.
        auto source = std::move(*dataContainerInitializationCompletionSource_);
        dataContainerInitializationCompletionSource_.reset();
        source.TrySetResult(true);
    });
    return dataContainerInitializationCompletionSource_->GetTask();
}

// Writes an error line at each failed check, so every read or write of a store that is not set up
// shows in the log.
bool DataServiceConsentStatusData::ValidateData() const {
    const auto service = DataService();
    if (!service) {
        Log::ErrorFormat("{0} not found. Make sure Data module is installed when using '{1}'.", "IDataService",
                         "DataServiceConsentStatusData");
        return false;
    }
    if (service->DefaultLocalContainerKey().empty()) {
        Log::ErrorFormat("{0} requires '{1}' to be set. Setting/Getting status of consents will not work.",
                         "DataServiceConsentStatusData", "DefaultLocalContainerKey");
        return false;
    }
    return true;
}

// Call it after ValidateData has passed, since the looked-up service is used without a check. For
// ConsentType Analytics the key is "consent_status_Analytics".
std::shared_ptr<SmartProperty<ConsentStatus>> DataServiceConsentStatusData::GetConsentStatusProperty(
    ConsentType consentType) const {
    return DataService()->GetProperty<ConsentStatus>(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType),
                                                     ConsentStatus::Unknown, DataContainerKey());
}

ConsentStatus DataServiceConsentStatusData::GetConsentStatus(ConsentType consentType) {
    if (!ValidateData()) return ConsentStatus::Unknown;
    const auto property = GetConsentStatusProperty(consentType);
    // A null property reads as Unknown, the same answer as for a store that fails validation.
    return property ? property->Value() : ConsentStatus::Unknown;
}

void DataServiceConsentStatusData::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    if (!ValidateData()) return;
    if (const auto property = GetConsentStatusProperty(consentType)) property->SetValue(consentStatus);
}

Task<bool> DataServiceConsentStatusData::SaveConsentStatuses() {
    const auto service = DataService();
    if (!service) return Task<bool>::FromResult(false);
    TaskCompletionSource<bool> source;
    auto task = source.GetTask();
    // The callback holds its own copy of the source, because the local one is gone if the save
    // finishes later. It does not capture this, so the store may be destroyed meanwhile. A failed
    // save ends the task with false.
    service->SaveImmediately(DataContainerKey(), [source](const std::string&, bool success) mutable {
        source.TrySetResult(success);
    });
    return task;
}

}  // namespace Halvoran::Consent
