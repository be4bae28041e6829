#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "services/analytics/firebase/FirebaseWrapperConfig.h"

namespace Game {

// Holds node "firebaseWrapperConfig" for the wrappers, the analytics events and the loading.
class FirebaseWrapperConfigProviderService : public Halvoran::CoreService {
public:
    struct Environment {
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit FirebaseWrapperConfigProviderService(Environment environment) : environment_(std::move(environment)) {}

    // The node read at initialization (its defaults when the tree has none); null before and
    // after the service runs.
    const std::shared_ptr<FirebaseWrapperConfig>& config() const { return config_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override { config_.reset(); }

private:
    Environment environment_;
    std::shared_ptr<FirebaseWrapperConfig> config_;
};

}  // namespace Game
