/*
 * Exercises the consent store that keeps its decisions in the data service, with a real service
 * over the preference store. The fixture registers the types and sets a configuration with two
 * containers; a test then starts a service, loads a container by key and gives the store a getter
 * for that service. Loading and saving finish through callbacks, so most results are read after
 * Pump has let queued work run. Covered are the wait for the container, where a decision lands,
 * saving at once, and a service that is not started or no longer there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/ExceptionTypes.h"
#include "data/DataTestEnvironment.h"
#include "data/containers/ContainerTestSupport.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/reflection/EnumDescription.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/data/ConsentStatusDataTypes.h"
#include "services/consent/data/DataServiceConsentStatusData.h"

namespace DataServiceConsentStatusDataTests {
namespace {

using namespace Halvoran::Consent;
using Halvoran::Data::DataService;

// A local container as the shipped one, but loaded only when the test says so and saving in
// batches: a save that is not immediate waits for a batch that never ends in these tests (they
// run no frame host), so only an immediate save reaches the preference store.
std::string Container(const std::string& key, const std::string& identifier) {
    return R"({"key": ")" + key + R"(", "initializeAutomatically": false, "uniqueDataIdentifier": ")" + identifier +
           R"(", "savingMode": 0, "enableSaveBatching": true, "serializeOnThread": true,
             "dataContainerDefinitionHistory": [{"providerTypeName": "Halvoran.Data.PreferencesDataProvider",
               "formatterTypeName": "Halvoran.Data.StringContainerToDictionaryProviderFormatter",
               "serializationFormat": 0, "enableProfileSupport": true}]})";
}

// "Other" stands first while "Local" is the default, so a store that just took the first container
// of the list would fail the tests below.
const std::string DataNode = R"({"data": {"defaultLocalDataContainerKey": "Local", "dataContainers": [)" +
                             Container("Other", "7") + ", " + Container("Local", "0") + "]}}";

class DataServiceConsentStore : public DataTests::DataFixture {
protected:
    // The base fixture comes first, and the types are registered before the configuration is set,
    // since the node refers to its provider and formatter by type name.
    void SetUp() override {
        DataFixture::SetUp();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Data::RegisterSavingTypes(registry);
        RegisterConsentTypes(registry);
        RegisterConsentStatusDataTypes(registry);
        UseConfig(DataNode);
    }
    void TearDown() override {
        Pump();
        DataFixture::TearDown();
    }

    // A data service started over the preference store, with no container loaded yet.
    static std::shared_ptr<DataService> StartDataService() {
        auto service = std::make_shared<DataService>(DataTests::MakeDataEnvironment());
        service->Initialize();
        Pump();
        EXPECT_TRUE(service->IsInitialized());
        return service;
    }
    // Gives true only if the callback ran and reported success. An optional left empty, because no
    // callback came during Pump, compares unequal to true just as a reported false does, so both
    // give false.
    static bool Load(DataService& service, const std::string& containerKey) {
        std::optional<bool> loaded;
        service.InitializeDataContainer(containerKey, [&loaded](bool success) { loaded = success; });
        Pump();
        return loaded == true;
    }
    // The getter holds its own shared pointer, so the service lives at least as long as the getter
    // does.
    static std::unique_ptr<DataServiceConsentStatusData> StoreOver(const std::shared_ptr<DataService>& service) {
        return std::make_unique<DataServiceConsentStatusData>([service] { return service; });
    }
};

TEST_F(DataServiceConsentStore, WaitsForTheDefaultLocalContainerAndNoOther) {
    const auto service = StartDataService();
    const auto store = StoreOver(service);
    auto ready = store->WaitForInitialization();
    auto second = store->WaitForInitialization();
    EXPECT_FALSE(ready.IsCompleted());

    ASSERT_TRUE(Load(*service, "Other"));
    EXPECT_FALSE(ready.IsCompleted()) << "another container's success is not the local one's";

    ASSERT_TRUE(Load(*service, "Local"));
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_TRUE(ready.Result());
    EXPECT_TRUE(second.IsCompleted());
    // Once loaded, a wait is over at once.
    EXPECT_TRUE(store->WaitForInitialization().IsCompleted());
}

TEST_F(DataServiceConsentStore, FreshReadsUnknownAndWritesGoUnderTheTypesKeyInTheLocalContainer) {
    const auto service = StartDataService();
    ASSERT_TRUE(Load(*service, "Local"));
    const auto store = StoreOver(service);
    for (const auto type : SingleConsentTypes) {
        SCOPED_TRACE(Halvoran::Reflection::EnumMemberName(type));
        // Nothing is stored yet, and that must stay distinct from a refusal: the answer is
        // Unknown, not Denied.
        EXPECT_EQ(store->GetConsentStatus(type), ConsentStatus::Unknown);
    }

    store->SetConsentStatus(ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_EQ(store->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Denied);
    // The property is the data service's own, shared with every other reader of the key.
    const auto property = service->GetProperty<ConsentStatus>("consent_status_Analytics", ConsentStatus::Unknown, "Local");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->Value(), ConsentStatus::Denied);
    // The key is written out here: the prefix "consent_status_" plus the type's name. Changing
    // that rule would make decisions stored under the old keys read as Unknown.
    EXPECT_TRUE(service->GetProperties("Local").ContainsKey("consent_status_Analytics"));
}

// The player grants and the application is killed at once: no shutdown, no later save. The
// decision must come back on the next start.
TEST_F(DataServiceConsentStore, AGrantSurvivesAKillRightAfterItsSave) {
    const auto first = StartDataService();
    ASSERT_TRUE(Load(*first, "Local"));
    const auto store = StoreOver(first);
    store->SetConsentStatus(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    store->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Denied);
    // This save has to be an immediate one: a batched save would still be waiting when the
    // preference store is closed below, and both decisions would be lost.
    auto saved = store->SaveConsentStatuses();
    Pump();
    ASSERT_TRUE(saved.IsCompleted());
    EXPECT_TRUE(saved.Result());

    // The killed run's service is never stopped; the next run opens the stored data anew.
    Engine::PlayerPrefs::Close();
    const auto next = StartDataService();
    ASSERT_TRUE(Load(*next, "Local"));
    const auto reopened = StoreOver(next);
    EXPECT_EQ(reopened->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Granted);
    EXPECT_EQ(reopened->GetConsentStatus(ConsentType::Profiling), ConsentStatus::Denied);
    EXPECT_EQ(reopened->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
}

TEST_F(DataServiceConsentStore, ASaveBeforeTheDataServiceStartedReportsFalse) {
    // Initialize is not called, so there is no started service to save with. The task must still
    // complete, with false, and not stay open.
    const auto service = std::make_shared<DataService>(DataTests::MakeDataEnvironment());
    const auto store = StoreOver(service);
    auto saved = store->SaveConsentStatuses();
    Pump();
    ASSERT_TRUE(saved.IsCompleted());
    EXPECT_FALSE(saved.Result());
}

TEST_F(DataServiceConsentStore, WithoutADataServiceItCannotBeMadeAndAVanishedOneReadsUnknown) {
    try {
        // The getter is asked during construction, and a null service there throws at once. FAIL
        // records its failure and returns, so the handler below does not swallow it.
        DataServiceConsentStatusData store([] { return std::shared_ptr<Halvoran::Data::IDataService>(); });
        FAIL() << "made without a data service";
    } catch (const Halvoran::InvalidOperationException& exception) {
        EXPECT_STREQ(exception.what(),
                     "DataServiceConsentStatusData requires Data module that is not installed. Either install Data "
                     "module or change '$consentStatusDataTypeName' in '$ConsentConfigNode'.");
    }

    auto service = StartDataService();
    ASSERT_TRUE(Load(*service, "Local"));
    // The test and the getter share this slot. Emptying it takes the service away from the store,
    // while the local pointer keeps the service itself alive for the last check.
    auto current = std::make_shared<std::shared_ptr<DataService>>(service);
    DataServiceConsentStatusData store([current] { return *current; });
    store.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    current->reset();
    // Cleared so that the count below covers just the one read and the one write that follow: 1 +
    // 1 = 2 messages.
    log_.Clear();
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
    store.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_EQ(log_.Count("IDataService not found. Make sure Data module is installed when using "
                         "'DataServiceConsentStatusData'."),
              2);
    EXPECT_FALSE(store.SaveConsentStatuses().Result());
    // The write of Denied had no service to go to, so the earlier Granted is still there.
    EXPECT_EQ(service->GetProperty<ConsentStatus>("consent_status_Analytics", ConsentStatus::Unknown, "Local")->Value(),
              ConsentStatus::Granted);
}

}  // namespace
}  // namespace DataServiceConsentStatusDataTests
