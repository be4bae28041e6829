/*
 * Runs the tester screen, the frame-rate counter, the whitelist and the Android helpers inside a
 * simulated player loop. Touches are fed to the engine's input and take effect as frames run; the
 * tester screen reads them, matches the corner sequence and creates or removes its panel. Calls to
 * Android end in installed plugins that record them and can be told to fail. Loop, screen, plugins
 * and the SDK's component hooks are process-wide, so the fixture sets them up and puts them back
 * around each of its tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ads/QLSDK.h"
#include "ads/utilities/AndroidUtils.h"
#include "ads/utilities/FPSCounter.h"
#include "ads/utilities/TesterGUI.h"
#include "ads/utilities/UtilitiesTypes.h"
#include "ads/utilities/WhitelistMechanism.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/android/plugins/DeviceUtilitiesPlugin.h"
#include "platform/android/plugins/EngineActivityPlugin.h"
#include "platform/android/plugins/JavaContainers.h"
#include "platform/android/plugins/MainLooperPlugin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/mediation/IronSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace TesterScreenTests {
namespace {

using Android::Plugins::EngineActivityPlugin;
using Android::Plugins::MainLooperPlugin;
using Tarvosk::Quillora::FPSCounter;
using Tarvosk::Quillora::QLSDK;
using Tarvosk::Quillora::QLSDKComponents;
using Tarvosk::Quillora::TesterGUI;
using Tarvosk::Quillora::WhitelistMechanism;
using Strings = std::vector<std::string>;

// A fresh loop on a 1000 × 500 landscape screen, the SDK's companions as the ads area makes
// them (restored afterwards), the Android stand-ins installed.
class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        Engine::Screen::SetResolution(1000, 500);
        // Copied before the types are registered, so TearDown can put back the hooks as they were
        // before the fixture touched them.
        saved_ = QLSDK::Components();
        Halvoran::Reflection::TypeRegistry registry;
        Tarvosk::Quillora::RegisterUtilitiesTypes(registry);
        activity = EngineActivityPlugin::Install();
        looper = MainLooperPlugin::Install();
        Mediation::IronSource::Reset();
    }
    void TearDown() override {
        EngineActivityPlugin::Uninstall();
        MainLooperPlugin::Uninstall();
        Mediation::IronSource::Reset();
        QLSDK::Components() = saved_;
        Engine::PlayerLoop::Reset();
    }

    // The tester screen as the SDK's entry makes it, started by one frame.
    Engine::Ref<TesterGUI> MakeTester(const std::string& sequence = "TL;BR;TR") {
        auto object = Engine::GameObject::Create(std::string(TesterGUI::ObjectName));
        // Kept inactive while the component is added, so that Sequence is in place before the
        // component wakes. Activating first would start it with its default sequence.
        object->SetActive(false);
        auto tester = object->AddComponent<TesterGUI>();
        tester->Sequence = sequence;
        object->SetActive(true);
        // The frame lets the component start. When a tester screen already exists, the returned
        // reference is empty afterwards, so callers making a second one must check it.
        Engine::PlayerLoop::RunFrame();
        return tester;
    }

    // One finger: down at the first point, moved through the others a frame each, then lifted.
    static void Drag(const std::vector<glm::vec2>& path) {
        // Each position gets a frame of its own, because only the state at the time of a frame is
        // seen. Two moves within one frame would lose the first. The path must hold at least one
        // point.
        Engine::Input::BeginTouch(0, path.front());
        Engine::PlayerLoop::RunFrame();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Engine::Input::MoveTouch(0, path[i]);
            Engine::PlayerLoop::RunFrame();
        }
        Engine::Input::EndTouch(0, path.back());
        Engine::PlayerLoop::RunFrame();
    }

    static Strings PanelLabels(const TesterGUI& tester) {
        Strings labels;
        // Needs a shown panel, since Panel() is empty while the screen is hidden. Labels come in
        // the order of the panel's children.
        for (const auto& text : tester.Panel()->GetComponentsInChildren<Engine::UI::Text>()) labels.push_back(text->GetText());
        return labels;
    }

    std::shared_ptr<EngineActivityPlugin> activity;
    std::shared_ptr<MainLooperPlugin> looper;

private:
    QLSDKComponents saved_;
};

// Corner zones of 200 × 100 pixels; y grows upwards.
const glm::vec2 TL{10, 490}, TR{990, 490}, BL{10, 10}, BR{990, 10}, Middle{500, 250};

TEST_F(UtilitiesTest, OneDragThroughTheCornersShowsThePanelAndTheSameDragHidesIt) {
    TestSupport::LogCapture log;
    const auto tester = MakeTester();
    ASSERT_TRUE(tester->Hidden());
    EXPECT_FALSE(tester->Panel());

    // Another corner between two of the sequence breaks it; two touches do not add up.
    Drag({Middle, TL, BL, BR, TR});
    Drag({Middle, TL, Middle, BR});
    Drag({Middle, TR});
    EXPECT_TRUE(tester->Hidden());

    // The touch's first point only starts the drag; moving in one corner counts it once.
    Drag({TL, {20, 480}, Middle, BR, {980, 20}, Middle, TR});
    EXPECT_FALSE(tester->Hidden());
    ASSERT_TRUE(tester->Panel());
    Drag({Middle, TL, BR, TR});
    EXPECT_TRUE(tester->Hidden());
    // Hiding removes the panel rather than just switching it off, so a reference from before must
    // not be kept.
    EXPECT_FALSE(tester->Panel());
}

TEST_F(UtilitiesTest, ThePanelDrawsItsButtonsOverTheTopOfTheScreen) {
    const auto tester = MakeTester();
    // Toggles the screen without a drag and returns whether it is now shown, so a second call
    // would return false.
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    const auto panel = tester->Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Name(), TesterGUI::PanelObjectName);
    EXPECT_EQ(PanelLabels(*tester),
              (Strings{"Show Video", "Show Interstitial", "Show Banner", "Hide Banner", "Exit Tester Mode",
                       "Firebase Log Event", "Firebase Fetch RemoteConfig", "CRASH TEST", "IronSource integration test",
                       "IronSource Testu Suite", "Game Center LogIn"}));
    // Placed from the upper-left corner, a fifth of the width and a tenth of the height each.
    const auto* crash = panel->GetTransform().Find("CRASH TEST");
    ASSERT_NE(crash, nullptr);
    const auto rect = crash->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    // On 1000 × 500 a cell is 200 × 50. The button sits in the fifth column and second row: x = 4
    // × 200 = 800, y = -50, negative because offsets run down from the upper edge.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(800, -50));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(200, 50));
    const auto* background = panel->GetTransform().Find("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->GetGameObject().GetComponent<Engine::UI::Image>()->Color().a, 0.9f);

    // A turned screen is measured again two frames later; the panel follows.
    Engine::Screen::SetResolution(500, 1000);
    Engine::PlayerLoop::RunFrames(3);
    // The panel is fetched again instead of reusing the earlier reference, as the layout may have
    // been rebuilt. Cells are now 100 × 100, giving x = 4 × 100 and y = -100.
    const auto turned = tester->Panel()->GetTransform().Find("CRASH TEST")->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(turned->AnchoredPosition(), glm::vec2(400, -100));
    // The corner zones must follow the turn as well: they are a fifth of each side, now 100 × 200.
    // The points fall in TL, BR and TR, so the drag hides the panel.
    Drag({{250, 500}, {10, 990}, {250, 500}, {490, 10}, {250, 500}, {490, 990}});
    EXPECT_TRUE(tester->Hidden());
}

TEST_F(UtilitiesTest, TheButtonsRunTheirChecks) {
    TestSupport::LogCapture log;
    const auto tester = MakeTester();
    EXPECT_FALSE(tester->Press("CRASH TEST")) << "nothing runs while the panel is hidden";
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());

    // The crash goes to the main thread's uncaught-exception handler (recorded, not ended).
    tester->Panel()->GetTransform().Find("CRASH TEST")->GetGameObject().GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    ASSERT_EQ(looper->Crashes().size(), 1u);
    EXPECT_EQ(looper->Crashes()[0].threadName, "main");
    EXPECT_EQ(looper->Crashes()[0].exceptionClass, "java.lang.Exception");
    EXPECT_EQ(looper->Crashes()[0].message, "This is a test crash, ignore.");
    MainLooperPlugin::Uninstall();
    // True means that the label was found and its check ran, not that it succeeded. With the
    // looper plugin gone, the Java failure is caught and logged instead of reaching the caller.
    EXPECT_TRUE(tester->Press("CRASH TEST"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "TesterGUI :: CRASH TEST :: java.lang.ClassNotFoundException"), 1);

    EXPECT_TRUE(tester->Press("IronSource integration test"));
    EXPECT_TRUE(tester->Press("IronSource Testu Suite"));
    Strings operations;
    for (const auto& call : Mediation::IronSource::Calls()) operations.push_back(call.operation);
    // The exact list shows that each button made one call, and that the crash test made none here.
    EXPECT_EQ(operations, (Strings{"validateIntegration", "launchTestSuite"}));
    EXPECT_FALSE(tester->Press("No Such Button"));

    EXPECT_TRUE(tester->Press("Exit Tester Mode"));
    EXPECT_TRUE(tester->Hidden());
    EXPECT_FALSE(tester->Panel());
}

TEST_F(UtilitiesTest, TheFirstShowLogsTheAdEventsOnce) {
    TestSupport::LogCapture log;
    const auto tester = MakeTester();
    // Raised before the panel was ever shown, so nothing listens yet and nothing is logged.
    QLSDK::VideoSuccessEvent().Invoke();
    EXPECT_EQ(log.Count("TestQLSDK :: "), 0);
    // Shown, hidden and shown again. If every show subscribed anew, each event below would be
    // logged twice and the exact list would not match.
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    EXPECT_FALSE(TesterGUI::RunUnlockSequence());
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    QLSDK::VideoSuccessEvent().Invoke();
    QLSDK::InterstitialFailEvent().Invoke();
    QLSDK::LoginInGCFailEvent().Invoke();
    EXPECT_EQ(log.Messages(Engine::LogType::Log),
              (Strings{"TestQLSDK :: VideoSuccessEvent", "TestQLSDK :: InterstitialFailEvent",
                       "TestQLSDK :: LoginInGCFailEvent event"}));
    // Destroying the screen must end its subscriptions. The event raised afterwards leaves the
    // count at 1; a listener left behind would make it 2.
    Engine::Object::DestroyImmediate(&tester->GetGameObject());
    QLSDK::VideoSuccessEvent().Invoke();
    EXPECT_EQ(log.Count("TestQLSDK :: VideoSuccessEvent"), 1);
}

TEST_F(UtilitiesTest, OneTesterScreenAndItsSwitches) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(TesterGUI::RunUnlockSequence()) << "no tester screen yet";
    const auto first = MakeTester();
    const auto second = MakeTester();
    // The later screen gives way and the first stays the instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(TesterGUI::Instance(), first);

    // Switched off while shown: hidden, and the pointer is no longer read.
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    first->SetEnableGUI(false);
    EXPECT_TRUE(first->Hidden());
    EXPECT_FALSE(first->Panel());
    // This is a complete unlocking drag, so the screen stays hidden only because input is not read
    // while it is switched off.
    Drag({Middle, TL, BR, TR});
    EXPECT_TRUE(first->Hidden());
    first->SetEnableGUI(true);
    // True shows that switching on again did not bring the panel back by itself: this call went
    // from hidden to shown.
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    first->SetEnabled(false);
    EXPECT_TRUE(first->Hidden());
    // The old screen has to go first, since a second one beside it would be removed.
    Engine::Object::DestroyImmediate(&first->GetGameObject());

    // A sequence that cannot unlock is logged and never shows the panel.
    const auto locked = MakeTester("TL;XX");
    EXPECT_FALSE(TesterGUI::RunUnlockSequence());
    Drag({Middle, TL, BR, TR, BL, TL});
    EXPECT_TRUE(locked->Hidden());
    // One error for the screen's lifetime: neither the direct request nor the drag reports the bad
    // sequence again.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Sequence is invalid. Not possible to unlock screen with this sequence."), 1);
}

TEST_F(UtilitiesTest, UnderTheSdksEntryThePanelIsDrawnAsItsChild) {
    TestSupport::LogCapture log;
    const auto sdk = Engine::GameObject::Create("QLSDK");
    const auto child = Engine::GameObject::Create(std::string(TesterGUI::ObjectName));
    child->GetTransform().SetParent(&sdk->GetTransform(), false);
    // Adds the component through the SDK's hook instead of AddComponent. No frame has run when the
    // sequence is asked for, so the panel must also work before the component's first frame.
    QLSDK::Components().testerGui.add(*child);
    ASSERT_TRUE(TesterGUI::RunUnlockSequence());
    // The path starts at the SDK's object, so it is found only if the panel hangs below the tester
    // object and not at the root of the scene.
    EXPECT_NE(sdk->GetTransform().Find("TesterGUI/TesterGUI Panel"), nullptr);
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
}

TEST_F(UtilitiesTest, TheWhitelistAsksThePackageManager) {
    EXPECT_FALSE(WhitelistMechanism::IsFbInstalled()) << "no mechanism";
    auto object = Engine::GameObject::Create(std::string(WhitelistMechanism::ObjectName));
    const auto whitelist = object->AddComponent<WhitelistMechanism>();
    EXPECT_EQ(WhitelistMechanism::instance(), whitelist);

    activity->SetInstalledPackages({"com.facebook.lite", "com.example.game"});
    EXPECT_TRUE(whitelist->HasApp("com.example.game"));
    EXPECT_FALSE(whitelist->HasApp("com.example.other"));
    // Remembers how many calls the two HasApp checks made, so that the comparison below covers
    // only those of IsFbInstalled.
    const auto asked = activity->Calls().size();
    EXPECT_TRUE(WhitelistMechanism::IsFbInstalled());
    // One copy is taken so that begin and end belong to the same vector. The installed package is
    // the last of the three asked for, which makes the whole order visible; each question fetches
    // the package manager anew.
    const Strings calls = activity->Calls();
    EXPECT_EQ(Strings(calls.begin() + static_cast<std::ptrdiff_t>(asked), calls.end()),
              (Strings{"getPackageManager", "getLaunchIntentForPackage(com.facebook.orca)", "getPackageManager",
                       "getLaunchIntentForPackage(com.facebook.mlite)", "getPackageManager",
                       "getLaunchIntentForPackage(com.facebook.lite)"}));
    activity->SetInstalledPackages({});
    EXPECT_FALSE(WhitelistMechanism::IsFbInstalled());

    // Any failure of the Android side answers false.
    activity->SetInstalledPackages({"com.example.game"});
    activity->SetPackageManagerFailing(true);
    EXPECT_FALSE(whitelist->HasApp("com.example.game"));
    EngineActivityPlugin::Uninstall();
    EXPECT_FALSE(whitelist->HasApp("com.example.game"));

    Engine::Object::DestroyImmediate(object.Get());
    // The instance must not keep pointing at the destroyed component.
    EXPECT_FALSE(WhitelistMechanism::instance());
}

TEST_F(UtilitiesTest, WifiSettingsStartTheSystemScreenAndFailuresAreLogged) {
    TestSupport::LogCapture log;
    QLSDK::ShowWifiSettings();
    EXPECT_EQ(activity->StartedActions(), Strings{"android.settings.WIFI_SETTINGS"});
    // Two different failures follow: first the activity cannot be started, then its class is
    // missing altogether. Both must end in a log line, as an exception leaving ShowWifiSettings
    // would fail the test.
    activity->SetActivityStartFailing(true);
    QLSDK::ShowWifiSettings();
    EngineActivityPlugin::Uninstall();
    QLSDK::ShowWifiSettings();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "QLSDK :: ShowWifiSettings :: android.content.ActivityNotFoundException"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "QLSDK :: ShowWifiSettings :: java.lang.ClassNotFoundException"), 1);
}

TEST_F(UtilitiesTest, TheFrameRateIsSmoothedAndShownEveryFewTenthsOfASecond) {
    Engine::PlayerLoop::SetFrameTime(0.02);
    auto object = Engine::GameObject::Create(std::string(FPSCounter::ObjectName));
    const auto counter = object->AddComponent<FPSCounter>();
    // Ten frames of 0.02 seconds make 0.2 seconds, half of the time before the first value is
    // shown.
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_EQ(counter->fps(), 0) << "nothing shown before 0.4 seconds";
    // Brings the total to 300 frames, or 6 seconds, enough for the smoothed value to settle at 1 /
    // 0.02 = 50.
    Engine::PlayerLoop::RunFrames(290);
    EXPECT_EQ(counter->fps(), 50);
    const auto display = counter->Display();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->GetTransform().Find("Label")->GetGameObject().GetComponent<Engine::UI::Text>()->GetText(), "50");
    const auto rect = display->GetComponent<Engine::UI::RectTransform>();
    // The lower right cell of the same grid: 1000 - 200 = 800 across and 500 - 50 = 450 down.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(800, -450));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(200, 50));
}

TEST(AndroidUtilsTest, DictionariesCrossAsMapsAndBundlesByTheirValuesTypes) {
    using Tarvosk::Quillora::AndroidUtils;
    using Android::Plugins::JavaContainers;
    JavaContainers::Install();
    // Each value's C++ type decides the Java type it becomes, so the literals are typed on
    // purpose. 5000000000 does not fit into 32 bits and would be damaged if it crossed as an
    // Integer; 0.5f and 2.25 keep float and double apart.
    const AndroidUtils::Dictionary values{{"name", std::string("bowler")}, {"level", std::int32_t{7}},
                                          {"coins", std::int64_t{5000000000}}, {"ratio", 0.5f},
                                          {"score", 2.25},                    {"vip", true}};
    // Contents are listed by key in alphabetical order, not in the order written above. The map
    // holds boxed objects such as java.lang.Long, while the bundle below stores the same value as
    // a plain long.
    EXPECT_EQ(JavaContainers::Contents(AndroidUtils::CreateJavaMapFromDictionary(values)),
              (Strings{"coins=java.lang.Long:5000000000", "level=java.lang.Integer:7", "name=java.lang.String:bowler",
                       "ratio=java.lang.Float:0.5", "score=java.lang.Double:2.25", "vip=java.lang.Boolean:true"}));
    EXPECT_EQ(JavaContainers::Contents(AndroidUtils::CreateAndroidBundleFromDictionary(values)),
              (Strings{"coins=long:5000000000", "level=int:7", "name=String:bowler", "ratio=float:0.5", "score=double:2.25",
                       "vip=boolean:true"}));
    JavaContainers::Uninstall();

    auto device = Android::Plugins::DeviceUtilitiesPlugin::Install();
    device->SetSystemProperty("ro.product.model", "Pixel");
    EXPECT_EQ(AndroidUtils::GetProp("ro.product.model"), "Pixel");
    // An unset property is an empty string, whereas a missing plugin throws, as checked below.
    // Callers of GetProp must therefore be ready for a JavaException.
    EXPECT_EQ(AndroidUtils::GetProp("ro.unset"), "");
    EXPECT_EQ(device->Calls(), (Strings{"GetAndroidSystemProperty(ro.product.model)", "GetAndroidSystemProperty(ro.unset)"}));
    Android::Plugins::DeviceUtilitiesPlugin::Uninstall();
    EXPECT_THROW(AndroidUtils::GetProp("ro.product.model"), Android::JavaException);
    EXPECT_FALSE(AndroidUtils::GetCurrentStorefront());
}

}  // namespace
}  // namespace TesterScreenTests
