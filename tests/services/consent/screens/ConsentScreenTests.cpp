/*
 * Drives the consent screens through the Android bridge and checks both directions: the JSON
 * request that goes to the plug-in and the states made from its answer. A test queues answers and
 * calls the Show helper, which waits for the plug-in thread and then runs the callbacks on the
 * main thread, so an answered task is complete on return. With no answer queued, the screen and
 * its task stay open. Request building and response mapping are also tested directly, without
 * showing a screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/CanvasSnapshot.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/screens/AndroidConsentScreenNativeProxy.h"
#include "services/consent/screens/AndroidConsentScreenNativeProxyWrapper.h"
#include "services/consent/screens/ConsentManagementScreen.h"
#include "services/consent/screens/ConsentScreen.h"
#include "services/consent/screens/ConsentScreenTypes.h"
#include "support/LogCapture.h"

namespace ConsentScreenTests {

using namespace Halvoran::Consent;
using Halvoran::Utility::ThreadUtility;
using Plugin = ::Android::Plugins::ConsentScreenPlugin;
using Answer = Plugin::Answer;

constexpr ConsentType P = ConsentType::PrivacyPolicy;
constexpr ConsentType A = ConsentType::Analytics;
constexpr ConsentType F = ConsentType::Profiling;
constexpr ConsentType I = ConsentType::AdvertisingIdentifier;
constexpr ConsentType O = ConsentType::Over16YearsOld;
constexpr ConsentStatus U = ConsentStatus::Unknown;
constexpr ConsentStatus G = ConsentStatus::Granted;
constexpr ConsentStatus D = ConsentStatus::Denied;

std::string ReadFixture(const std::string& name) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    // A file that cannot be opened gives an empty string; the callers assert on that first, so an
    // absent fixture is not mistaken for a wrong request. Without the variable the path is
    // relative to the working directory.
    std::ifstream file(std::string(root ? root : ".") + "/tests/fixtures/consent/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parses the text and prints it again with indentation, so the spacing of the request does not
// matter. The golden file is compared as it stands: it must be in this printer's format and end
// with one newline.
std::string Pretty(const std::string& json) {
    using Halvoran::Serialization::Json::Json;
    return Json::GetJsonFromPropertyTree(Json::GetPropertyTreeFromJson(json), true) + "\n";
}

// The screens over the Android bridge and the stand-in plug-in, without a configuration tree,
// localization or metadata: the node's defaults are sent as written.
class ConsentScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        RegisterConsentTypes(registry);
        RegisterConsentScreenTypes(registry);
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = Plugin::Install();
    }
    void TearDown() override {
        Plugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
        Engine::PlayerLoop::Reset();
    }

    static ConsentScreenBase::Environment Environment() {
        return {.config = {}, .localization = {}, .applicationMetadata = {}, .createBridge = [] {
                    return std::make_shared<AndroidConsentScreenNativeProxyWrapper>();
                }};
    }

    // Shows the screen and lets the plug-in answer.
    Halvoran::Task<ConsentViewResult> Show(const std::shared_ptr<ConsentScreenBase>& view, const std::vector<ConsentState>& states) {
        // The wait must come before the callbacks are run: the plug-in answers on its own thread,
        // and running the callbacks too early could find none queued. An open screen without an
        // answer also counts as idle, so the helper can return a task that is still incomplete.
        auto task = view->Show(states);
        EXPECT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
        return task;
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Plugin> plugin;
};

// The numbers in these names are sums of the type bits. The second list adds the advertising
// identifier: 31 - 23 = 8.
const std::vector<ConsentState> Unknown23{{P, U}, {A, U}, {F, U}, {O, U}};
const std::vector<ConsentState> All31{{P, G}, {A, G}, {F, D}, {I, G}, {O, G}};

TEST_F(ConsentScreenTest, TheFirstRunRequestMatchesTheGoldenJson) {
    // Queued before the screen is shown; without an answer the screen would stay open and the task
    // incomplete.
    plugin->QueueAnswers({*Answer::Parse("grant-all")});
    const auto task = Show(std::make_shared<ConsentScreen>(Environment()), Unknown23);

    ASSERT_EQ(plugin->Requests().size(), 1u);
    const auto expected = ReadFixture("consent_screen_request_23.json");
    ASSERT_FALSE(expected.empty()) << "fixture missing";
    EXPECT_EQ(Pretty(plugin->Requests()[0]), expected);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(*task.Result().ConsentsStates(), (std::vector<ConsentState>{{P, G}, {A, G}, {F, G}, {O, G}}));
    EXPECT_TRUE(log.Contains("ConsentScreen::Show"));
    // The environment has no localization, so the view logs this and sends the node's own texts.
    EXPECT_TRUE(log.Contains("There is no Localization module in the project. Check your Consent Screen Config Node."));
}

TEST_F(ConsentScreenTest, TheManagementRequestMatchesTheGoldenJson) {
    // This answer changes one state here: Analytics goes from Granted to Denied. Profiling was
    // already Denied, and the policy and age states stay Granted.
    plugin->QueueAnswers({*Answer::Parse("required-only")});
    const auto task = Show(std::make_shared<ConsentManagementScreen>(Environment()), All31);

    ASSERT_EQ(plugin->Requests().size(), 1u);
    const auto expected = ReadFixture("consent_management_request_31.json");
    ASSERT_FALSE(expected.empty()) << "fixture missing";
    EXPECT_EQ(Pretty(plugin->Requests()[0]), expected);
    // The hidden entries come back as sent: the accepted terms and the device's decision stay.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(*task.Result().ConsentsStates(), (std::vector<ConsentState>{{P, G}, {A, D}, {F, D}, {I, G}, {O, G}}));
}

TEST_F(ConsentScreenTest, RequestsHoldOnlyTheEntriesOfTheGivenTypes) {
    const auto view = std::make_shared<ConsentScreen>(Environment());
    const ConsentScreenConfigNode node;
    const auto request = view->PrepareRequest(node, {{A, G}}, false);
    ASSERT_EQ(request.Consents.size(), 1u);
    EXPECT_EQ(request.Consents[0].Type, A);
    EXPECT_TRUE(request.Consents[0].Granted);

    const auto over16 = view->PrepareRequest(node, {{O, G}}, false);
    ASSERT_EQ(over16.Consents.size(), 1u);
    // The age type shares its entry with the privacy policy, so asking for O alone gives an entry
    // for P | O, and its Granted follows the O that was passed.
    EXPECT_EQ(over16.Consents[0].Type, P | O);
    EXPECT_TRUE(over16.Consents[0].Granted);

    const auto management = std::make_shared<ConsentManagementScreen>(Environment())->PrepareRequest(node, {{I, D}}, false);
    ASSERT_EQ(management.Consents.size(), 3u);  // the identifier entry and the two data links
    EXPECT_EQ(management.Consents[0].Type, I);
    EXPECT_FALSE(management.Consents[0].Granted);
    // A link carries no type bits, so a response cannot grant anything through it.
    EXPECT_EQ(management.Consents[1].Type, ConsentType::None);
}

// The expected list runs parallel to the five types asked for in the test body, so both must keep
// the same order and length.
struct MappingCase {
    std::string name;
    std::vector<Consent> entries;
    std::vector<ConsentStatus> expected;  // for P, A, F, I, O
};

Consent Entry(ConsentType type, bool granted) {
    Consent entry;
    entry.Type = type;
    entry.Granted = granted;
    return entry;
}

class ConsentResponseMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ConsentResponseMappingTest, EachStateIsGrantedOnlyByAGrantedEntryHoldingAllItsBits) {
    const std::vector<ConsentState> asked{{P, U}, {A, U}, {F, U}, {I, U}, {O, U}};
    const auto states = ConsentScreenBase::MapResponse({GetParam().entries}, asked);
    ASSERT_EQ(states.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(states[i].consentType, asked[i].consentType);
        EXPECT_EQ(states[i].consentStatus, GetParam().expected[i]) << ConsentTypeName(asked[i].consentType);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentResponseMappingTest,
    ::testing::Values(
        MappingCase{"Type17GrantsPolicyAndAge", {Entry(F, false), Entry(A, false), Entry(P | O, true)}, {G, D, D, D, G}},
        MappingCase{"AGrantedLinkEntryGrantsNothing", {Entry(ConsentType::None, true)}, {D, D, D, D, D}},
        MappingCase{"MissingEntriesAreDenied", {Entry(A, true)}, {D, G, D, D, D}},
        MappingCase{"NoEntriesDenyAll", {}, {D, D, D, D, D}},
        MappingCase{"AnyGrantedEntryWithTheBitsCounts", {Entry(P | O, false), Entry(ConsentType::All, true)}, {G, G, G, G, G}},
        MappingCase{"AnEntryWithPartOfTheBitsDoesNotGrantOthers", {Entry(P, true)}, {G, D, D, D, D}}),
    [](const ::testing::TestParamInfo<MappingCase>& param) { return param.param.name; });

struct FailureCase {
    std::string name;
    Answer answer;
};

class ConsentScreenFailureTest : public ConsentScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConsentScreenFailureTest, AnAnswerThatIsNoResponseIsAnErrorAndTheViewIsFreeAgain) {
    plugin->QueueAnswers({GetParam().answer, *Answer::Parse("grant-all")});
    const auto view = std::make_shared<ConsentScreen>(Environment());
    const auto task = Show(view, Unknown23);

    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().HasError());
    EXPECT_FALSE(task.Result().ConsentsStates().has_value());
    EXPECT_FALSE(task.Result().Error().empty());

    // A view that stayed marked as busy after the failure would refuse this call with an error.
    const auto again = Show(view, Unknown23);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result().HasError());
}

// The answers fail at different points: text that is not complete JSON, no "consents" member, a
// member that is not a list, entries that are not objects, and a call that throws. A missing list
// is an error, whereas the empty list in the mapping cases is a valid answer that denies all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentScreenFailureTest,
    ::testing::Values(FailureCase{"BrokenJson", Answer::Raw("{\"consents\": [{\"type\": 17, \"granted\": tru")},
                      FailureCase{"NoJsonAtAll", Answer::Raw("Consent given")},
                      FailureCase{"NoConsentsList", Answer::Raw("{\"consent\": []}")},
                      FailureCase{"ConsentsNotAList", Answer::Raw("{\"consents\": 17}")},
                      FailureCase{"EntriesNotObjects", Answer::Raw("{\"consents\": [17, true]}")},
                      FailureCase{"ThePluginThrows", *Answer::Parse("throw")}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(ConsentScreenTest, ASilentScreenKeepsTheViewBusyAndShowsWhileOpen) {
    const auto view = std::make_shared<ConsentScreen>(Environment());
    const auto task = Show(view, Unknown23);  // nothing queued: the screen stays open

    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(plugin->IsOpen());
    EXPECT_TRUE(plugin->Screen());
    // Called on the view itself: the refusal is ready at once, with no plug-in answer or callback
    // needed, and no second request goes out.
    const auto second = view->Show(Unknown23);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().Error(), "Can't show multiple consent screens at once");
    EXPECT_EQ(plugin->Requests().size(), 1u);

    ASSERT_TRUE(plugin->AnswerOpenScreen(*Answer::Parse("deny-all")));
    // The late answer takes the same way as a queued one, plug-in thread first and main thread
    // second. Types that went in as Unknown come out as Denied.
    ASSERT_TRUE(plugin->WaitUntilIdle());
    ThreadUtility::InvokeAwaitingCallbacks();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(*task.Result().ConsentsStates(), (std::vector<ConsentState>{{P, D}, {A, D}, {F, D}, {O, D}}));
    EXPECT_FALSE(plugin->IsOpen());
    EXPECT_FALSE(plugin->Screen());
}

TEST_F(ConsentScreenTest, ThePluginRecordsItsCallsAndAnswersOnItsOwnThread) {
    plugin->QueueAnswers({*Answer::Parse("grant-all")});
    Show(std::make_shared<ConsentScreen>(Environment()), Unknown23);

    const auto calls = plugin->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Method, "getInstance");
    EXPECT_EQ(calls[1].Method, "requestDisplay");
    ASSERT_EQ(calls[1].Arguments.size(), 2u);
    // The first argument is the request text itself, the second the name of the listener class.
    // That name is written out, so renaming it on the bridge side fails here.
    EXPECT_EQ(calls[1].Arguments[0], plugin->Requests()[0]);
    EXPECT_EQ(calls[1].Arguments[1], "com.halvoran.privacy.engineproxy.EngineProxyListener");
    ASSERT_EQ(plugin->Responses().size(), 1u);
    EXPECT_TRUE(log.Contains("AndroidConsentScreenNativeProxy::OnConsentUpdated"));
    EXPECT_TRUE(log.Contains(plugin->Responses()[0]));
}

TEST_F(ConsentScreenTest, WithoutABridgeTheShowIsAnError) {
    auto environment = Environment();
    // The factory works but returns null. The failure arrives as a completed task with an error,
    // not as an exception, and no callbacks have to run for it.
    environment.createBridge = [] { return std::shared_ptr<ConsentScreenNativeProxyWrapper>(); };
    const auto task = std::make_shared<ConsentScreen>(environment)->Show(Unknown23);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().HasError());
}

}  // namespace ConsentScreenTests

namespace ConsentScreenTests {

// For a person to look at: the open first-run screen as the app's snapshot shows it, written
// where HALVORAN_CONSENT_SCREEN_PNG names (nothing is written without it).
TEST_F(ConsentScreenTest, TheOpenScreenIsDrawnForTheSnapshot) {
    // No answer is queued, so the screen is still open when it is drawn; TearDown uninstalls the
    // plug-in with the screen open.
    Show(std::make_shared<ConsentScreen>(Environment()), Unknown23);
    ASSERT_TRUE(plugin->Screen());
    const auto image = Engine::UI::CanvasSnapshot::DrawScreen();
    EXPECT_GT(image.width, 0);
    if (const char* path = std::getenv("HALVORAN_CONSENT_SCREEN_PNG")) {
        std::string error;
        EXPECT_TRUE(Engine::UI::CanvasSnapshot::WritePng(image, path, error)) << error;
    }
}

}  // namespace ConsentScreenTests
