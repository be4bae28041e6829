#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/controllers/ControllerTestSupport.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/reflection/RegistrationScope.h"
#include "base/ExceptionTypes.h"
#include "data/DataTestEnvironment.h"

namespace DataServiceTests {
namespace {

using namespace ControllerTests;
using Halvoran::Data::DataService;
using Halvoran::Data::IProfileState;

const Definition SteeredJson{SteeredProviderName, DictionaryFormatter, SerializationFormat::Json, true};

std::string Config(const std::vector<std::string>& containers, const std::string& extra = {}) {
    std::string list;
    for (const auto& container : containers) list += (list.empty() ? "" : ", ") + container;
    return R"({"data": {"dataContainers": [)" + list + "]" + (extra.empty() ? "" : ", " + extra) + "}}";
}

std::string SteeredContainer(const std::string& key, const std::string& extra = {}) {
    return ContainerJson(key, key, {SteeredJson}, extra);
}

class DataServiceTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        Halvoran::Data::RegisterSavingTypes(Halvoran::Utility::ReflectionUtility::Registry());
        service_ = std::make_shared<DataService>(DataTests::MakeDataEnvironment());
    }

    void TearDown() override {
        service_.reset();
        ControllerFixture::TearDown();
    }

    void Start(const std::string& json) {
        UseConfig(json);
        service_->Initialize();
        Pump();
    }

    void SaveAllNow() {
        std::optional<bool> saved;
        service_->SaveAllImmediately([&saved](bool success) { saved = success; });
        Pump();
        ASSERT_EQ(saved, true);
    }

    std::shared_ptr<DataService> service_;
};

// Every operation that needs the service initialized names itself in a warning and reports
// failure through its callback; nothing else happens.
TEST_F(DataServiceTest, OperationsBeforeInitializationWarnAndReportFailure) {
    struct Case {
        const char* warning;
        std::function<void(DataService&, std::function<void(bool)>)> call;
    };
    const auto withKey = [](std::function<void(bool)> done) {
        return [done](const std::string& key, bool success) { done(success && !key.empty()); };
    };
    const std::vector<Case> cases = {
        {"Cannot save all data until 'DataService' is initialized.", [](DataService& s, auto done) { s.SaveAll(done); }},
        {"Cannot save all data until 'DataService' is initialized.",
         [](DataService& s, auto done) { s.SaveAllImmediately(done); }},
        {"Cannot save data container 'Local' until 'DataService' is initialized.",
         [&](DataService& s, auto done) { s.Save("Local", withKey(done)); }},
        {"Cannot save data container 'Local' until 'DataService' is initialized.",
         [&](DataService& s, auto done) { s.SaveImmediately("Local", withKey(done)); }},
        {"Cannot save property 'Game-Score' until 'DataService' is initialized.",
         [&](DataService& s, auto done) { s.SaveProperty("Game-Score", withKey(done)); }},
        {"Cannot save property 'Game-Score' until 'DataService' is initialized.",
         [&](DataService& s, auto done) { s.SavePropertyImmediately("Game-Score", withKey(done)); }},
        {"Cannot initialize data container 'Local'. Data module is not yet initialized.",
         [](DataService& s, auto done) { s.InitializeDataContainer("Local", done); }},
        {"Cannot deinitialize data container 'Local'. Data module is not initialized.",
         [](DataService& s, auto done) { s.DeinitializeDataContainer("Local", done); }},
        {"Cannot save data of data container 'Local' until all data containers are initialized",
         [&](DataService& s, auto done) { s.CanSave("Local", withKey(done)); }},
        {"Cannot delete property 'Game-Score' until 'DataService' is initialized.",
         [](DataService& s, auto done) { s.DeleteProperty("Game-Score", done); }},
        {"Cannot delete properties until 'DataService' is initialized.",
         [](DataService& s, auto done) { s.DeleteProperties({"Game-Score"}, done); }},
    };
    // Getting a property needs no initialization; it belongs to no container until then.
    const auto score = service_->GetProperty<int>("Game-Score", 3);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->Value(), 3);

    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.warning);
        log_.Clear();
        std::optional<bool> answer;
        testCase.call(*service_, [&answer](bool success) { answer = success; });
        EXPECT_EQ(answer, false);
        EXPECT_EQ(log_.Count(Engine::LogType::Warning, testCase.warning), 1);
    }
    EXPECT_TRUE(service_->ContainsPropertyKey("Game-Score"));
    EXPECT_FALSE(service_->IsInitialized());
}

