/*
 * Watches the pointer for the unlock drag and shows or hides a panel of test buttons. Update feeds
 * positions to Track, which toggles the panel when the TesterUnlock answers true; ShowTesterGUI
 * and HideTesterGUI set hidden_ and have the canvas drawn or erased. A click reaches Press with
 * the button's label, and Press runs the action. Awake registers the single instance in
 * CurrentTester, and EnsureStarted must have made unlock_ before positions can be tracked.
 */
#include "ads/utilities/TesterGUI.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/QLSDK.h"
#include "ads/utilities/PanelDrawing.h"
#include "framework/Core.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/firebase/IFirebaseService.h"
#include "platform/android/JavaObject.h"
#include "platform/android/plugins/MainLooperPlugin.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/mediation/IronSource.h"

namespace Tarvosk::Quillora {

namespace {

Engine::Ref<TesterGUI>& CurrentTester() {
    static Engine::Ref<TesterGUI> current;
    return current;
}

void LogFirebaseTestEvent() {
    const auto firebase = Core::GetService<Halvoran::Firebase::IFirebaseService>();
    if (!firebase) return;
    firebase->LogEvent("testEvent", {{"keyA", 1.0}, {"keyB", "val2"}, {"keyC", 15}});
}

void FetchRemoteConfig() {
    const auto& find = QLSDK::Environment().remoteConfig;
    // A lookup set in the environment replaces the one in Core entirely: if it answers null, Core
    // is not asked and nothing is fetched.
    const auto remote = find ? find() : Core::GetService<Halvoran::Firebase::IFirebaseRemoteConfigService>();
    if (remote) remote->FetchRemoteConfig();
}

}  // namespace

// The labels are also the keys that Press compares, so a renamed button must be renamed there too.
// The y values end at 0.4, which with a button height of 0.1 fills the half screen that
// DrawPanel's background covers; a further row would need a taller background.
const std::vector<TesterGUI::PanelButton>& TesterGUI::Buttons() {
    static const std::vector<PanelButton> buttons{
        {"Show Video", 0.0f, 0.0f},
        {"Show Interstitial", 0.2f, 0.0f},
        {"Show Banner", 0.4f, 0.0f},
        {"Hide Banner", 0.6f, 0.0f},
        {"Exit Tester Mode", 0.8f, 0.0f},
        {"Firebase Log Event", 0.0f, 0.1f},
        {"Firebase Fetch RemoteConfig", 0.2f, 0.1f},
        {"CRASH TEST", 0.8f, 0.1f},
        {"IronSource integration test", 0.0f, 0.2f},
        {"IronSource Testu Suite", 0.0f, 0.3f},
        {"Game Center LogIn", 0.0f, 0.4f},
    };
    return buttons;
}

Engine::Ref<TesterGUI> TesterGUI::Instance() { return CurrentTester(); }

void TesterGUI::Awake() {
    // A second tester destroys its own object and returns before registering, so the first stays
    // current.
    if (CurrentTester() && CurrentTester().Get() != this) {
        Engine::Object::Destroy(&GetGameObject());
        return;
    }
    CurrentTester() = Engine::Ref<TesterGUI>::From(this);
    // Recorded now so that the first Update does not take the starting size for a rotation.
    orientation_ = {Engine::Screen::Width(), Engine::Screen::Height()};
    // Under the SDK's entry object it survives scene changes with it.
    if (!GetTransform().Parent()) Engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void TesterGUI::Start() { EnsureStarted(); }

// Runs once, from Start or earlier from RunUnlockSequence. Sequence and CornerSize are read here,
// so later changes to them do not reach the existing unlock_. A ShowTesterGUI called before this
// could not draw yet; its panel is drawn now.
void TesterGUI::EnsureStarted() {
    if (started_) return;
    started_ = true;
    unlock_.emplace(Sequence, CornerSize);
    ComputeZones();
    if (hidden_)
        ErasePanel();
    else
        DrawPanel();
}

void TesterGUI::ComputeZones() {
    if (unlock_)
        unlock_->SetScreen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
}

void TesterGUI::Update() {
    if (!EnableGUI || !started_) return;
    const Size now{Engine::Screen::Width(), Engine::Screen::Height()};
    if (!(now == orientation_)) {
        orientation_ = now;
        recalculateInFrames_ = 2;
    }
    // Set to 2, the counter reads 2, 1, 0 over three Updates and the third does the work, leaving
    // -1 for idle. The first comparison keeps an idle counter from running further down. Another
    // size change meanwhile starts the wait again.
    if (recalculateInFrames_ >= 0 && recalculateInFrames_-- == 0) {
        orientation_ = {Engine::Screen::Width(), Engine::Screen::Height()};
        ComputeZones();
        if (!hidden_) DrawPanel();
    }

    // Touches come before the mouse, and only the first touch is followed. A new press resets the
    // progress, so corners from separate drags do not add up.
    if (Engine::Input::TouchCount() > 0) {
        const auto& touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began)
            unlock_->Reset();
        else if (touch.phase == Engine::TouchPhase::Moved)
            Track(touch.position.x, touch.position.y);
    } else if (Engine::Input::GetMouseButtonDown(0)) {
        unlock_->Reset();
    } else if (Engine::Input::GetMouseButton(0)) {
        const auto position = Engine::Input::MousePosition();
        Track(position.x, position.y);
    }
}

void TesterGUI::Track(float x, float y) {
    if (unlock_ && unlock_->Track(x, y)) Toggle();
}

void TesterGUI::Toggle() {
    if (hidden_)
        ShowTesterGUI();
    else
        HideTesterGUI();
}

void TesterGUI::ShowTesterGUI() {
    hidden_ = false;
    SubscribeEventLogs();
    if (started_) DrawPanel();
}

void TesterGUI::HideTesterGUI() {
    // Only the canvas goes; the event logs stay subscribed until OnDestroy.
    hidden_ = true;
    ErasePanel();
}

void TesterGUI::SetEnableGUI(bool enable) {
    EnableGUI = enable;
    if (!enable && !hidden_) HideTesterGUI();
}

void TesterGUI::OnDisable() {
    if (!hidden_) HideTesterGUI();
}

void TesterGUI::OnDestroy() {
    eventLogs_.clear();
    // A rejected duplicate is destroyed too and must not clear the registered tester.
    if (CurrentTester().Get() == this) CurrentTester() = nullptr;
}

void TesterGUI::RecalculateScreenSize() {
    if (const auto tester = Instance()) tester->RecalculateScreen();
}

void TesterGUI::RecalculateScreen() { recalculateInFrames_ = 2; }

bool TesterGUI::RunUnlockSequence() {
    const auto tester = Instance();
    if (!tester) return false;
    tester->EnsureStarted();
    auto& unlock = *tester->unlock_;
    if (!unlock.IsValid()) return false;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Centres of the corner zones, with y growing upwards. With a CornerSize of 0.2 on a 1000 by
    // 2000 screen, left is 100, right 900, bottom 200 and top 1800.
    const float left = tester->CornerSize * width / 2.0f;
    const float right = width - left;
    const float bottom = tester->CornerSize * height / 2.0f;
    const float top = height - bottom;
    unlock.Reset();
    for (const auto& code : unlock.Codes()) {
        // Through the middle of the screen between two corners, as a finger goes.
        tester->Track(width / 2.0f, height / 2.0f);
        if (code == TesterUnlock::TopLeft) tester->Track(left, top);
        if (code == TesterUnlock::TopRight) tester->Track(right, top);
        if (code == TesterUnlock::BottomLeft) tester->Track(left, bottom);
        if (code == TesterUnlock::BottomRight) tester->Track(right, bottom);
    }
    return !tester->hidden_;
}

// True means that the label was known and its action called, not that the action succeeded.
bool TesterGUI::Press(std::string_view label) {
    if (hidden_) return false;
    if (label == "Show Video") {
        QLSDK::ShowRewarded(std::string(TestPlacement));
    } else if (label == "Show Interstitial") {
        QLSDK::ShowInterstitial(std::string(TestPlacement));
    } else if (label == "Show Banner") {
        QLSDK::ShowBanner();
    } else if (label == "Hide Banner") {
        QLSDK::HideBanner();
    } else if (label == "Exit Tester Mode") {
        HideTesterGUI();
    } else if (label == "Firebase Log Event") {
        LogFirebaseTestEvent();
    } else if (label == "Firebase Fetch RemoteConfig") {
        FetchRemoteConfig();
    } else if (label == "CRASH TEST") {
        CrashTest();
    } else if (label == "IronSource integration test") {
        Mediation::IronSource::ValidateIntegration();
    } else if (label == "IronSource Testu Suite") {
        Mediation::IronSource::LaunchTestSuite();
    } else if (label == "Game Center LogIn") {
        QLSDK::GameCenterLogIn();
    } else {
        return false;
    }
    return true;
}

// Hands a new Java exception straight to the main thread's uncaught-exception handler, where a
// real crash of that thread would end up, instead of throwing one. If a Java call fails on the
// way, the error is logged and the app runs on.
void TesterGUI::CrashTest() {
    using Android::Plugins::MainLooperPlugin;
    try {
        const auto exception = Android::JavaObject::New(MainLooperPlugin::ExceptionClassName, std::string(CrashMessage));
        const Android::JavaClass looper(MainLooperPlugin::LooperClassName);
        const auto thread = looper.CallStatic<Android::JavaObject>("getMainLooper").Call<Android::JavaObject>("getThread");
        const auto handler = thread.Call<Android::JavaObject>("getUncaughtExceptionHandler");
        handler.Call("uncaughtException", thread, exception);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("TesterGUI :: CRASH TEST :: ") + error.what());
    }
}

