#include "backend/frame/BackendFeatureModule.h"

namespace Halvoran::GameBackend {

void BackendFeatureModule::OnInitialize() {
    backend_ = environment_.backendService;
    dataService_ = environment_.dataService;
    OnInitializeModule();
    WaitForLocalData();
}

void BackendFeatureModule::OnDeinitialize() {
    // Ended in reverse, so that a module's later subscriptions never outlive its earlier ones.
    while (!subscriptions_.empty()) subscriptions_.pop_back();
    OnDeinitializeModule();
}

void BackendFeatureModule::AddRefreshFlagsCallback(IBackendService::IntervalDataRefreshFlagsList callback) {
    if (!backend_) return;
    subscriptions_.push_back(backend_->GetIntervalDataRefreshFlags().Subscribe(std::move(callback)));
}

void BackendFeatureModule::WaitForLocalData() {
    if (!dataService_) return;
    const std::string containerKey = dataService_->DefaultLocalContainerKey();
    if (dataService_->IsContainerInitialized(containerKey)) {
        OnLocalDataReady();
        return;
    }
    // The subscription lives in the list, so Deinitialize ends the wait as well.
    const std::size_t slot = subscriptions_.size();
    subscriptions_.emplace_back();
    subscriptions_[slot] = dataService_->ContainerInitializationSucceeded().Subscribe(
        [this, containerKey, slot](const std::string& initializedKey) {
            if (initializedKey != containerKey) return;
            // Once is enough: a later re-initialization of the container reads nothing anew.
            if (slot < subscriptions_.size()) subscriptions_[slot].Reset();
            OnLocalDataReady();
        });
}

}  // namespace Halvoran::GameBackend
