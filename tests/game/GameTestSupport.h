#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/service/DataService.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTools.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/datetime/ServerDateTime.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/CoreTestsSupport.h"
#include "game/data/GameDataTypes.h"
#include "game/framework/GameFrameworkTypes.h"
#include "game/framework/bus/EventBus.h"
#include "services/ServicesTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace GameTests {

inline void RegisterTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    Halvoran::Data::RegisterDataTypes(registry);
    Game::RegisterServicesTypes(registry);
    Dalvo::RegisterGameFrameworkTypes(registry);
    Game::RegisterGameDataTypes(registry);
}

inline std::shared_ptr<Halvoran::Config::Config> ConfigFromJson(const std::string& json) {
    auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    return std::make_shared<Halvoran::Config::Config>(*tree);
}

// The configuration tree the game ships ("Core/config"); an empty tree, with a failure, when the
// resource is missing.
inline std::shared_ptr<Halvoran::Config::Config> ShippedConfig() {
    const auto text = Engine::Resources::LoadText("Core/config");
    EXPECT_TRUE(text.has_value()) << "the shipped configuration \"Core/config\" is missing";
    return ConfigFromJson(text.value_or("{}"));
}

// A server time the test sets by hand: not received until Receive, then moved by Advance.
class ManualServerTime : public Halvoran::ServerDateTime {
public:
    void Receive(Halvoran::DateTime now) {
        received_ = now;
        current_ = now;
        wasReceived_ = true;
        receivedSuccessfully_.Invoke();
    }
    void Advance(double seconds) {
        current_ = current_ + Halvoran::TimeSpan::FromSeconds(seconds);
    }

    bool WasReceived() const override { return wasReceived_; }
    Halvoran::DateTime Received() const override { return received_; }
    Halvoran::DateTime Current() const override { return current_; }
    double SecondsSinceTimeReceived() const override { return (current_ - received_).TotalSeconds(); }
    Halvoran::Event<>& ReceivedSuccessfully() override { return receivedSuccessfully_; }
    Halvoran::Event<>& FailedToReceive() override { return failedToReceive_; }
    void ResendDateTimeSetRequest() override {}
    void ResendDateTimeSetRequest(Callback, Callback) override {}
    void RefreshDateTimeFromServer() override {}
    void RefreshDateTimeFromServer(Callback, Callback) override {}
    void RequestDateTime(Halvoran::ServerTime::RequestConfiguration) override {}

private:
    bool wasReceived_ = false;
    Halvoran::DateTime received_ = Halvoran::DateTime::MinValue;
    Halvoran::DateTime current_ = Halvoran::DateTime::MinValue;
    Halvoran::Event<> receivedSuccessfully_;
    Halvoran::Event<> failedToReceive_;
};

// A project bus of the test's own, the bus instance while it lives; the events of the types a
// test records are kept in firing order.
class TestProjectBus {
public:
    TestProjectBus() { bus.Initialize(); }
    ~TestProjectBus() { bus.Deinitialize(); }
    TestProjectBus(const TestProjectBus&) = delete;
    TestProjectBus& operator=(const TestProjectBus&) = delete;

    // The events of type T fired from now on.
    template <typename T>
    std::shared_ptr<const std::vector<std::shared_ptr<T>>> Record() {
        auto fired = std::make_shared<std::vector<std::shared_ptr<T>>>();
        bus.Register<T>(Dalvo::ListenerKey{fired.get(), "TestProjectBus.Record"},
                        [fired](const std::shared_ptr<T>& event) { fired->push_back(event); });
        return fired;
    }

    // The bus as a test's own container holds it for a match context; this object owns it.
    std::shared_ptr<Dalvo::IEventBus> Shared() { return {std::shared_ptr<void>(), &bus}; }

    Dalvo::ProjectEventBus bus;
};