void TesterGUI::SubscribeEventLogs() {
    // The panel can be shown many times; without the flag each showing would add another set of
    // subscriptions and log the same event repeatedly.
    if (eventLogsSubscribed_) return;
    eventLogsSubscribed_ = true;
    const std::pair<Halvoran::Event<>& (*)(), std::string_view> logs[] = {
        {&QLSDK::VideoSuccessEvent, "TestQLSDK :: VideoSuccessEvent"},
        {&QLSDK::VideoFailEvent, "TestQLSDK :: VideoFailEvent"},
        {&QLSDK::VideoCancelEvent, "TestQLSDK :: VideoCancelEvent"},
        {&QLSDK::VideoDisplayEvent, "TestQLSDK :: VideoDisplayEvent"},
        {&QLSDK::VideoClickEvent, "TestQLSDK :: VideoClickEvent"},
        {&QLSDK::InterstitialCloseEvent, "TestQLSDK :: InterstitialCloseEvent"},
        {&QLSDK::InterstitialDisplayEvent, "TestQLSDK :: InterstitialDisplayEvent"},
        {&QLSDK::InterstitialClickEvent, "TestQLSDK :: InterstitialClickEvent"},
        {&QLSDK::InterstitialFailEvent, "TestQLSDK :: InterstitialFailEvent"},
        {&QLSDK::BannerDisplayEvent, "TestQLSDK :: BannerDisplayEvent"},
        {&QLSDK::LoginInGCSuccessfullEvent, "TestQLSDK :: LoginInGCSuccessfullEvent event"},
        {&QLSDK::LoginInGCFailEvent, "TestQLSDK :: LoginInGCFailEvent event"},
    };
    // The callbacks capture the text, a view of a literal, so they do not need the local table
    // after this method returns.
    for (const auto& [event, text] : logs)
        eventLogs_.push_back(event().Subscribe([text] { Engine::Debug::Log(text); }));
}

