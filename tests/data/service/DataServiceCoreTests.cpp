#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/CoreTestsSupport.h"
#include "framework/facade/data/DataCommands.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"

namespace DataServiceCoreTests {
namespace {

using Halvoran::Data::DataService;
using Halvoran::Data::IDataService;

constexpr const char* TwoProfiles =
    R"({"profiles": [{"key": "A", "uniqueIdentifier": ""}, {"key": "B", "uniqueIdentifier": "b"}]})";

// The framework started for real from a shipped configuration, with the frame host and the data
// service as its only services; the preference store is the test's own.
class DataServiceCoreTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterEngineTypes(global);
        Halvoran::Data::RegisterDataTypes(global);
        Halvoran::Data::RegisterSavingTypes(global);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        registry_.Add<DataService>();
    }

    void TearDown() override {
        if (Core::IsInitialized()) Core::Deinitialize();
        Pump();
        scope_.reset();
        ConfiguredTest::TearDown();
    }

    void Boot(const std::string& dataNode = "{}") {
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false}, "data": )" +
             dataNode + "}");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        Pump();
        ASSERT_EQ(started, true);
        ASSERT_NE(Core::Data(), nullptr);
    }

    static void Pump() {
        for (int i = 0; i < 32; ++i) {
            Halvoran::Serialization::BinarySerializer::WaitForPendingWrites();
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    // Sets the property in the default container and stores it.
    static void StoreScore(int value) {
        Core::Data()->GetProperty<int>("Game-Score")->SetValue(value);
        std::optional<bool> saved;
        Core::Data()->SaveAllImmediately([&saved](bool success) { saved = success; });
        Pump();
        ASSERT_EQ(saved, true);
    }

    static int Score() { return Core::Data()->GetProperty<int>("Game-Score")->Value(); }

    static std::shared_ptr<DataService> Service() { return std::dynamic_pointer_cast<DataService>(Core::Data()); }

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

TEST_F(DataServiceCoreTest, StartUpCreatesAndPublishesTheDefaultDataService) {
    Boot();
    const auto service = Service();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(Core::GetService<IDataService>(), Core::Data());
    EXPECT_EQ(Core::GetService<Halvoran::Data::Data>(), std::dynamic_pointer_cast<Halvoran::Data::Data>(service));
    EXPECT_NE(service->GetDataProvider("Local"), nullptr);
    EXPECT_EQ(service->DefaultContainerKey(), "Local");
}

// A switched profile is stored in the internal container and read from it after the restart,
// so the containers are opened for the new profile and show its data.
TEST_F(DataServiceCoreTest, SwitchedProfileTakesEffectAfterTheRestart) {
    Boot(TwoProfiles);
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), std::optional<std::string>("A"));
    StoreScore(5);
    std::weak_ptr<IDataService> first = Core::Data();

    Core::Data()->SwitchProfile("B");
    Pump();

    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), std::optional<std::string>("B"));
    EXPECT_EQ(Service()->ContainerControllers()->GetController("Local")->ProfileIdentifier(), "b");
    EXPECT_EQ(Score(), 0);
    StoreScore(8);

    Core::Data()->SwitchProfile("A");
    Pump();
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), std::optional<std::string>("A"));
    EXPECT_EQ(Score(), 5);
}

TEST_F(DataServiceCoreTest, SwitchingToTheCurrentProfileOnlyWarns) {
    Boot(TwoProfiles);
    int deinitializations = 0;
    Core::WillDeinitialize().Add([&deinitializations] { ++deinitializations; });
    std::weak_ptr<IDataService> first = Core::Data();

    Core::Data()->SwitchProfile("A");
    Pump();

    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Profile already set to 'A'"), 1);
    EXPECT_EQ(deinitializations, 0);
    EXPECT_FALSE(first.expired());
}

TEST_F(DataServiceCoreTest, ClearAllAndReinitializeRestartsEvenWhenClearingIsDisabled) {
    Boot(R"({"allowClear": false})");
    StoreScore(5);
    std::weak_ptr<IDataService> first = Core::Data();
    std::optional<bool> cleared;

    Core::Data()->ClearAllAndReinitialize([&cleared](bool success) { cleared = success; });
    Pump();

    EXPECT_EQ(cleared, false);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "'DataService' clearing properties is disabled in 'DataConfigNode'"),
              1);
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Score(), 5);
}

TEST_F(DataServiceCoreTest, ClearAndReinitializeWithoutCallbackClearsAndRestarts) {
    Boot();
    StoreScore(5);
    std::weak_ptr<IDataService> first = Core::Data();

    Core::Data()->ClearAndReinitialize("Local");
    Pump();

    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Score(), 0);
}

TEST_F(DataServiceCoreTest, DataCommandsSetPropertiesOfTheInstalledService) {
    Boot();
    auto holder = Engine::GameObject::Create("Data command holder");
    auto muted = holder->AddComponent<Halvoran::Data::SetBoolPropertyParam>();
    muted->propertyKey = "Game-Muted";
    muted->propertyValue = true;
    auto name = holder->AddComponent<Halvoran::Data::SetStringPropertyParam>();
    name->propertyKey = "Game-Name";
    name->propertyValue = "Ada";
    const auto nameProperty = Core::Data()->GetProperty<std::string>("Game-Name", std::string("Bo"), "Local");
    std::vector<std::string> heard;
    nameProperty->ValueChangedFrom().Add(
        [&heard](const std::string& now, const std::string& before) { heard.push_back(before + "->" + now); });

    Halvoran::Data::DataCommands::SetBoolProperty(*muted);
    Halvoran::Data::DataCommands::SetStringProperty(*name);

    // A key that no property had yet is created with the value.
    EXPECT_TRUE(Core::Data()->GetProperty<bool>("Game-Muted")->Value());
    EXPECT_EQ(nameProperty->Value(), "Ada");
    EXPECT_EQ(heard, std::vector<std::string>{"Bo->Ada"});
}

}  // namespace
}  // namespace DataServiceCoreTests
