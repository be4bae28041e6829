#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/plugins/IConfig.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/plugins/ISystem.h"
#include "framework/plugins/ITracking.h"
#include "framework/services/CoreService.h"
#include "framework/testplugins/TestPluginsParameters.h"

namespace Halvoran::TestPlugins {

// The stand-in plug-ins' configuration: remote parameters over local ones.
class TestConfig : public Plugins::IConfig {
public:
    TestConfig(TestPluginsParameters::Parameters remote, TestPluginsParameters::Parameters local)
        : remote_(std::move(remote)), local_(std::move(local)) {}

    std::string GetParameter(const std::string& key, const std::string& defaultValue) override;
    Event<>& NewConfigDownloaded() override { return newConfigDownloaded_; }

    // A later download from the remote side: its parameters replace the remote ones, then
    // NewConfigDownloaded is raised.
    void DownloadNewConfig(TestPluginsParameters::Parameters remote);

private:
    TestPluginsParameters::Parameters remote_;
    TestPluginsParameters::Parameters local_;
    Event<> newConfigDownloaded_;
};

// The stand-in analytics tracker: it keeps the events it was given.
class TestTracking : public Plugins::ITracking {
public:
    void LogEvent(const std::string& eventName) override { loggedEvents_.push_back(eventName); }
    const std::vector<std::string>& LoggedEvents() const { return loggedEvents_; }

private:
    std::vector<std::string> loggedEvents_;
};

// The stand-in system plug-in; tests raise its touch events.
class TestSystem : public Plugins::ISystem {
public:
    Event<>& DisableAllTouches() override { return disableAllTouches_; }
    Event<>& EnableAllTouches() override { return enableAllTouches_; }

private:
    Event<> disableAllTouches_;
    Event<> enableAllTouches_;
};

// The plug-ins service of this program while the native SDK is not part of it: configuration,
// tracking and system plug-ins that live in memory. Its configuration starts from
// TestPluginsParameters. It reports its start within the call and then raises Initialized once.
class TestPluginsService : public AsyncCoreService, public Plugins::IPluginsService {
public:
    Event<>& Initialized() override { return initialized_; }
    std::shared_ptr<Plugins::IConfig> Config() const override { return config_; }
    std::shared_ptr<Plugins::ITracking> Tracking() const override { return tracking_; }
    std::shared_ptr<Plugins::ISystem> System() const override { return system_; }

    // The concrete parts, for tests and developer tools; none before the start.
    const std::shared_ptr<TestConfig>& TestConfigPart() const { return config_; }
    const std::shared_ptr<TestTracking>& TestTrackingPart() const { return tracking_; }
    const std::shared_ptr<TestSystem>& TestSystemPart() const { return system_; }

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

private:
    Event<> initialized_;
    std::shared_ptr<TestConfig> config_;
    std::shared_ptr<TestTracking> tracking_;
    std::shared_ptr<TestSystem> system_;
};

}  // namespace Halvoran::TestPlugins
