#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/services/CoreService.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"
#include "services/analytics/firebase/IFirebaseCrashlyticsService.h"

namespace Game {

// Switches crash collection off while node "firebaseWrapperConfig" says forceDisableCrashlytics,
// also when a remote patch changes the node while the game runs.
class FirebaseCrashlyticsWrapperService : public Halvoran::CoreService {
public:
    struct Environment {
        std::shared_ptr<FirebaseWrapperConfigProviderService> configProvider;
        std::shared_ptr<Halvoran::Firebase::IFirebaseCrashlyticsService> crashlyticsService;
    };

    explicit FirebaseCrashlyticsWrapperService(Environment environment) : environment_(std::move(environment)) {}

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void ApplyForcedSwitch();

    Environment environment_;
    std::shared_ptr<FirebaseWrapperConfig> config_;
    Halvoran::ScopedSubscription updatedSubscription_;
};

}  // namespace Game
