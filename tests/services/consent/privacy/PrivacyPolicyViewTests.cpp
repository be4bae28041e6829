/*
 * Checks the privacy policy view from Show to its result, against the Android popup plug-in that
 * the fixture installs. The view gathers its texts from the configuration node, the localization
 * service and the application metadata, hands them to the plug-in and relies on a receiver object
 * for the answer. Closing the popup sends a message from the plug-in thread; it takes effect once
 * the main thread runs its awaiting callbacks, and the task then completes with the requested
 * types granted. The fixture owns the services and rebuilds configuration and metadata when a test
 * swaps the node.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/metadata/ApplicationMetadataService.h"
#include "framework/native/NativeProxyUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/NativeMessages.h"
#include "platform/android/plugins/PrivacyPopupPlugin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/privacy/PrivacyPolicyTypes.h"
#include "services/consent/privacy/PrivacyPolicyView.h"
#include "services/consent/privacy/PrivacyPolicyViewController.h"
#include "support/LogCapture.h"

namespace PrivacyPolicyViewTests {
namespace {

using namespace Halvoran::Consent;
using Halvoran::Task;
using Halvoran::Utility::ThreadUtility;
using Plugin = Android::Plugins::PrivacyPopupPlugin;
using Popup = Plugin::Popup;

constexpr auto P = ConsentType::PrivacyPolicy;
constexpr auto A = ConsentType::Analytics;
constexpr auto F = ConsentType::Profiling;
constexpr auto O = ConsentType::Over16YearsOld;
constexpr auto G = ConsentStatus::Granted;
constexpr auto D = ConsentStatus::Denied;

std::string ShippedConfigText() {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    // An unset variable and a file that cannot be opened both end in an empty string, as a failed
    // stream yields no characters. SetUp tests for that.
    if (!root) return {};
    std::ifstream file(std::string(root) + "/resources/Core/config.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Texts by key (the shipped English table); it notes every key it is asked for.
class EnglishLocalization : public Halvoran::Localization::ILocalizationService {
public:
    using LanguagePtr = Halvoran::Localization::LanguagePtr;
    using FontRef = Engine::Ref<Engine::Font>;

    std::map<std::string, std::string> texts;
    // Mutable because the lookups are const. Keys are appended in call order with repeats kept, so
    // a test can compare both the keys and their order.
    mutable std::vector<std::string> asked;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    LanguagePtr ActiveLanguage() const override { return nullptr; }
    LanguagePtr GetLanguage(const std::string&) const override { return nullptr; }
    // A key without a text comes back as itself, so a missing string would show in the popup as
    // its key, for instance "pp_popup_title".
    std::string GetString(const std::string& key) const override {
        asked.push_back(key);
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    // This overload and the two below pass through the one above, so their keys are noted too; the
    // language and the format values are ignored.
    std::string GetString(const std::string& key, const std::string&) const override { return GetString(key); }
    std::string GetString(const std::string& key, const LanguagePtr&) const override { return GetString(key); }
    std::string GetStringFormat(const std::string& key, const std::vector<std::string>&) const override {
        return GetString(key);
    }
    bool TryGetString(const std::string&, std::string&) const override { return false; }
    bool TryGetString(const std::string&, const std::string&, std::string&) const override { return false; }
    bool TryGetString(const std::string&, const LanguagePtr&, std::string&) const override { return false; }
    bool TryGetStringFormat(const std::string&, std::string&, const std::vector<std::string>&) const override {
        return false;
    }
    std::string ApplyBiDi(const std::string& text) const override { return text; }
    std::string ApplyBiDi(const std::string& text, const LanguagePtr&) const override { return text; }
    void SetActiveLanguage(Engine::SystemLanguage) override {}
    void SetActiveLanguage(const std::string&) override {}
    void SetActiveLanguage(const LanguagePtr&) override {}
    std::vector<std::string> GetAllLanguageNames() const override { return {}; }
    std::vector<LanguagePtr> GetAllLanguages() const override { return {}; }
    std::vector<std::string> GetAllLocales(const std::string&) const override { return {}; }
    std::vector<std::string> GetAllLocales() const override { return {}; }
    std::vector<std::string> GetAllStrings(const LanguagePtr&) const override { return {}; }
    std::vector<std::string> GetAllStrings() const override { return {}; }
    bool ValidateFont(const FontRef&, const std::string&) override { return true; }
    bool FontSupportsLanguage(const FontRef&, const LanguagePtr&) override { return true; }
    FontRef ValidateFontForCurrentLanguage(const FontRef& sourceFont) override { return sourceFont; }
    void RegisterILanguageChangeObserver(Halvoran::Localization::ILanguageChangeObserver*) override {}
    void UnregisterILanguageChangeObserver(Halvoran::Localization::ILanguageChangeObserver*) override {}
    Halvoran::Event<const LanguagePtr&>& LanguageChanged() override { return languageChanged_; }

private:
    Halvoran::Event<const LanguagePtr&> languageChanged_;
};

// The eight texts in call order.
std::vector<std::string> Texts(const Popup& p) {
    // A list of strings compares and prints entry by entry. The terms label stands before the
    // policy label here, while the view looks them up the other way round.
    return {p.title, p.description, p.termsOfServiceButtonLabel, p.privacyPolicyButtonLabel, p.acknowledgeButtonLabel,
            p.termsOfServiceUrl, p.privacyPolicyUrl, p.cancelMessage};
}

// Both addresses are defined before FixedTexts, which copies them: constants of one file are
// initialised from top to bottom.
const std::string TermsUrl = "https://www.halvoran.com/terms-of-service";
const std::string PolicyUrl = "https://www.halvoran.com/privacy-policy";
// The node's fixed texts, which the shipped English strings repeat.
const Popup FixedTexts{"Important Notice",
                       "I confirm I have read and accept the Privacy Policy and Terms of Service.",
                       "Terms of Service",
                       "Privacy Policy",
                       "Accept & Continue",
                       TermsUrl,
                       PolicyUrl,
                       "You need to accept the privacy policy first."};

class PrivacyPolicyViewTest : public ::testing::Test {
protected:
    // The types are registered before the configuration is read, and the calling thread becomes
    // the main thread, on which the tests run the awaiting callbacks. Callbacks left over from an
    // earlier test are run before the plug-in is installed, so none of them meets the new one.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::Start();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        RegisterConsentTypes(registry);
        RegisterPrivacyPolicyTypes(registry);
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = Plugin::Install();

        const auto shipped = ShippedConfigText();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty configuration.
        ASSERT_FALSE(shipped.empty()) << "HALVORAN_SOURCE_DIR names the source tree";
        UseConfig(shipped);
        // The text is parsed a second time with a plain JSON reader, so the expected strings do
        // not depend on the configuration class. A missing node makes at() throw, and the prefix
        // test in the loop keeps just the keys that start with "pp_".
        const auto tree = nlohmann::json::parse(shipped);
        for (const auto& [key, text] : tree.at("localization").at("languageTranslationsCollection").at("english").items())
            if (key.rfind("pp_", 0) == 0) localization->texts[key] = text.get<std::string>();
    }
    void TearDown() override {
        Plugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
        Engine::PlayerLoop::Reset();
    }

    // The metadata is built from the configuration and so has to be replaced together with it. The
    // getters handed to a view read these members when they are called, so they return whatever
    // was set last.
    void UseConfig(const std::string& json) {
        config = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json));
        metadata = std::make_shared<Halvoran::Metadata::ApplicationMetadataService>(
            Halvoran::Metadata::ApplicationMetadataService::Environment{.config = config});
        metadata->Initialize();
    }

    // Without localization the getter still exists but returns null, as in a project that lacks
    // the module. The getters capture the fixture, so a view must not be used after the fixture is
    // gone.
    std::shared_ptr<PrivacyPolicyView> MakeView(bool withLocalization = true) {
        std::shared_ptr<Halvoran::Localization::ILocalizationService> texts;
        if (withLocalization) texts = localization;
        return std::make_shared<PrivacyPolicyView>(PrivacyPolicyView::Environment{
            .config = [this] { return config; },
            .localization = [texts] { return texts; },
            .applicationMetadata = [this] { return metadata; }});
    }

    // The player acknowledges; the message comes on the plug-in thread and is handled on the
    // main thread.
    void ClosePopup() {
        // The order matters: close, wait until the plug-in thread has sent its message, then run
        // the callback it queued. Running the callbacks earlier could find none waiting and leave
        // the task open. A failed ASSERT here leaves just this helper, not the test that called
        // it.
        ASSERT_TRUE(plugin->Close());
        ASSERT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    static Engine::Ref<PrivacyPolicyViewController> Receiver() {
        return Halvoran::Native::NativeProxyUtility::GetNativeProxy<PrivacyPolicyViewController>(
            PrivacyPolicyView::ProxyObjectName);
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<Halvoran::Metadata::ApplicationMetadataService> metadata;
    std::shared_ptr<EnglishLocalization> localization = std::make_shared<EnglishLocalization>();
};

TEST_F(PrivacyPolicyViewTest, TheShippedPopupShowsTheEnglishTextsAndGrantsEveryTypeOnceClosed) {
    const auto view = MakeView();
    EXPECT_EQ(view->SupportedConsentTypes(), static_cast<ConsentType>(23));
    // The types are passed as Denied, so the Granted states at the end must come from closing the
    // popup.
    auto result = view->Show({{P, D}, {A, D}, {F, D}, {O, D}});

    EXPECT_EQ(plugin->PauseEngine(), true);
    ASSERT_EQ(plugin->Shown().size(), 1u);
    EXPECT_EQ(Texts(plugin->Shown()[0]), Texts(FixedTexts));
    EXPECT_EQ(plugin->Calls().front(), "ConfigureTosAndPrivacyPolicyPopup true") << "configured before it is shown";
    // Six keys for eight texts: the two addresses are not looked up. As the fixed texts equal the
    // English ones, the comparison above cannot tell where a text came from; this list can.
    EXPECT_EQ(localization->asked,
              (std::vector<std::string>{"pp_popup_title", "pp_popup_contents_both", "pp_privacy_policy_button_label",
                                        "pp_tos_button_label", "pp_ack_button_label", "pp_cancel_label"}));
    EXPECT_TRUE(Receiver());
    EXPECT_FALSE(result.IsCompleted());

    ClosePopup();
    ASSERT_TRUE(result.IsCompleted());
    ASSERT_FALSE(result.Result().HasError());
    EXPECT_EQ(*result.Result().ConsentsStates(), (std::vector<ConsentState>{{P, G}, {A, G}, {F, G}, {O, G}}));

    // The receiver goes with the popup: its object is destroyed and a late message finds nobody.
    EXPECT_FALSE(Receiver());
    // The object is searched for after a frame has run, as its destruction need not take effect
    // before that.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Engine::GameObject::Find(PrivacyPolicyView::ProxyObjectName));
    EXPECT_FALSE(Android::NativeMessages::Send(Plugin::ReceiverObjectName, Plugin::PopupClosedMessage));
    EXPECT_FALSE(log.Contains("There is no Localization module"));
}

// An error is expected in one combination: the node asks for localization and no service is there.
// The fourth combination, with both present, looks the texts up and is covered by the shipped
// popup above.
struct TextsCase {
    std::string name;
    bool useLocalizationModule;
    bool localizationPresent;
    bool errorLogged;
};

class PrivacyPolicyViewTexts : public PrivacyPolicyViewTest, public ::testing::WithParamInterface<TextsCase> {};

// Fixed texts of a node that differs from the shipped strings, so a lookup would show.
TEST_P(PrivacyPolicyViewTexts, FixedTextsReachThePluginUnchanged) {
    const auto& c = GetParam();
    // The texts differ from one another, so a swapped pair would show. The expected list further
    // down follows the popup's field order and so has S4 before P3, though the node lists P3
    // first.
    UseConfig(std::string(R"({"core_applicationMetadata": {"termsOfServiceUrl": "t", "privacyPolicyUrl": "p"},
        "core.default_pp_screen": {"pauseEngineWhenDisplayingPopup": false, "useLocalizationModule": )") +
              (c.useLocalizationModule ? "true" : "false") +
              R"(, "popupTitleText": "T1", "popupContentText": "C2", "privacyPolicyButtonLabelText": "P3",
        "termsOfServiceButtonLabelText": "S4", "acknowledgeButtonLabelText": "A5", "cancelMessageText": "X6"}})");
    const auto view = MakeView(c.localizationPresent);
    auto result = view->Show({{A, D}});

    EXPECT_EQ(plugin->PauseEngine(), false);
    ASSERT_EQ(plugin->Shown().size(), 1u);
    EXPECT_EQ(Texts(plugin->Shown()[0]), Texts({"T1", "C2", "S4", "P3", "A5", "t", "p", "X6"}));
    // In the case "LocalizationTurnedOff" a service is there and must still not be asked.
    EXPECT_TRUE(localization->asked.empty());
    EXPECT_EQ(log.Contains("There is no Localization module in the project. Check your Privacy Policy View Config Node."),
              c.errorLogged);
    ClosePopup();
    EXPECT_EQ(*result.Result().ConsentsStates(), (std::vector<ConsentState>{{A, G}}));
}

INSTANTIATE_TEST_SUITE_P(Table, PrivacyPolicyViewTexts,
                         ::testing::Values(TextsCase{"LocalizationTurnedOff", false, true, false},
                                           TextsCase{"NoLocalizationService", true, false, true},
                                           TextsCase{"NeitherLocalizationNorItsService", false, false, false}),
                         [](const auto& param) { return param.param.name; });

TEST_F(PrivacyPolicyViewTest, ASecondShowWhileOpenIsRefusedAndTheFirstStillEnds) {
    const auto view = MakeView();
    auto first = view->Show({{P, D}});
    auto second = view->Show({{P, D}});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().Error(), "Can't show multiple consent screens at once");
    EXPECT_EQ(plugin->Shown().size(), 1u);

    ClosePopup();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(*first.Result().ConsentsStates(), (std::vector<ConsentState>{{P, G}}));
    // Closed, the same view may show again; this time the close message comes straight to the
    // receiver object, as the native popup sends it.
    auto again = view->Show({{O, D}});
    EXPECT_EQ(plugin->Shown().size(), 2u);
    // The names are written out, so renaming the receiver object or its message breaks this test:
    // the native side addresses the receiver by these strings. The handling is queued again, even
    // though the message is sent from this thread.
    EXPECT_TRUE(Android::NativeMessages::Send("core_default_pp_tos_view", "NativePopupClosed", ""));
    ThreadUtility::InvokeAwaitingCallbacks();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(*again.Result().ConsentsStates(), (std::vector<ConsentState>{{O, G}}));
    EXPECT_FALSE(Receiver());
}

TEST_F(PrivacyPolicyViewTest, APopupThatCannotBeShownLeavesNoReceiver) {
    Plugin::Uninstall();
    const auto view = MakeView();
    // Show throws here and returns no failed task. By then it must have removed the receiver and
    // be ready for another call, as the same view is shown again below.
    EXPECT_ANY_THROW(view->Show({{P, D}}));
    EXPECT_FALSE(Receiver());
    plugin = Plugin::Install();
    auto result = view->Show({{P, D}});
    EXPECT_EQ(plugin->Shown().size(), 1u);
    ClosePopup();
    EXPECT_TRUE(result.IsCompleted());
}

}  // namespace
}  // namespace PrivacyPolicyViewTests