TEST_F(DataServiceTest, RemovingAPropertyRaisesRemovedThenDeletedWithItsKey) {
    Start("{}");
    ASSERT_TRUE(service_->IsInitialized());
    std::vector<std::string> journal;
    service_->PropertyRemoved().Add([&](const std::string& key) { journal.push_back("removed:" + key); });
    service_->PropertyDeleted().Add([&](const std::string& key) { journal.push_back("deleted:" + key); });
    service_->GetProperty<int>("Game-Score", 5);
    service_->GetProperty<bool>("Game-Seen", DataContainerKey("Local"));

    SaveAllNow();

    EXPECT_TRUE(service_->RemoveProperty("Game-Score"));
    EXPECT_FALSE(service_->RemoveProperty("Game-Score"));
    std::optional<bool> deleted;
    service_->DeleteProperty("Game-Seen", [&](bool success) { deleted = success; });
    Pump();

    EXPECT_EQ(deleted, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"removed:Game-Score", "deleted:Game-Score", "removed:Game-Seen",
                                                 "deleted:Game-Seen"}));
    EXPECT_FALSE(service_->ContainsPropertyKey("Game-Seen"));
}

TEST_F(DataServiceTest, DeletePropertiesRefusesAListNamingAKeyTwice) {
    Start("{}");
    service_->GetProperty<int>("Game-Score", 5);
    service_->GetProperty<int>("Game-Level", 2);
    SaveAllNow();

    std::optional<bool> twice;
    service_->DeleteProperties({"Game-Score", "Game-Score"}, [&](bool success) { twice = success; });
    Pump();
    EXPECT_EQ(twice, false);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Unable to remove all properties. Trying to remove properties that do not exist."),
              1);
    EXPECT_TRUE(service_->ContainsPropertyKey("Game-Score"));

    std::optional<bool> both;
    service_->DeleteProperties({"Game-Score", "Game-Level"}, [&](bool success) { both = success; });
    Pump();
    EXPECT_EQ(both, true);
    EXPECT_FALSE(service_->ContainsPropertyKey("Game-Score"));
    EXPECT_FALSE(service_->ContainsPropertyKey("Game-Level"));
}

TEST_F(DataServiceTest, TypedPropertiesShareOneObjectAndRefuseAnotherType) {
    Start("{}");
    const auto first = service_->GetProperty<int>("Game-Score", 5);
    const auto second = service_->GetProperty<int>("Game-Score", 9, "Local");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), 5);
    EXPECT_EQ(service_->GetProperty<bool>("Game-Score"), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Property with Key 'Game-Score' was already created with different type"),
              1);

    service_->SetPropertyValue<std::string>("Game-Name", "Ada", "Local");
    EXPECT_EQ(service_->GetProperty<std::string>("Game-Name", DataContainerKey("Local"))->Value(), "Ada");
    EXPECT_EQ(service_->GetProperties("Local").Count(), 2u);
}

