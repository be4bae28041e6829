#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/config/DataConfigNode.h"
#include "data/config/DataConfigNodeExtensions.h"
#include "data/properties/PropertyData.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTools.h"
#include "framework/properties/PropertyTree.h"
#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/LogCapture.h"

namespace DataTests {

using Halvoran::Data::Configuration::DataConfigNode;

inline void RegisterTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    Halvoran::Data::RegisterDataTypes(registry);
}

// A configuration made from JSON text, as the live configuration the data layer reads.
inline std::shared_ptr<Halvoran::Config::Config> MakeConfig(const std::string& json) {
    auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    return std::make_shared<Halvoran::Config::Config>(*tree);
}

// A fresh application folder (persistent data, preference store) per test, the data types
// registered, the test thread as the main thread, framework errors logged rather than thrown,
// and the engine's log captured.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        Engine::Runtime::SetRootFolder((std::filesystem::path(folder_.Path()) / "app").string());
        Halvoran::Application::CacheRuntimeValues();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        UseConfig("{}");
    }

    void TearDown() override {
        Pump();
        Halvoran::Config::ConfigTools::SetLiveConfigSource({});
        Engine::PlayerPrefs::Close();
    }

    // Makes the configuration text the live one; the node "data" of it is returned.
    std::shared_ptr<DataConfigNode> UseConfig(const std::string& json) {
        config_ = MakeConfig(json);
        auto config = config_;
        Halvoran::Config::ConfigTools::SetLiveConfigSource([config] { return config; });
        return Halvoran::Data::Configuration::DataConfigNodeExtensions::GetLiveNode();
    }

    // Plays main-thread pumps: each lets the worker-thread serialization in flight finish and
    // runs what it handed back (which may start the next one, as a container serializing its
    // records one after another does).
    static void Pump(int pumps = 64) {
        for (int i = 0; i < pumps; ++i) {
            Halvoran::Serialization::BinarySerializer::WaitForPendingWrites();
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    static std::string Pref(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }
    static bool HasPref(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

    // The files under the persistent-data folder's dump directory.
    static std::vector<std::filesystem::path> DumpFiles() {
        std::vector<std::filesystem::path> files;
        const auto folder = std::filesystem::path(Engine::Runtime::PersistentDataPath()) / "DataContainerDump";
        if (!std::filesystem::exists(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    TestSupport::TempFolder folder_;
    TestSupport::LogCapture log_;
    ExceptionsTestSupport::ErrorPolicyScope errors_{false};
    std::shared_ptr<Halvoran::Config::Config> config_;
};

}  // namespace DataTests
