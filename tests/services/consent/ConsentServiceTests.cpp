/*
 * Drives ConsentService from a JSON configuration to its visible results: task results, change
 * events, stored statuses and log texts. Scripted views record each show and hold its answer open
 * until the test gives one, so a test can look at the state between question and answer. The views
 * and the in-memory store are named in the JSON, so tests reach them through shared static state
 * that SetUp resets. Start must follow any seeding of the store, because the service may already
 * ask while it initializes. The last fixture tests the preference-backed store by itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/ServicesTypes.h"
#include "services/consent/ConsentService.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/data/ConsentStatusDataTypes.h"
#include "services/consent/data/PlayerPrefsConsentStatusData.h"
#include "support/LogCapture.h"

namespace ConsentServiceTests {
namespace {

using namespace Halvoran::Consent;
using Halvoran::Task;
using Halvoran::TaskCompletionSource;

// What the scripted views were asked, and their pending answers, shared by all of them.
struct Script {
    // One call of Show. The answer stays incomplete until the test gives it, and its completion is
    // what marks the entry as answered.
    struct Shown {
        std::string view;
        std::vector<ConsentState> states;
        TaskCompletionSource<ConsentViewResult> answer;
    };
    // Holds the shows in call order and keeps answered entries, so its size counts the shows since
    // the test began.
    std::vector<Shown> shown;
    int open = 0;
    // Highest value that open has reached. It stays at 1 as long as no view opens before the
    // previous one was answered.
    int mostOpen = 0;
    // Makes Show throw before it records anything, as a view that fails to open.
    bool throwOnShow = false;

    // Answers the oldest unanswered show with every shown type at the status.
    void AnswerAll(ConsentStatus status) {
        for (auto& entry : shown) {
            if (entry.answer.IsCompleted()) continue;
            std::vector<ConsentState> states;
            for (const auto& state : entry.states) states.emplace_back(state.consentType, status);
            // Counts down before completing the answer: completion can run the service's next step
            // at once, which may call Show again. With the order reversed, open would reach 2 and
            // mostOpen would report an overlap that never was.
            --open;
            entry.answer.TrySetResult(ConsentViewResult(std::move(states)));
            return;
        }
        // Reached when every entry is answered already or nothing was shown, so a test that
        // expects an open view fails here and not at a later check.
        FAIL() << "no view is open";
    }
    // Answers the oldest unanswered show with an error and no states. Unlike AnswerAll it does
    // nothing when no view is open.
    void AnswerError(const std::string& error) {
        for (auto& entry : shown) {
            if (entry.answer.IsCompleted()) continue;
            --open;
            entry.answer.TrySetResult(ConsentViewResult::FromError(error));
            return;
        }
    }
};
// The script of the running test. Views are registered by type and name only, so they cannot be
// handed the fixture's script and find it here. It is set in SetUp and null between tests.
Script* script = nullptr;

// Each mask makes a type of its own, so that one template can be registered under several names.
// The mask is also what the view claims to support, whatever the configuration asks of it.
template <int Mask>
class ScriptedView : public IConsentView {
public:
    ConsentType SupportedConsentTypes() const override { return static_cast<ConsentType>(Mask); }
    Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override {
        // Throws ahead of the record, so a failed show adds no entry and leaves open as it was.
        if (script->throwOnShow) throw std::runtime_error("the plug-in is gone");
        // Records the states exactly as the service passed them, under a name made from the mask,
        // such as "View23".
        script->shown.push_back({"View" + std::to_string(Mask), states, {}});
        script->mostOpen = std::max(script->mostOpen, ++script->open);
        return script->shown.back().answer.GetTask();
    }
};

// A store in memory whose readiness the test decides.
struct MemoryStore : IConsentStatusData {
    // The members are static because the configuration names the store's type and the test never
    // holds the instance. Seeding values before Start therefore works as a stored earlier session.
    static inline std::map<ConsentType, ConsentStatus> values;
    static inline int saves = 0;
    // Completing this source makes the store ready. A test that wants to see the service wait puts
    // a fresh source here before Start.
    static inline TaskCompletionSource<bool> ready;
    Task<bool> WaitForInitialization() override { return ready.GetTask(); }
    ConsentStatus GetConsentStatus(ConsentType type) override {
        // A type that was never written reads as Unknown, which is how tests tell "undecided" from
        // a real answer.
        const auto found = values.find(type);
        return found == values.end() ? ConsentStatus::Unknown : found->second;
    }
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { values[type] = status; }
    Task<bool> SaveConsentStatuses() override {
        // Only counts. The statuses are already in values when a save is asked for.
        ++saves;
        return Task<bool>::FromResult(true);
    }
};

// Common ground of the service tests: registers the scripted types, builds the service with Start
// and collects its change events as text such as "Analytics=Granted".
class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        RegisterConsentTypes(registry);
        RegisterConsentStatusDataTypes(registry);
        // The configuration refers to views by these names. 23 leaves out the value 8, 31 covers
        // both, and 8 and 1 are views for a single type.
        RegisterConsentView<ScriptedView<23>>(registry, "Tests.View23");
        RegisterConsentView<ScriptedView<31>>(registry, "Tests.View31");
        RegisterConsentView<ScriptedView<8>>(registry, "Tests.View8");
        RegisterConsentView<ScriptedView<1>>(registry, "Tests.View1");
        RegisterConsentStatusData<MemoryStore>(registry, "Tests.MemoryStore");
        script = &script_;
        // The statics outlive each test, so they are emptied here; otherwise one test's decisions
        // would be the next one's stored statuses.
        MemoryStore::values.clear();
        MemoryStore::saves = 0;
        // A new source replaces the old one, which may be completed already, and is completed at
        // once so that tests need not care about readiness unless they replace it again.
        MemoryStore::ready = {};
        MemoryStore::ready.TrySetResult(true);
    }
    void TearDown() override {
        // The service ends while script still points to a live object. The check covers tests that
        // never create a service.
        if (service) service->Deinitialize();
        service.reset();
        script = nullptr;
    }

    // Builds the consent node around a comma-separated list of configuration objects, given
    // without brackets. An empty list still yields valid JSON. Store and management view default
    // to the scripted ones.
    static std::string Node(const std::string& configurations, const std::string& store = "Tests.MemoryStore",
                            const std::string& management = "Tests.View31") {
        return R"({"consent": {"consentTypeViewConfigurations": [)" + configurations +
               R"(], "consentManagementViewTypeName": ")" + management + R"(", "consentStatusDataTypeName": ")" +
               store + R"("}})";
    }
    // May be called again within a test, after Deinitialize on the previous service; script,
    // stored values and collected events carry over to the second run.
    void Start(const std::string& json) {
        config = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json));
        // The service asks for the configuration through a callback that reads the fixture's
        // member, so config has to be set first.
        service = std::make_shared<ConsentService>(ConsentService::Environment{.config = [this] { return config; }, .controller = {}});
        service->Initialize();
        // Subscribes after Initialize, so a change raised during initialization does not appear in
        // events.
        changes = service->ConsentStatusChanged().Subscribe([this](ConsentType type, ConsentStatus status) {
            events.push_back(ConsentTypeName(type) + "=" + Halvoran::Reflection::EnumMemberName(status));
        });
    }

    Script script_;
    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<ConsentService> service;
    std::vector<std::string> events;
    Halvoran::ScopedSubscription changes;
};

// 23 is 1 + 2 + 4 + 16: PrivacyPolicy, Analytics, Profiling and Over16YearsOld. The missing 8 is
// AdvertisingIdentifier, which the next configuration gives to another view.
const std::string Screen23 = R"({"consentType": 23, "consentViewTypeName": "Tests.View23"})";
const std::string Device8 = R"({"consentType": 8, "consentViewTypeName": "Tests.View8"})";

// Follows one grant from the view's answer to events, store and result, then repeats it to show
// that only real changes are raised and saved.
TEST_F(ConsentServiceTest, GrantingTheFirstRunScreenChangesFourTypesInValueOrderAndSavesOnce) {
    Start(Node(Screen23 + "," + Device8));
    auto result = service->AskForConsentAsync(static_cast<ConsentType>(23));
    // The store is ready, so the view is shown before AskForConsentAsync returns and no waiting is
    // needed here.
    ASSERT_EQ(script_.shown.size(), 1u);
    EXPECT_EQ(script_.shown[0].states.size(), 4u);
    script_.AnswerAll(ConsentStatus::Granted);
    ASSERT_TRUE(result.IsCompleted());
    ASSERT_FALSE(result.Result().HasError());
    EXPECT_EQ(result.Result().ConsentsStates()->size(), 4u);
    // Events come in ascending order of the type's value, 1, 2, 4, 16, one for each changed type,
    // while the four changes share a single save.
    EXPECT_EQ(events, (std::vector<std::string>{"PrivacyPolicy=Granted", "Analytics=Granted", "Profiling=Granted",
                                                "Over16YearsOld=Granted"}));
    EXPECT_EQ(MemoryStore::saves, 1);
    EXPECT_EQ(service->GetConsentStatus(ConsentType::Profiling), ConsentStatus::Granted);

    // The same answer again changes nothing and saves nothing.
    events.clear();
    // Asks for one type of the four, yet the view covering it is opened for all it covers.
    auto again = service->AskForConsentAsync(ConsentType::Analytics);
    ASSERT_EQ(script_.shown.size(), 2u);
    EXPECT_EQ(script_.shown[1].states.size(), 4u) << "the view's whole mask is shown";
    script_.AnswerAll(ConsentStatus::Granted);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(MemoryStore::saves, 1);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct EdgeCase {
    std::string name;
    std::string configurations;
    ConsentType asked;
    std::string error;        // expected error, empty for success
    std::size_t viewsShown;   // views shown before the answer
    std::string logged;       // a text the log must hold
};

class ConsentServiceEdgeCases : public ConsentServiceTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ConsentServiceEdgeCases, AskEndsAsConfigured) {
    const auto& c = GetParam();
    MemoryStore::ready = {};  // the store is not ready: errors that come at once do not wait for it
    Start(Node(c.configurations));
    auto result = service->AskForConsentAsync(c.asked);
    // An ask still pending here is waiting for the store, so it is released now. Asks that failed
    // or had nothing to do have completed without it.
    if (!result.IsCompleted()) MemoryStore::ready.TrySetResult(true);
    // Counted before any answer: with two views configured only the first is open, so TwoViews
    // expects 1. The loop that follows goes on answering as long as an answer opens another view.
    EXPECT_EQ(script_.shown.size(), c.viewsShown);
    while (script_.open > 0) script_.AnswerAll(ConsentStatus::Denied);
    ASSERT_TRUE(result.IsCompleted());
    // A successful result has an empty error text, so one comparison covers both outcomes.
    EXPECT_EQ(result.Result().Error(), c.error);
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// UncoveredType asks for 8 where only 23 is configured. ViewTooNarrow gives mask 3 to a view that
// supports 1, so the asked type 2 has no usable view. UnknownViewName drops its configuration,
// which leaves the type as unsupported as if it had never been listed. NothingAsked succeeds
// without a view.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentServiceEdgeCases,
    ::testing::Values(
        EdgeCase{"UncoveredType", Screen23, ConsentType::AdvertisingIdentifier,
                 "Unable to ask for consent. Unsupported consent type.", 0,
                 "ConsentService AskForConsentAsync unable to ask for consent of type 'AdvertisingIdentifier'. Supported "
                 "consent types are 'PrivacyPolicy, Analytics, Profiling, Over16YearsOld'."},
        EdgeCase{"ViewTooNarrow", R"({"consentType": 3, "consentViewTypeName": "Tests.View1"})", ConsentType::Analytics,
                 "Configuration error. Invalid consent type for view.", 0, "'View1' does not support consent types"},
        EdgeCase{"UnknownViewName", R"({"consentType": 3, "consentViewTypeName": "Tests.Missing"})",
                 ConsentType::Analytics, "Unable to ask for consent. Unsupported consent type.", 0,
                 "ConsentService consent view type 'Tests.Missing' not found. Check 'ConsentConfigNode'."},
        EdgeCase{"NothingAsked", Screen23, ConsentType::None, "", 0, ""},
        EdgeCase{"TwoViews", Screen23 + "," + Device8, ConsentType::All, "", 1, ""}),
    [](const auto& param) { return param.param.name; });

// Two configurations name View23, with masks 1 and 2, and become one entry with mask 3. The entry
// with mask 64 is listed first in the JSON but comes out last, so the order is not that of the
// list.
TEST_F(ConsentServiceTest, ConfigurationsOfOneViewMergeAndAMaskWithoutPriorityBitsSortsLast) {
    Start(Node(R"({"consentType": 64, "consentViewTypeName": "Tests.View31"},)"
               R"({"consentType": 1, "consentViewTypeName": "Tests.View23"},)"
               R"({"consentType": 2, "consentViewTypeName": "Tests.View23"})"));
    const auto& views = service->ConsentViewsInfo();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->consentType, ConsentType::PrivacyPolicy | ConsentType::Analytics);
    EXPECT_EQ(views[1]->consentType, static_cast<ConsentType>(64));
}

// A status belongs to one type. A combined value gets Unknown and a log entry for each call, hence
// the count of 2.
TEST_F(ConsentServiceTest, MasksAreNoSingleStatus) {
    Start(Node(Screen23));
    EXPECT_EQ(service->GetConsentStatus(ConsentType::All), ConsentStatus::Unknown);
    EXPECT_EQ(service->GetConsentStatus(ConsentType::PrivacyPolicy | ConsentType::Analytics), ConsentStatus::Unknown);
    EXPECT_EQ(log.Count("ConsentService GetConsentStatus invalid 'consentType'. GetConsentStatus method does not "
                        "support 'consentType' parameter in form of bitmask."),
              2);
}

// Three requests made before any answer form a queue that asks and the management view share. Each
// answer, even an error, lets the next one open.
TEST_F(ConsentServiceTest, TwoAsksAtOnceShowOneViewAtATime) {
    Start(Node(Screen23));
    auto first = service->AskForConsentAsync(static_cast<ConsentType>(23));
    auto second = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    auto management = service->OpenConsentManagementAsync();
    // Only the first request has reached a view; the other two wait without having been given
    // their states.
    ASSERT_EQ(script_.shown.size(), 1u);
    script_.AnswerAll(ConsentStatus::Granted);
    EXPECT_TRUE(first.IsCompleted());
    ASSERT_EQ(script_.shown.size(), 2u);
    // The second ask starts from the first one's decisions.
    EXPECT_EQ(script_.shown[1].states[0], ConsentState(ConsentType::PrivacyPolicy, ConsentStatus::Granted));
    // An error ends only the second ask. It does not undo the first one's grants or stop the
    // management request behind it.
    script_.AnswerError("closed");
    EXPECT_EQ(second.Result().Error(), "closed");
    ASSERT_EQ(script_.shown.size(), 3u);
    EXPECT_EQ(script_.shown[2].view, "View31");
    // The management view gets all five single types, including AdvertisingIdentifier, which no
    // configured ask view covers here.
    EXPECT_EQ(script_.shown[2].states.size(), 5u);
    script_.AnswerAll(ConsentStatus::Denied);
    EXPECT_FALSE(management.Result().HasError());
    EXPECT_EQ(script_.mostOpen, 1);
    // Analytics was granted by the first ask and is now denied, so the management view's answer
    // overwrites an earlier decision.
    EXPECT_EQ(service->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Denied);
}

// An exception from Show turns into the ask's error text instead of leaving the caller. The second
// ask shows that the failed one did not keep the queue blocked.
TEST_F(ConsentServiceTest, AViewThatThrowsEndsItsAskWithAnErrorAndTheNextAskStillRuns) {
    Start(Node(Screen23));
    script_.throwOnShow = true;
    auto failed = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(failed.Result().Error(), "the plug-in is gone");
    script_.throwOnShow = false;
    auto next = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    // The count is 1 and not 2 because the throwing show was never recorded.
    EXPECT_EQ(script_.shown.size(), 1u);
    script_.AnswerAll(ConsentStatus::Granted);
    EXPECT_FALSE(next.Result().HasError());
}

TEST_F(ConsentServiceTest, TheAutomaticAskSkipsDecidedTypesAndLogsItsFailure) {
    // Stored before Start, since the automatic ask reads the statuses during initialization. Three
    // of the four types in 23 remain undecided, so a view is still needed.
    MemoryStore::values[ConsentType::PrivacyPolicy] = ConsentStatus::Granted;
    Start(Node(R"({"consentType": 23, "consentViewTypeName": "Tests.View23", "askForConsentAutomatically": true})"));
    ASSERT_EQ(script_.shown.size(), 1u);
    script_.AnswerError("dismissed");
    ASSERT_TRUE(service->AutomaticAsk().IsCompleted());
    // The automatic ask has no caller to take its error, so the outcome is a plain false and the
    // reason goes to the log.
    EXPECT_FALSE(service->AutomaticAsk().Result());
    EXPECT_TRUE(log.Contains("ConsentService AskForConsentAutomatically failed: 'dismissed'."));
    service->Deinitialize();

    // Every automatic type decided: no view at all.
    for (const auto type : SingleConsentTypes) MemoryStore::values[type] = ConsentStatus::Denied;
    Start(Node(R"({"consentType": 23, "consentViewTypeName": "Tests.View23", "askForConsentAutomatically": true})"));
    // Still the one show from the first run, as the script is kept across both starts. With
    // nothing left to ask, the automatic ask counts as successful.
    EXPECT_EQ(script_.shown.size(), 1u);
    EXPECT_TRUE(service->AutomaticAsk().Result());
}

// Two incomplete configurations that the service survives: without a node it can show no view, and
// with an unknown store name it still asks but has nowhere to keep the answer.
TEST_F(ConsentServiceTest, WithoutNodeOrStoreNothingIsKept) {
    Start(R"({})");
    EXPECT_TRUE(log.Contains("'ConsentConfigNode' is not set up. This is required for ConsentService to work."));
    EXPECT_EQ(service->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Unknown);
    EXPECT_EQ(service->AskForConsentAsync(ConsentType::PrivacyPolicy).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");
    EXPECT_EQ(service->OpenConsentManagementAsync().Result().Error(), "Configuration consent view is not configured.");
    service->Deinitialize();

    Start(Node(Screen23, "Tests.NoSuchStore"));
    EXPECT_TRUE(log.Contains("ConsentStatusController could not create instance of 'Tests.NoSuchStore'. Consent "
                             "statuses won't be saved. Check 'ConsentConfigNode'"));
    auto result = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    script_.AnswerAll(ConsentStatus::Granted);
    EXPECT_FALSE(result.Result().HasError());
    // The ask itself succeeded with Granted, yet the status reads Unknown because no store holds
    // it.
    EXPECT_EQ(service->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Unknown);
}

// Without a list every type counts as automatic, but no view can ask: the automatic ask asks for
// the undecided types and reports that it could not. An empty list asks for nothing.
struct AutomaticCase {
    std::string name;
    // Ends with a comma when present, because it is placed directly before the next JSON member.
    std::string listMember;  // the JSON member of the list, or nothing
    // Whether an automatic ask is made. Without views it can only fail, so the expected result is
    // the opposite of this value.
    bool asks;
};

class ConsentServiceAutomaticAsk : public ConsentServiceTest, public ::testing::WithParamInterface<AutomaticCase> {};

TEST_P(ConsentServiceAutomaticAsk, AnAbsentListMakesEveryTypeAutomatic) {
    const auto& c = GetParam();
    // Decides one type in advance, which is why PrivacyPolicy is missing from the list of types in
    // the expected log text.
    MemoryStore::values[ConsentType::PrivacyPolicy] = ConsentStatus::Granted;
    Start(R"({"consent": {)" + c.listMember +
          R"("consentManagementViewTypeName": "Tests.View31", "consentStatusDataTypeName": "Tests.MemoryStore"}})");
    EXPECT_EQ(service->SupportedConsentTypes(), ConsentType::None);
    ASSERT_TRUE(service->AutomaticAsk().IsCompleted());
    EXPECT_EQ(service->AutomaticAsk().Result(), !c.asks);
    // Compares with asks rather than expecting true, so the Empty row also proves that the message
    // is absent.
    EXPECT_EQ(log.Contains("ConsentService AskForConsentAsync unable to ask for consent of type 'Analytics, Profiling, "
                           "AdvertisingIdentifier, Over16YearsOld'. Supported consent types are 'None'."),
              c.asks);
    EXPECT_EQ(log.Contains("ConsentService AskForConsentAutomatically failed: 'Unable to ask for consent. Unsupported "
                           "consent type.'."),
              c.asks);
    EXPECT_TRUE(script_.shown.empty());
    // The management view does not depend on the list.
    auto management = service->OpenConsentManagementAsync();
    ASSERT_EQ(script_.shown.size(), 1u);
    script_.AnswerAll(ConsentStatus::Denied);
    EXPECT_FALSE(management.Result().HasError());
}

// An absent list and an explicit null are treated alike; only a present, empty list turns the
// automatic ask off.
INSTANTIATE_TEST_SUITE_P(Table, ConsentServiceAutomaticAsk,
                         ::testing::Values(AutomaticCase{"Absent", "", true},
                                           AutomaticCase{"Null", R"("consentTypeViewConfigurations": null, )", true},
                                           AutomaticCase{"Empty", R"("consentTypeViewConfigurations": [], )", false}),
                         [](const auto& param) { return param.param.name; });

// The shipped node: the first-run screen for mask 23 (no declared member of the mask type), the
// device's decision for the identifier, neither asked by itself; every name resolves to a
// registered type of the program.
TEST_F(ConsentServiceTest, TheShippedNodeNamesRegisteredViewsAndStore) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "HALVORAN_SOURCE_DIR names the source tree";
    std::ifstream file(std::string(root) + "/resources/Core/config.json");
    std::stringstream text;
    text << file.rdbuf();
    // Adds the program's own types to the registry. The fixture's scripted types would not satisfy
    // the names in the shipped node.
    Game::RegisterServicesTypes(Halvoran::Utility::ReflectionUtility::Registry());
    Halvoran::Config::Config shipped(*Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(text.str()));
    const auto node = shipped.GetDeserializedPropertyTree<ConsentConfigNode>(ConsentConfigNode::ConfigKey);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->consentTypeViewConfigurations.has_value());
    std::vector<std::string> described;
    for (const auto& configuration : *node->consentTypeViewConfigurations) {
        // Gives each configuration as text, with " auto" appended when it asks by itself, so that
        // one comparison checks mask, view, order and flag.
        described.push_back(std::to_string(static_cast<int>(configuration.consentType)) + " " +
                            configuration.consentViewTypeName + (configuration.askForConsentAutomatically ? " auto" : ""));
        EXPECT_NE(FindConsentViewType(configuration.consentViewTypeName), nullptr) << configuration.consentViewTypeName;
    }
    EXPECT_EQ(described, (std::vector<std::string>{"23 Halvoran.Consent.ConsentScreen",
                                                   "8 Halvoran.Consent.AdvertisingIdentifierConsentView"}));
    EXPECT_EQ(node->consentManagementViewTypeName, "Halvoran.Consent.ConsentManagementScreen");
    EXPECT_NE(FindConsentViewType(node->consentManagementViewTypeName), nullptr);
    EXPECT_EQ(node->consentStatusDataTypeName, "Halvoran.Consent.DataServiceConsentStatusData");
    const auto* store = Halvoran::Utility::ReflectionUtility::GetTypeIncludingFormerNames(node->consentStatusDataTypeName);
    ASSERT_NE(store, nullptr);
    // Finding the name is not enough: the type must also implement the store interface to serve as
    // one.
    EXPECT_TRUE(Halvoran::Reflection::TypeOf<IConsentStatusData>().IsAssignableFrom(*store));
    // Compares whole lists, so that a failure prints the messages themselves.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{}) << "the node reads without complaint";
}

// The data-service store is named but the program has no data service: the service cannot start.
TEST_F(ConsentServiceTest, AStoreThatCannotBeMadeFailsTheStart) {
    // Builds the service by hand instead of through Start, so that only Initialize stands inside
    // the throw check. An unknown store name is merely logged, whereas a known type that cannot be
    // constructed stops the start.
    config = std::make_shared<Halvoran::Config::Config>(*Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        Node(Screen23, "Halvoran.Consent.DataServiceConsentStatusData")));
    service = std::make_shared<ConsentService>(ConsentService::Environment{.config = [this] { return config; }, .controller = {}});
    EXPECT_THROW(service->Initialize(), Halvoran::InvalidOperationException);
    // TearDown still calls Deinitialize on this service, which therefore has to accept one whose
    // start failed.
    EXPECT_FALSE(service->IsInitialized());
}

class PreferenceConsentStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Closes preferences that an earlier test may have left open before the root folder
        // changes, so this test does not go on with the old ones.
        Engine::PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(root.Path());
    }
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    TestSupport::TempFolder root;
};

// Pins the stored format: key "consent_status_" plus the type's name, and the status as an
// integer, 2 for Denied. Changing either would make existing decisions unreadable.
TEST_F(PreferenceConsentStore, FreshReadsUnknownAndAWriteIsTheIntegerUnderTheTypesKey) {
    PlayerPrefsConsentStatusData store;
    for (const auto type : SingleConsentTypes) EXPECT_EQ(store.GetConsentStatus(type), ConsentStatus::Unknown);
    EXPECT_TRUE(store.SaveConsentStatuses().Result());
    store.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Denied);
    // Closing before the reads makes them go through newly opened preferences. No
    // SaveConsentStatuses comes after the write, so the value has to survive without it.
    Engine::PlayerPrefs::Close();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_Analytics"), 2);
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Denied);
}

}  // namespace
}  // namespace ConsentServiceTests