// The configuration without profiles has the default profile only, and it is current.
TEST_F(DataServiceTest, ConfigurationWithoutProfilesHasTheDefaultProfile) {
    Start("{}");
    EXPECT_EQ(service_->GetProfilesKeys(), std::vector<std::string>{"DefaultProfile"});
    const auto profile = service_->GetProfile("DefaultProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->UniqueIdentifier(), "");
    EXPECT_EQ(service_->CurrentProfileKey(), std::optional<std::string>("DefaultProfile"));
    EXPECT_EQ(service_->InternalContainerKey(), "Internal");
    EXPECT_TRUE(service_->HasContainer("Internal"));
    EXPECT_FALSE(service_->HasContainer("Cloud"));

    service_->SwitchProfile("Other");
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Profile does not exist 'Other'"), 1);
}

// The profile state asks the containers in creation order and stops at the first one that holds
// data of the profile.
TEST_F(DataServiceTest, ProfileStateWalksTheContainersUntilOneHoldsData) {
    struct Case {
        const char* holder;
        std::vector<std::string> asked;
        bool isEmpty;
    };
    const std::vector<Case> cases = {
        {"One", {"IsProfileEmpty:One"}, false},
        {"Three", {"IsProfileEmpty:One", "IsProfileEmpty:Two", "IsProfileEmpty:Three"}, false},
        {"", {"IsProfileEmpty:One", "IsProfileEmpty:Two", "IsProfileEmpty:Three"}, true},
    };
    Start(Config({SteeredContainer("One"), SteeredContainer("Two"), SteeredContainer("Three")}));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.holder);
        Steerings::Calls().clear();
        for (const char* key : {"One", "Two", "Three"})
            Steerings::ByIdentifier()[key].profileEmpty = std::make_pair(true, std::string(key) != testCase.holder);

        std::optional<bool> success;
        std::shared_ptr<IProfileState> state;
        service_->GetProfileState("DefaultProfile", [&](bool ok, const std::shared_ptr<IProfileState>& answer) {
            success = ok;
            state = answer;
        });

        EXPECT_EQ(success, true);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Key(), "DefaultProfile");
        EXPECT_EQ(state->IsEmpty(), testCase.isEmpty);
        EXPECT_EQ(Steerings::Calls(), testCase.asked);
    }

    std::optional<bool> unknown;
    service_->GetProfileState("Nobody", [&](bool ok, const std::shared_ptr<IProfileState>& answer) {
        unknown = ok;
        EXPECT_FALSE(answer->IsEmpty());
    });
    EXPECT_EQ(unknown, false);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Profile does not exist 'Nobody'"), 1);
}

TEST_F(DataServiceTest, ProfilesStatesNeedACallback) {
    Start(Config({SteeredContainer("One")}, R"("profiles": [{"key": "A", "uniqueIdentifier": ""},
                                                             {"key": "B", "uniqueIdentifier": "b"}])"));
    EXPECT_THROW(service_->GetProfilesStates(nullptr), Halvoran::ArgumentNullException);

    Steerings::ByIdentifier()["One"].profileEmpty = std::make_pair(true, true);
    std::optional<bool> success;
    std::vector<std::string> keys;
    service_->GetProfilesStates([&](bool ok, const std::vector<std::shared_ptr<IProfileState>>& states) {
        success = ok;
        for (const auto& state : states) keys.push_back(state->Key());
    });
    EXPECT_EQ(success, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DataServiceTest, InitializationDoesNotWaitForTheOtherContainers) {
    Steerings::ByIdentifier()["Slow"].holdsInitialize = true;
    std::vector<std::string> succeeded;
    service_->ContainerInitializationSucceeded().Add([&](const std::string& key) { succeeded.push_back(key); });

    Start(Config({SteeredContainer("Slow")}));

    EXPECT_TRUE(service_->IsInitialized());
    EXPECT_TRUE(service_->IsContainerInitializing("Slow"));
    Steerings::AnswerInitialize("Slow", true);
    Pump();
    EXPECT_EQ(succeeded, (std::vector<std::string>{"Internal", "Slow"}));
    EXPECT_TRUE(service_->IsContainerInitialized("Slow"));
}

// The current profile is read from the internal container once its load has answered; the other
// containers are opened for that profile.
TEST_F(DataServiceTest, OtherContainersOpenForTheProfileStoredInTheInternalContainer) {
    const Definition internalDefinition{SteeredProviderName, DictionaryFormatter, SerializationFormat::Json, false};
    Store(internalDefinition, "-1", {Record<std::string>(DataService::CurrentProfileIdentifierPropertyKey, "b")});
    Steerings::ByIdentifier()["-1"].holdsInitialize = true;
    UseConfig(Config({SteeredContainer("Local")},
                     R"("profiles": [{"key": "A", "uniqueIdentifier": ""}, {"key": "B", "uniqueIdentifier": "b"}],
                        "internalDataContainer": )" +
                         ContainerJson("Internal", "-1", {internalDefinition})));

    service_->Initialize();
    Pump();
    EXPECT_FALSE(service_->IsInitialized());
    EXPECT_EQ(service_->ContainerControllers()->GetController("Local"), nullptr);

    Steerings::AnswerInitialize("-1", true);
    Pump();
    ASSERT_TRUE(service_->IsInitialized());
    const auto local = service_->ContainerControllers()->GetController("Local");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->ProfileIdentifier(), "b");
    EXPECT_EQ(service_->CurrentProfileKey(), std::optional<std::string>("B"));
}

