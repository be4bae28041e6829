/*
 * Provides in-memory plug-ins: starting the service builds the config, tracking and system parts,
 * reports success and then raises Initialized. A config lookup goes through the remote map, the
 * local map and the caller's default afresh each time, so a download shows in the next lookup.
 */
#include "framework/testplugins/TestPluginsService.h"

namespace Halvoran::TestPlugins {

namespace {
// An empty value counts as absent, so an empty remote entry lets the local one through. The
// pointer refers into the map.
const std::string* NonEmpty(const TestPluginsParameters::Parameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it != parameters.end() && !it->second.empty() ? &it->second : nullptr;
}
}  // namespace

std::string TestConfig::GetParameter(const std::string& key, const std::string& defaultValue) {
    if (auto remote = NonEmpty(remote_, key)) return *remote;
    if (auto local = NonEmpty(local_, key)) return *local;
    return defaultValue;
}

void TestConfig::DownloadNewConfig(TestPluginsParameters::Parameters remote) {
    // Stored before the event, so a listener calling GetParameter reads the new values.
    remote_ = std::move(remote);
    newConfigDownloaded_.Invoke();
}

void TestPluginsService::OnInitialize(InitializeCallback callback) {
    config_ = std::make_shared<TestConfig>(TestPluginsParameters::RemoteParameters(),
                                           TestPluginsParameters::LocalParameters());
    tracking_ = std::make_shared<TestTracking>();
    system_ = std::make_shared<TestSystem>();
    callback(true);
    // After the service counts as initialized, so that listeners see IsInitialized.
    initialized_.Invoke();
}

void TestPluginsService::OnDeinitialize(DeinitializeCallback callback) { callback(); }

}  // namespace Halvoran::TestPlugins
