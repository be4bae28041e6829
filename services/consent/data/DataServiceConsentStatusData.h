#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "services/consent/IConsentStatusData.h"

namespace Halvoran::Consent {

// The decisions as properties of the data service's default local container. The data service
// is looked up on every use, so a store outlives a data service that goes away (reads then give
// Unknown, with an error line).
class DataServiceConsentStatusData : public IConsentStatusData {
public:
    using DataServiceLookup = std::function<std::shared_ptr<Data::IDataService>()>;

    // Throws InvalidOperationException when the lookup finds no data service.
    explicit DataServiceConsentStatusData(DataServiceLookup dataService);

    Task<bool> WaitForInitialization() override;
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    // Saves the container at once, past any save batching: a decision must survive the
    // application being killed right after it.
    Task<bool> SaveConsentStatuses() override;

private:
    std::shared_ptr<Data::IDataService> DataService() const { return dataService_(); }
    std::string DataContainerKey() const;
    bool ValidateData() const;
    std::shared_ptr<SmartProperty<ConsentStatus>> GetConsentStatusProperty(ConsentType consentType) const;

    DataServiceLookup dataService_;
    std::optional<TaskCompletionSource<bool>> dataContainerInitializationCompletionSource_;
    ScopedSubscription containerInitialized_;
};

}  // namespace Halvoran::Consent
