#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigTools.h"
#include "framework/config/ConfigTypes.h"
#include "framework/config/JsonConfigNode.h"
#include "framework/config/SerializedConfigNode.h"
#include "base/OrderedMap.h"
#include "framework/reflection/FieldList.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/Application.h"
#include "framework/utility/CryptographyUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace ConfigTests {

using Halvoran::OrderedMap;
using Halvoran::PropertyTree;
using Halvoran::Config::Config;
using Halvoran::Config::ConfigNode;
using Halvoran::Config::ConfigTools;

struct Inner {
    int value = 1;
    std::string name = "inner";

    HALVORAN_FIELDS(Inner) {
        HALVORAN_FIELD(value);
        HALVORAN_FIELD(name);
    }
};

// A node with one field of every shape an in-place update handles, and a record of what it
// was told.
class SampleNode : public ConfigNode {
public:
    SampleNode() : ConfigNode("Sample Config Node") {}
    std::string Key() const override { return "sample"; }

    void OnContentExternallyUpdated() override { calls.push_back("content"); }

    int number = 5;
    bool flag = true;
    std::string text = "default";
    std::vector<int> numbers{1, 2, 3};
    std::vector<Inner> inners;
    OrderedMap<std::string, int> counts;
    Inner inner;
    std::shared_ptr<Inner> reference;
    std::optional<int> maybe;

    std::vector<std::string> calls;

    HALVORAN_FIELDS(SampleNode) {
        HALVORAN_FIELD(number);
        HALVORAN_FIELD(flag);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(numbers);
        HALVORAN_FIELD(inners);
        HALVORAN_FIELD(counts);
        HALVORAN_FIELD(inner);
        HALVORAN_FIELD(reference);
        HALVORAN_FIELD(maybe);
    }
};

// Refuses updates in place: only fresh reads see a patch.
class FrozenNode : public SampleNode {
public:
    bool WantsExternalUpdates() const override { return false; }
};

class SampleJsonNode : public Halvoran::Config::JsonConfigNode {
public:
    int level = 3;
    HALVORAN_FIELDS(SampleJsonNode) { HALVORAN_FIELD(level); }
};

// Made from the whole configuration: told about structural changes of the root.
class RootWatcher : public Halvoran::Config::IContainerUpdateWatcher,
                    public Halvoran::Config::IPropertyTreeUpdateWatcher {
public:
    void OwnerContainerUpdated() override { ++containerUpdates; }
    void OwnerPropertyTreeUpdated() override { ++treeUpdates; }
    int containerUpdates = 0;
    int treeUpdates = 0;
    HALVORAN_FIELDS(RootWatcher) {}
};

class GenericNode : public Halvoran::Config::SerializedConfigNode {
public:
    GenericNode() : SerializedConfigNode("Generic Config Node") {}
    std::string Key() const override { return "generic"; }
    int level = 1;
    HALVORAN_FIELDS(GenericNode) { HALVORAN_FIELD(level); }
};

// The build digest as the tests want it: the loader reads HashValue of a new instance, so
// changing Current plays an application update that shipped another configuration.
struct TestConfigHash {
    static inline std::string Current;
    std::string HashValue = Current;
    HALVORAN_FIELDS(TestConfigHash) { HALVORAN_FIELD(HashValue); }
};

inline void RegisterTestTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    Halvoran::Config::RegisterConfigTypes(registry);
    registry.Class<Inner>("Tests.Config.Inner", "Tests");
    registry.Class<SampleNode>("Tests.Config.SampleNode", "Tests").Base<ConfigNode>();
    registry.Class<FrozenNode>("Tests.Config.FrozenNode", "Tests").Base<SampleNode>();
    registry.Class<SampleJsonNode>("Tests.Config.SampleJsonNode", "Tests").Base<Halvoran::Config::JsonConfigNode>();
    registry.Class<GenericNode>("Tests.Config.GenericNode", "Tests").Base<Halvoran::Config::SerializedConfigNode>();
    registry.Class<RootWatcher>("Tests.Config.RootWatcher", "Tests")
        .Implements<Halvoran::Config::IContainerUpdateWatcher, Halvoran::Config::IPropertyTreeUpdateWatcher>();
    registry.Class<TestConfigHash>(std::string(ConfigTools::ConfigHashTypeName), "Tests");
}

inline std::shared_ptr<PropertyTree> Tree(const std::string& json) {
    return Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
}

inline std::string JsonOf(const PropertyTree& tree) {
    return Halvoran::Serialization::Json::Json::GetJsonFromPropertyTree(tree);
}

// A fresh application folder (persistent data, preference store) and resource folder per test,
// with the shipped configuration text written as the resource "Core/config" and the build
// digest set to that text's MD5.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Engine::Runtime::SetRootFolder((Root() / "app").string());
        Halvoran::Application::CacheRuntimeValues();
        Engine::Resources::SetRootFolder((Root() / "resources").string());
        ConfigTools::ResetConfigCache();
        ConfigTools::SetLiveConfigSource({});
    }

    void TearDown() override {
        ConfigTools::ResetConfigCache();
        Engine::PlayerPrefs::Close();
        Engine::Resources::SetRootFolder({});
    }

    std::filesystem::path Root() const { return folder_.Path(); }
    std::filesystem::path Persistent() const { return Engine::Runtime::PersistentDataPath(); }

    // Ships the text as the configuration; the build digest follows unless told otherwise.
    void Ship(const std::string& configText, bool digestMatches = true) {
        const auto file = Root() / "resources" / "Core" / "config.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << configText;
        TestConfigHash::Current =
            digestMatches ? Halvoran::Utility::CryptographyUtility::MD5(configText) : std::string("0123456789abcdef");
    }

    // A new run of the application: the configuration is read again from the shipped text and
    // the stored patch.
    std::shared_ptr<Config> Restart() {
        ConfigTools::ResetConfigCache();
        Engine::PlayerPrefs::Close();
        return ConfigTools::LoadConfig();
    }

    bool PersistentFileExists(const std::string& name) const { return std::filesystem::exists(Persistent() / name); }
    std::optional<std::string> PersistentFile(const std::string& name) const {
        std::ifstream stream(Persistent() / name, std::ios::binary);
        if (!stream) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    void WritePersistentFile(const std::string& name, const std::string& content) const {
        std::ofstream(Persistent() / name, std::ios::binary | std::ios::trunc) << content;
    }

    static std::string Pref(std::string_view key) { return Engine::PlayerPrefs::GetString(key); }

    TestSupport::TempFolder folder_;
    TestSupport::LogCapture log_;
};

}  // namespace ConfigTests