void TesterGUI::DrawPanel() {
    ErasePanel();
    panel_ = PanelDrawing::OpenCanvas(std::string(PanelObjectName), GetTransform(), SortingOrder);
    auto& root = panel_->GetTransform();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    Engine::Color background = backgroundColor;
    // Replaces whatever alpha backgroundColor carries.
    background.a = backgroundOpacity;
    // Behind the five rows of buttons.
    PanelDrawing::Fill(root, "Background", 0.0f, 0.0f, width, 0.5f * height, background);
    for (const auto& button : Buttons()) {
        const auto made = PanelDrawing::AddButton(root, std::string(button.label), button.x * width, button.y * height,
                                                  0.2f * width, 0.1f * height);
        // The handler keeps a Ref and tests it before the call, instead of relying on a bare this.
        made->OnClick().Add([self = Engine::Ref<TesterGUI>::From(this), label = button.label] {
            if (self) self->Press(label);
        });
    }
}

void TesterGUI::ErasePanel() {
    if (!panel_) return;
    // Deactivated first so that the old canvas is out of sight even if its destruction completes
    // later, which matters when DrawPanel opens a new one right away.
    panel_->SetActive(false);
    Engine::Object::Destroy(panel_);
    panel_ = nullptr;
}

}  // namespace Tarvosk::Quillora
