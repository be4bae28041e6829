#include "game/data/services/DataRequiredService.h"

#include "framework/Core.h"
#include "base/ExceptionTypes.h"

namespace Services {

DataRequiredService::~DataRequiredService() { Unsubscribe(); }

void DataRequiredService::OnInitialize() {
    dataService_ = environment_.dataService ? environment_.dataService : ::Core::Data();
    if (!dataService_)
        throw Halvoran::InvalidOperationException("The game's data services need the data service.");
    const auto cloudKey = dataService_->DefaultCloudContainerKey();
    if (dataService_->IsContainerInitialized(cloudKey)) {
        isDataLoaded_ = true;
        InitializeWithData();
        return;
    }
    Unsubscribe();
    containerInitializedToken_ = dataService_->ContainerInitializationSucceeded().Add(
        [this](const std::string& containerKey) { OnContainerInitialized(containerKey); });
}

void DataRequiredService::OnDeinitialize() { Unsubscribe(); }

void DataRequiredService::OnContainerInitialized(const std::string& containerKey) {
    if (!dataService_ || containerKey != dataService_->DefaultCloudContainerKey()) return;
    if (!dataService_->IsContainerInitialized(containerKey)) return;
    isDataLoaded_ = true;
    InitializeWithData();
}

void DataRequiredService::Unsubscribe() {
    if (containerInitializedToken_ && dataService_)
        dataService_->ContainerInitializationSucceeded().Remove(containerInitializedToken_);
    containerInitializedToken_ = {};
}

}  // namespace Services