TEST_F(DataServiceTest, ClearingIsRefusedWhenTheConfigurationDisallowsIt) {
    Start(Config({SteeredContainer("One")}, R"("allowClear": false)"));
    std::optional<bool> all;
    std::optional<bool> one;
    service_->ClearAll([&](bool success) { all = success; });
    service_->Clear("One", [&](bool success) { one = success; });
    EXPECT_EQ(all, false);
    EXPECT_EQ(one, false);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "'DataService' clearing properties is disabled in 'DataConfigNode'. Check remote config to "
                         "change this."),
              2);
}


TEST_F(DataServiceTest, DeinitializationSavesEverythingOnlyWhenConfigured) {
    for (const bool saveAll : {true, false}) {
        SCOPED_TRACE(saveAll);
        Engine::PlayerPrefs::DeleteAll();
        const std::string json =
            std::string(R"({"data": {"saveAllDataOnDeinitialization": )") + (saveAll ? "true" : "false") + "}}";
        service_ = std::make_shared<DataService>(DataTests::MakeDataEnvironment());
        Start(json);
        service_->GetProperty<int>("Game-Score")->SetValue(7);
        bool deinitialized = false;
        service_->Deinitialized().Add([&deinitialized] { deinitialized = true; });
        service_->Deinitialize();
        Pump();
        EXPECT_TRUE(deinitialized);
        EXPECT_FALSE(service_->IsInitialized());

        service_ = std::make_shared<DataService>(DataTests::MakeDataEnvironment());
        Start(json);
        EXPECT_EQ(service_->GetProperty<int>("Game-Score")->Value(), saveAll ? 7 : 0);
        service_->Deinitialize();
        Pump();
    }
}

TEST_F(DataServiceTest, ConfiguredFormerTypeNamesAreRegistered) {
    // The service adds the names to the program's registry, which the next run of the test shares.
    const Halvoran::Reflection::RegistrationScope scope(Halvoran::Utility::ReflectionUtility::Registry());
    Start(R"({"data": {"formerTypeNameDefinitions": [
        {"typeName": "Halvoran.Data.PropertyData", "formerTypeName": "Tests.Service.OldPropertyData"},
        {"typeName": "Tests.Service.Missing", "formerTypeName": "Tests.Service.OldMissing"}]}})");

    const auto* type = Halvoran::Utility::ReflectionUtility::GetTypeIncludingFormerNames("Tests.Service.OldPropertyData");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FullName(), "Halvoran.Data.PropertyData");
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Data Service unable to load type 'Tests.Service.Missing' from former type name definition. "
                         "Check 'DataConfigNode'."),
              1);
}

}  // namespace
}  // namespace DataServiceTests
