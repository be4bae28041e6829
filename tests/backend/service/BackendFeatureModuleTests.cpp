/*
 * Tests the base class of the backend's feature modules through a small module that counts what
 * reaches it. Data arrives as trees raised on the backend's event, refresh flags are collected
 * from the module, and a hook tells it when local data can be read. The tests raise these events
 * by hand and check that a module picks out its own key, reads local data once, and takes no
 * further part after Deinitialize.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/service/FlagsDataService.h"
#include "backend/records/RewardData.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "support/FakeBackendServiceBase.h"

namespace BackendServiceTests {
namespace {

using Halvoran::GameBackend::BackendFeatureModule;
using Halvoran::GameBackend::RewardData;

// Adds the life cycle that the fake base does not define; the events and the flag list used below
// come from that base.
class TestBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// A module of the frame's shape: a reward record under its own key, one stale flag, one stored
// value.
class TestModule : public BackendFeatureModule {
public:
    explicit TestModule(Environment environment) : BackendFeatureModule(std::move(environment)) {}

    std::shared_ptr<RewardData> record;
    int changes = 0;
    int localReads = 0;
    std::vector<std::string> flags;

protected:
    void OnInitializeModule() override {
        // Made through Listen, so the base class owns the subscription and ends it on Deinitialize
        // without code in this module.
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // This module starts empty when its key is missing.
            record = ReadRecord<RewardData>(userData, "testUserData");
            // Counts trees, not records: a tree without the key adds one as well.
            ++changes;
        });
        // Hands out a pointer to the module's own list, which is read at the time of collecting.
        // Flags set after Initialize are therefore seen.
        AddRefreshFlagsCallback([this]() -> const std::vector<std::string>* { return &flags; });
    }
    void OnLocalDataReady() override { ++localReads; }
};

class BackendFeatureModuleTest : public ::testing::Test {
protected:
    // The records a tree may name must be known, as they are in the app.
    void SetUp() override { Halvoran::GameBackend::RegisterBackendTypes(Halvoran::Utility::ReflectionUtility::Registry()); }

    static std::shared_ptr<Halvoran::PropertyTree> Tree(const std::string& json) {
        return Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    }

    std::shared_ptr<TestBackend> backend = std::make_shared<TestBackend>();
    std::shared_ptr<FlagsDataService> data = std::make_shared<FlagsDataService>();
};

TEST_F(BackendFeatureModuleTest, ReadsItsKeyAndAcceptsTreesWithoutIt) {
    TestModule module(BackendFeatureModule::Environment{backend, data});
    module.Initialize();
    // The data service is ready from the start here, so the hook runs during Initialize without
    // waiting for an event.
    EXPECT_EQ(module.localReads, 1);

    backend->UserDataEntryReceived().Invoke(Tree(R"({"testUserData":{"name":"SC","count":4}})"));
    ASSERT_TRUE(module.record);
    EXPECT_EQ(module.record->name, "SC");
    EXPECT_EQ(module.record->count, 4);

    backend->UserDataEntryReceived().Invoke(Tree(R"({"otherUserData":{}})"));
    // The second tree was delivered, and it replaced the record of the first with null instead of
    // leaving the old one in place.
    EXPECT_EQ(module.changes, 2);
    EXPECT_FALSE(module.record);
}

TEST_F(BackendFeatureModuleTest, DeinitializeEndsTheSubscriptionsAndLeavesTheRefresh) {
    TestModule module(BackendFeatureModule::Environment{backend, data});
    module.Initialize();
    module.flags = {"UserData"};
    std::vector<std::string> collected;
    backend->GetIntervalDataRefreshFlags().Collect(collected);
    EXPECT_EQ(collected, std::vector<std::string>{"UserData"});

    module.Deinitialize();
    EXPECT_FALSE(module.IsInitialized());
    // The list still holds "UserData" from the first call. That it ends up empty shows that the
    // module's flags are gone and that old entries do not stay.
    backend->GetIntervalDataRefreshFlags().Collect(collected);
    EXPECT_TRUE(collected.empty());
    // The event lives on in the backend after the module has stopped; a subscription left behind
    // would raise the count.
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_EQ(module.changes, 0);
}

TEST_F(BackendFeatureModuleTest, StoredValuesAreReadOnceTheLocalContainerIsReady) {
    auto late = std::make_shared<FlagsDataService>();
    // Has to be set before Initialize, which would otherwise find the container ready and read at
    // once.
    late->localInitialized = false;
    TestModule module(BackendFeatureModule::Environment{backend, late});
    module.Initialize();
    EXPECT_EQ(module.localReads, 0);
    // The event names the container that became ready; another container's key must not start the
    // read.
    late->ContainerInitializationSucceeded().Invoke("Other");
    EXPECT_EQ(module.localReads, 0);
    late->localInitialized = true;
    late->ContainerInitializationSucceeded().Invoke(FlagsDataService::LocalKey);
    // Sent twice on purpose: the hook answers the first and must not run again for the second.
    late->ContainerInitializationSucceeded().Invoke(FlagsDataService::LocalKey);
    EXPECT_EQ(module.localReads, 1);
}

TEST_F(BackendFeatureModuleTest, ARecordNamingAForeignTypeIsRefused) {
    // The tree names a type other than the RewardData that was asked for. The read answers with
    // null and does not build that other type.
    const auto tree = Tree(R"({"testUserData":{"core_InstanceType":"Halvoran.GameBackend.UserData","name":"x"}})");
    EXPECT_FALSE(BackendFeatureModule::ReadRecord<RewardData>(tree, "testUserData"));
}

}  // namespace
}  // namespace BackendServiceTests
