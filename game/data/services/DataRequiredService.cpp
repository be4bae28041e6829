/*
 * Decides when a subclass may set up its player data: at once if the default cloud container is
 * already initialized, otherwise from the container event.
 */
#include "game/data/services/DataRequiredService.h"

#include "base/ExceptionTypes.h"

namespace Services {

void DataRequiredService::OnInitialize() {
    dataService_ = environment_.dataService;
    if (!dataService_)
        throw Halvoran::InvalidOperationException("The game's data services need the data service.");
    const auto cloudKey = dataService_->DefaultCloudContainerKey();
    if (dataService_->IsContainerInitialized(cloudKey)) {
        // Set before the data step, so a subclass already sees IsDataLoaded() as true inside it.
        isDataLoaded_ = true;
        InitializeWithData();
        return;
    }
    containerInitialized_ = dataService_->ContainerInitializationSucceeded().Subscribe(
        [this](const std::string& containerKey) { OnContainerInitialized(containerKey); });
}

// The callback captures this, so dropping the subscription keeps later events from reaching a
// stopped service.
void DataRequiredService::OnDeinitialize() { containerInitialized_.Reset(); }

void DataRequiredService::OnContainerInitialized(const std::string& containerKey) {
    if (!dataService_ || containerKey != dataService_->DefaultCloudContainerKey()) return;
    if (!dataService_->IsContainerInitialized(containerKey)) return;
    isDataLoaded_ = true;
    InitializeWithData();
}

}  // namespace Services
