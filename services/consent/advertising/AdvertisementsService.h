#pragma once

#include <memory>

#include "framework/services/CoreService.h"
#include "services/consent/advertising/AdvertisingIdentifierStatusProvider.h"

namespace Halvoran::Advertisements {

// The advertising identifier for any caller that asks; one platform request per ask.
class IAdvertisementsService : public virtual ICoreService {
public:
    // Completes on the main thread; with null when there is no platform provider.
    virtual AdvertisingIdentifierStatusTask GetAdvertisingIdentifierStatusAsync() = 0;
};

class AdvertisementsService : public CoreService, public IAdvertisementsService {
public:
    // The provider is the first registered class derived from AdvertisingIdentifierStatusProvider.
    AdvertisementsService();
    // For a given provider (null: none).
    explicit AdvertisementsService(std::shared_ptr<AdvertisingIdentifierStatusProvider> provider)
        : advertisingIdentifierStatusProvider_(std::move(provider)) {}

    AdvertisingIdentifierStatusTask GetAdvertisingIdentifierStatusAsync() override;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::shared_ptr<AdvertisingIdentifierStatusProvider> advertisingIdentifierStatusProvider_;
};

}  // namespace Halvoran::Advertisements
