#pragma once

#include <memory>
#include <string>

#include "platform/android/JavaProxy.h"
#include "services/consent/advertising/AdvertisingIdService.h"

namespace Halvoran::AdvertisingId {

// The advertising-id service on Android: asks the advertising-id plug-in, whose answer comes
// through AndroidAdvertisingIdNativeProxy.
class AndroidAdvertisingIdService : public AdvertisingIdService {
public:
    static constexpr const char* PluginClassName = "com.halvoran.gaid.GoogleAdvertisingId";

    explicit AndroidAdvertisingIdService(Environment environment = {}) : AdvertisingIdService(std::move(environment)) {}

protected:
    std::string ClassName() const override { return "AndroidAdvertisingIdService"; }
    void FetchAdvertisingIdInfo() override;
};

// The listener the plug-in calls on its own thread. It keeps the three values and hands the
// rest to the main thread, where the answer reaches the service that asked (dropped, after its
// log line, when that service is gone).
class AndroidAdvertisingIdNativeProxy : public ::Android::JavaProxy {
public:
    static constexpr const char* ListenerInterfaceName = "com.halvoran.gaid.engineproxy.EngineProxyListener";

    explicit AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService> service);

    // On the main thread. An error without an identifier says nothing about tracking: Unknown.
    static AdvertisingIdInfo MakeInfo(bool isLimitAdTrackingEnabled, const std::string& id,
                                      const std::string& errorMessage);

private:
    void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, std::string id, std::string errorMessage) const;

    std::weak_ptr<AdvertisingIdService> service_;
};

}  // namespace Halvoran::AdvertisingId
