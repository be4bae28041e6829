#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Config {
class Config;
}

namespace Game {

// Node "analytics": the window events' switches and the first-session window list. Kept for the
// configuration's shape; no event consults them.
class AnalyticsConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "analytics";

    std::string Key() const override { return ConfigKey; }

    bool canSendUiWindowEventsShow = true;
    bool canSendUiWindowEventsHide = true;
    int windowsEventsMaxGameplayCount = 4;
    bool useFTUE_WindowList = true;
    std::vector<std::string> ftueWindowList;

    HALVORAN_FIELDS(AnalyticsConfig) {
        HALVORAN_FIELD(canSendUiWindowEventsShow);
        HALVORAN_FIELD(canSendUiWindowEventsHide);
        HALVORAN_FIELD(windowsEventsMaxGameplayCount);
        HALVORAN_FIELD(useFTUE_WindowList);
        HALVORAN_FIELD(ftueWindowList);
    }
};

// Holds node "analytics" while started.
class AnalyticsConfigsProviderService : public Halvoran::CoreService {
public:
    struct Environment {
        // None: no node.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit AnalyticsConfigsProviderService(Environment environment) : environment_(std::move(environment)) {}

    // None while stopped, or when the configuration lacks the node.
    const std::shared_ptr<AnalyticsConfig>& config() const { return config_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override { config_.reset(); }

private:
    Environment environment_;
    std::shared_ptr<AnalyticsConfig> config_;
};

}  // namespace Game