// Node "data" with the local and cloud containers (and the internal one) on the preference
// store, in JSON, loading when the data service starts unless told otherwise.
inline std::string DataNode(bool cloudLoadsAutomatically = true) {
    const auto container = [](const std::string& key, const std::string& id, bool automatic) {
        return "{\"key\": \"" + key + "\", \"initializeAutomatically\": " + (automatic ? "true" : "false") +
               ", \"uniqueDataIdentifier\": \"" + id +
               "\", \"savingMode\": 0, \"enableSaveBatching\": false, \"serializeOnThread\": false,"
               " \"dataContainerDefinitionHistory\": [{\"providerTypeName\": \"Halvoran.Data.PreferencesDataProvider\","
               " \"formatterTypeName\": \"Halvoran.Data.DictionaryContainerFormatter\", \"serializationFormat\": 1,"
               " \"enableProfileSupport\": false}]}";
    };
    return "\"data\": {\"version\": 1, \"allowClear\": true, \"defaultDataContainerKey\": \"Local\","
           " \"defaultLocalDataContainerKey\": \"Local\", \"defaultCloudDataContainerKey\": \"Cloud\","
           " \"internalDataContainer\": " +
           container("Internal", "-1", true) + ", \"dataContainers\": [" + container("Local", "0", true) + ", " +
           container("Cloud", "1", cloudLoadsAutomatically) + "], \"saveAllDataOnDeinitialization\": false}";
}

// A frame loop, a frame host and a real data service over a preference store of the test's own.
// The configuration holds node "data" and whatever the test adds; it is shipped as the test's own
// "Core/config", so the data service reads it, and it keeps the facade from starting by itself
// (the facade is one of the test's own, over an empty registry).
class GameDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }

    void SetUp() override {
        previousResources = Engine::Resources::RootFolder();
        Engine::Resources::SetRootFolder(resources.Path());
        Halvoran::Config::ConfigTools::ResetConfigCache();
        Halvoran::Config::ConfigTools::SetLiveConfigSource({});
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.5);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Engine::PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(root.Path());
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();
    }

    void TearDown() override {
        StopData();
        frameHost.reset();
        Engine::PlayerPrefs::Close();
        Engine::PlayerLoop::Reset();
        Halvoran::Config::ConfigTools::SetLiveConfigSource({});
        Engine::Resources::SetRootFolder(previousResources);
        Halvoran::Config::ConfigTools::ResetConfigCache();
    }

    // The configuration: node "data" plus the given members (text of JSON members).
    void Configure(const std::string& members = {}, bool cloudLoadsAutomatically = true) {
        const std::string text = "{\"diagnostics\": {\"throwExceptions\": true},"
                                 " \"servicesFacade\": {\"initializeCoreAutomatically\": false}, " +
                                 DataNode(cloudLoadsAutomatically) + (members.empty() ? "" : ", " + members) + "}";
        const auto file = std::filesystem::path(resources.Path()) / "Core" / "config.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        Halvoran::Config::ConfigTools::ResetConfigCache();
        config = ConfigFromJson(text);
        Halvoran::Config::ConfigTools::SetLiveConfigSource([c = config] { return c; });
    }

    // Starts a new data service on the configuration and lets its loads answer.
    void StartData() {
        if (!config) Configure();
        data = std::make_shared<Halvoran::Data::DataService>(Halvoran::Data::DataService::Environment{});
        data->Initialize();
        RunFrames(2);
        ASSERT_TRUE(data->IsInitialized());
    }

    void StopData() {
        if (data && data->IsInitialized()) data->Deinitialize();
        data.reset();
    }

    // The player's data as the next launch finds it: stores everything, starts a new service.
    void Relaunch() {
        bool saved = false;
        data->SaveAllImmediately([&saved](bool success) { saved = success; });
        RunFrames(2);
        ASSERT_TRUE(saved);
        StopData();
        Engine::PlayerPrefs::Close();
        StartData();
    }

    static void RunFrames(int count) { Engine::PlayerLoop::RunFrames(count); }

    TestSupport::TempFolder root;
    TestSupport::TempFolder resources;
    std::string previousResources;
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<Halvoran::Data::DataService> data;
};

}  // namespace GameTests
