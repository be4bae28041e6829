/*
 * Runs the UI service inside a started framework and checks how windows are loaded, registered,
 * found, focused, hidden and removed. A window template is written as a JSON resource, the service
 * loads it, and the tests compare its lists, events and log entries with what is expected.
 * Whatever startup itself reads must be written before Start(); other resources can follow just
 * before their load. Transitions and the destruction of objects take frames, so the tests run
 * Frames() or Settle() before they look at the outcome. Two further fixtures add a scene with
 * windows of its own and a choice of platform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/Platform.h"
#include "framework/reflection/TypeInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/CaseNames.h"
#include "ui/config/UIConfigNode.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/service/UIService.h"
#include "ui/service/UIServiceTestSupport.h"
#include "ui/service/WindowGroup.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/ModalWindow.h"
#include "ui/windows/StandardWindow.h"
#include "ui/windows/Window.h"

namespace UIServiceTests {
namespace {

using Halvoran::UI::IWindow;
using Halvoran::UI::Window;
using Strings = std::vector<std::string>;

// Type name written into the templates, from which the window component is created. These tests
// use it where the kind of window does not matter.
constexpr const char* Modal = "Halvoran.UI.ModalWindow";

// Preloading happens while the framework starts, so both templates are written before Start(). No
// window is loaded by hand here: what Keys() lists has come from startup alone.
TEST_F(UIServiceTest, StartingBuildsTheRootAndPreloadsTheConfiguredWindows) {
    WriteResource("UI/PredefinedWindows/ActivityWindow",
                  WindowTemplate("ActivityWindow", "Halvoran.UI.PredefinedWindows.ActivityWindow", "ActivityWindow"));
    WriteResource("UI/PredefinedWindows/LoadingWindow",
                  WindowTemplate("LoadingWindow", "Halvoran.UI.PredefinedWindows.LoadingWindow", "LoadingWindow"));
    Start();
    EXPECT_EQ(log_.Count("[ui] Starting Initialization of UI service..."), 1);
    ASSERT_TRUE(service->RootObject());
    // UiNode() is an empty object in this fixture, so the name, layer and camera checked here are
    // what the service uses without any settings.
    EXPECT_EQ(service->RootObject()->Name(), "Core UI");
    EXPECT_EQ(service->RootObject()->Layer(), 5);
    EXPECT_EQ(service->Layer(), 5);
    EXPECT_TRUE(service->Camera()) << "the main canvas renders with a camera by default";
    ASSERT_TRUE(service->Hierarchy());
    // The default list also names the message dialog, which this program does not ship.
    EXPECT_EQ(Keys(), (Strings{"ActivityWindow", "LoadingWindow"}));
    EXPECT_EQ(log_.Count("[ui] Registered a window with key \"LoadingWindow\""), 1);
    // A configured template that can't be found costs one warning and does not stop the start. The
    // service still holds the two other windows, and both message dialog getters give null.
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "UI/PredefinedWindows/MessageDialog"), 1);
    const auto loading = service->GetWindow("LoadingWindow");
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->SourceScene().empty()) << "a window from resources belongs to no scene";
    EXPECT_TRUE(loading->IsHidden());
    ASSERT_TRUE(service->PredefinedWindows());
    // The two pointers are brought to one interface type before they are compared, because
    // pointers to different bases of the same object need not be equal.
    EXPECT_EQ(service->PredefinedWindows()->LoadingWindow().get(), dynamic_cast<Halvoran::UI::ILoadingWindow*>(loading.get()));
    EXPECT_EQ(service->PredefinedWindows()->ActivityWindow(), service->GetWindow("ActivityWindow"));
    EXPECT_FALSE(service->PredefinedWindows()->MessageDialog());
    EXPECT_FALSE(service->DefinedWindows()->MessageDialogWindow());
}

// The same predefined object is kept through the whole test and answers none, then the loader,
// then none again. It must therefore follow the registered windows and not keep an answer from
// startup. The window's key is "Loader", so it is found without having the usual key
// "LoadingWindow".
TEST_F(UIServiceTest, PredefinedWindowsYieldNoneUntilSuchAWindowIsRegistered) {
    Start();
    const auto predefined = service->PredefinedWindows();
    EXPECT_FALSE(predefined->LoadingWindow());
    WriteResource("Windows/Loader", WindowTemplate("Loader", "Halvoran.UI.PredefinedWindows.LoadingWindow", "Loader"));
    const auto loader = service->LoadAndRegisterWindow("Windows/Loader");
    ASSERT_TRUE(loader);
    EXPECT_EQ(predefined->LoadingWindow().get(), dynamic_cast<Halvoran::UI::ILoadingWindow*>(loader.get()));
    service->UnloadAndUnregisterWindow(loader);
    EXPECT_FALSE(predefined->LoadingWindow());
}

// The object's name and the window's key are given different values, "Dialog" and "DialogKey", so
// that mixing them up would fail the test.
TEST_F(UIServiceTest, LoadedWindowIsRegisteredInitializedAndNamedAfterItsTemplate) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "DialogKey"));
    const auto window = service->LoadAndRegisterWindow("Windows/Dialog");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Key(), "DialogKey");
    auto* concrete = dynamic_cast<Window*>(window.get());
    ASSERT_NE(concrete, nullptr);
    EXPECT_TRUE(concrete->IsInitialized());
    EXPECT_EQ(concrete->GetGameObject().Name(), "Dialog");
    // The template gives no layer, so the 5 comes from loading through the service and matches the
    // layer of the root object.
    EXPECT_EQ(concrete->GetGameObject().Layer(), 5);
    EXPECT_EQ(service->GetWindow("DialogKey"), window);
    EXPECT_EQ(service->GetWindow<Halvoran::UI::ModalWindow>().get(), concrete);
}

// Looking up one window by class gives the first match in order of registration, and a derived
// window matches its base class. Loading the dialog before the loader is thus part of the test: in
// the opposite order a lookup for ModalWindow would meet the loader first.
TEST_F(UIServiceTest, WindowsAreFoundByTheirRegisteredClass) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "DialogKey"));
    WriteResource("Windows/Loader", WindowTemplate("Loader", "Halvoran.UI.PredefinedWindows.LoadingWindow", "Loader"));
    const auto dialog = service->LoadAndRegisterWindow("Windows/Dialog");
    const auto loader = service->LoadAndRegisterWindow("Windows/Loader");
    ASSERT_TRUE(dialog && loader);
    using Halvoran::Reflection::TypeOf;
    // A loading window is a modal window too; the dialog was registered first.
    EXPECT_EQ(service->GetWindow(TypeOf<Halvoran::UI::ModalWindow>()), dialog);
    EXPECT_EQ(service->GetWindow(TypeOf<Halvoran::UI::PredefinedWindows::LoadingWindow>()), loader);
    EXPECT_EQ(service->GetWindow(TypeOf<Halvoran::UI::StandardWindow>()), nullptr);
    // Both windows must be in this list, but their order in it is left open. The list for
    // LoadingWindow is compared as a whole, which also shows that the plain modal window is not in
    // it.
    const auto modals = service->GetWindows(TypeOf<Halvoran::UI::ModalWindow>());
    EXPECT_NE(std::find(modals.begin(), modals.end(), dialog), modals.end());
    EXPECT_NE(std::find(modals.begin(), modals.end(), loader), modals.end());
    EXPECT_EQ(service->GetWindows(TypeOf<Halvoran::UI::PredefinedWindows::LoadingWindow>()),
              (std::vector<std::shared_ptr<Halvoran::UI::IWindow>>{loader}));
}

// All the subscribers write into one list, so the test checks the order across the different
// events as well as their number. An extra or repeated event would make the lists differ.
TEST_F(UIServiceTest, HierarchyEventsAndButtonClicksReachTheServicesSubscribers) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto window = service->LoadAndRegisterWindow("Windows/Dialog");
    ASSERT_TRUE(window);
    Strings events;
    // Builds a handler that notes its label and the window's key. The list is captured by
    // reference; it is declared before the subscriptions and so outlives them. The label is a
    // pointer to a string literal, which can be copied freely.
    auto record = [&events](const char* what) {
        return [&events, what](IWindow& shown) { events.push_back(std::string(what) + " " + shown.Key()); };
    };
    auto s1 = service->WindowWillShow().Subscribe(record("will show"));
    auto s2 = service->WindowShown().Subscribe(record("shown"));
    auto s3 = service->WindowWillHide().Subscribe(record("will hide"));
    auto s4 = service->WindowHidden().Subscribe(record("hidden"));
    auto s5 = service->WindowFocused().Subscribe(
        [&events](Halvoran::UI::IFocusable& focused) { events.push_back("focused " + focused.Key()); });
    auto s6 = service->ButtonClicked().Subscribe([&events](const std::string& id) { events.push_back("click " + id); });

    window->Show();
    // Settle() runs 12 frames of 1/16 s, 0.75 s in all. The transition has to end here, or "shown"
    // would not be recorded before the click.
    Settle();
    service->ButtonWasClicked("ok");
    window->Hide();
    Settle();
    // Focus is reported before the window announces that it will show. The "will" events come at
    // the start of a transition and the others at its end.
    const Strings expected{"focused Dialog", "will show Dialog", "shown Dialog", "click ok", "will hide Dialog",
                           "hidden Dialog"};
    EXPECT_EQ(events, expected);
}

struct LoadCase {
    std::string name;
    std::string path;
    // Text that the failing load must log exactly once. The test skips the log check when this is
    // empty.
    std::string expectedLog;
};

class LoadErrorTest : public UIServiceTest, public ::testing::WithParamInterface<LoadCase> {};

// Whatever the cause, a failed load must return null, leave the list of keys as it was and leave
// no object behind. The successful load at the start gives the list an entry that a bad cleanup
// could lose.
TEST_P(LoadErrorTest, FailedLoadRegistersNothingAndLeavesNoObject) {
    Start();
    WriteResource("Windows/Taken", WindowTemplate("Taken", Modal, "Taken"));
    // This load takes the key "Taken". The KeyTaken case loads the same template again and so
    // fails on the key, not on the template.
    ASSERT_TRUE(service->LoadAndRegisterWindow("Windows/Taken"));
    WriteResource("Windows/NoWindow", R"({"objects": [{"name": "NoWindow", "components": [{"type": "Engine.UI.CanvasGroup"}]}]})");
    // Clearing the log after the preparation makes the count of one below belong to the failing
    // load only.
    log_.Clear();
    const Strings before = Keys();

    EXPECT_FALSE(service->LoadAndRegisterWindow(GetParam().path));
    // Destroying an object is completed by the frame loop, so one frame passes before the search
    // for leftovers.
    Frames(1);
    EXPECT_EQ(Keys(), before);
    if (!GetParam().expectedLog.empty()) {
        EXPECT_EQ(log_.Count(GetParam().expectedLog), 1) << testing::PrintToString(log_.Messages());
    }
    EXPECT_FALSE(Engine::GameObject::Find("NoWindow"));
    EXPECT_FALSE(Engine::GameObject::Find("Core UI Loading"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrorTest,
    ::testing::Values(LoadCase{"EmptyPath", "", ""},
                      LoadCase{"MissingTemplate", "Windows/Missing", "Windows/Missing"},
                      LoadCase{"NoWindowComponent", "Windows/NoWindow", "Window template at 'Windows/NoWindow' has no Window component."},
                      LoadCase{"KeyTaken", "Windows/Taken", "Window with key 'Taken' is already registered in the hierarchy"}),
    TestSupport::NameField());

// An override key replaces the template's key for that load only. After "First" and "Second" the
// key "Dialog" is still free, so a load without an override succeeds. The last load asks for
// "First" again and is refused, although the template itself is fine.
TEST_F(UIServiceTest, OverrideKeysLoadOneTemplateTwice) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto first = service->LoadAndRegisterWindow("Windows/Dialog", "First");
    const auto second = service->LoadAndRegisterWindow("Windows/Dialog", "Second");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(Keys(), (Strings{"First", "Second"}));
    EXPECT_TRUE(service->LoadAndRegisterWindow("Windows/Dialog")) << "the template's own key is still free";
    EXPECT_FALSE(service->LoadAndRegisterWindow("Windows/Dialog", "First"));
}

TEST_F(UIServiceTest, RegisteringATakenKeyRefusesTheWindowBeforeItIsInitialized) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto registered = service->LoadAndRegisterWindow("Windows/Dialog");
    auto object = Engine::GameObject::Create("Other");
    // This window is built by hand, without the service's loading, so that RegisterWindow() is the
    // only step that can initialize or refuse it.
    auto other = object->AddComponent<Halvoran::UI::ModalWindow>();
    other->SetKeyInternal("Dialog");
    log_.Clear();

    // The pointer shares ownership with the component but points to its IWindow part, which is the
    // type the service takes.
    service->RegisterWindow(std::shared_ptr<IWindow>(other->shared_from_this(), other.Get()));
    // The key has to be checked before initialization, or a refused window would be left
    // initialized without being registered.
    EXPECT_FALSE(other->IsInitialized());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[ui] Window 'Dialog' is refused: its key is empty or already registered."), 1);
    EXPECT_EQ(service->GetWindow("Dialog"), registered);

    // Unregistering the refused window leaves the registered one alone.
    service->UnregisterWindow(std::shared_ptr<IWindow>(other->shared_from_this(), other.Get()));
    // Both windows have the key "Dialog", so unregistering must go by the object. Going by the key
    // alone would remove the registered window here.
    EXPECT_EQ(service->GetWindow("Dialog"), registered);
}

TEST_F(UIServiceTest, UnloadingAndUnregisteringRefuseWhatTheyCannotDo) {
    Start();
    log_.Clear();
    service->UnregisterWindow(nullptr);
    // The argument types are spelled out to choose between the overloads for a window and for a
    // key.
    service->UnloadAndUnregisterWindow(std::shared_ptr<IWindow>());
    service->UnloadAndUnregisterWindow(std::string_view("Nobody"));
    // The three errors are the two null windows and the unknown key, which finds no window and
    // ends in the same message.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Window to unregister is null"), 3);
    EXPECT_FALSE(service->ShowWindow("Nobody"));
    EXPECT_FALSE(service->HideWindow("Nobody"));
    service->PushWindowToHistory("Nobody");
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Can't push window 'Nobody' to the history, because it can't be found in Core!"),
              1);
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    ASSERT_TRUE(service->LoadAndRegisterWindow("Windows/Dialog"));
    // The key is known now, so the call gets past the lookup and is stopped by the next condition,
    // the history trigger.
    service->PushWindowToHistory("Dialog");
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Can't push window 'Dialog' to the history, because it's not valid history trigger"),
              1);
}

TEST_F(UIServiceTest, UnloadingByKeyDestroysTheWindow) {
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto window = service->LoadAndRegisterWindow("Windows/Dialog");
    // The handle turns false once the component is destroyed. The shared pointer can't show that,
    // since it stays non-null for as long as the test holds it.
    auto handle = Engine::Ref<Window>::From(dynamic_cast<Window*>(window.get()));
    // Removal has two stages. The key is free and the window deinitialized as soon as the call
    // returns, while the object lives until the next frame, which is why the handle can still be
    // used in between.
    service->UnloadRegisteredWindow(std::string_view("Dialog"));
    EXPECT_FALSE(service->GetWindow("Dialog"));
    EXPECT_FALSE(handle->IsInitialized()) << "removal deinitializes";
    Frames(1);
    EXPECT_FALSE(handle) << "the object is destroyed";
}

// A scene with one window group: an outer window that holds another window, a second window
// under a plain object, a window whose key is taken, and a purgeable carrier.
class SceneWindowsTest : public UIServiceTest {
protected:
    // Writes the scene and makes its name known to the scene manager; nothing is loaded yet.
    // "Twin" repeats the key "Outer" and comes later in the tree, so it is the one that gets
    // refused.
    void RegisterScene() {
        WriteResource("Scenes/Menu", R"({"objects": [
            {"name": "Group", "components": [{"type": "Halvoran.UI.WindowGroup"}], "children": [
                {"name": "Outer", "components": [{"type": "Engine.UI.CanvasGroup"},
                    {"type": "Halvoran.UI.ModalWindow", "fields": {"key": "Outer"}}], "children": [
                    {"name": "Inner", "components": [{"type": "Halvoran.UI.ModalWindow", "fields": {"key": "Inner"}}]}]},
                {"name": "Holder", "children": [
                    {"name": "Second", "components": [{"type": "Halvoran.UI.ModalWindow", "fields": {"key": "Second"}}]},
                    {"name": "Twin", "components": [{"type": "Halvoran.UI.ModalWindow", "fields": {"key": "Outer"}}]}]}]},
            {"name": "Carrier", "components": [{"type": "Halvoran.UI.PurgeableUIHierarchy"}]}]})");
        Engine::SceneManager::RegisterScene("Menu");
    }
    // Additive loading puts the scene beside what is already loaded. The frames that follow let
    // the group find and register its windows.
    void LoadScene() {
        Engine::SceneManager::LoadScene("Menu", Engine::LoadSceneMode::Additive);
        Frames(3);
    }
};

// Four windows lie under the group, but two keys are registered: "Inner" belongs to the window
// around it, and "Twin" is refused for its key.
TEST_F(SceneWindowsTest, GroupRegistersItsOuterWindowsAndThenInitializesThem) {
    RegisterScene();
    Start();
    log_.Clear();
    LoadScene();
    EXPECT_EQ(Keys(), (Strings{"Outer", "Second"}));
    const auto outer = service->GetWindow("Outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->SourceScene(), "Menu");
    EXPECT_TRUE(dynamic_cast<Window&>(*outer).IsInitialized());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[ui] Window 'Outer' is refused: its key is empty or already registered."), 1);
    auto twin = Engine::GameObject::Find("Twin");
    // The search by name passes over inactive objects, so the refused window is not found although
    // it was part of the scene.
    EXPECT_FALSE(twin) << "the group deactivated its windows";
    Frames(1);
    EXPECT_FALSE(Engine::GameObject::Find("Carrier")) << "purged";
    // The object "Group" itself stays in the scene; just its WindowGroup component is gone after
    // the extra frame.
    EXPECT_FALSE(Engine::GameObject::Find("Group")->GetComponent<Halvoran::UI::WindowGroup>()) << "the group is used up";
}

// A window from a scene can't be unloaded on its own: the call logs an error and changes nothing.
// Unloading the scene then removes "Outer" and "Second" together, which leaves no keys.
TEST_F(SceneWindowsTest, SceneWindowIsNotUnloadedButGoesWithItsScene) {
    RegisterScene();
    Start();
    LoadScene();
    const auto outer = service->GetWindow("Outer");
    ASSERT_TRUE(outer);
    log_.Clear();
    service->UnloadAndUnregisterWindow(outer);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Can't unload window 'Outer' because it's bound to a scene."), 1);
    EXPECT_EQ(service->GetWindow("Outer"), outer);

    Engine::SceneManager::UnloadSceneAsync("Menu");
    Frames(3);
    EXPECT_EQ(Keys(), Strings{});
}

TEST_F(SceneWindowsTest, DeinitializingUnloadsSceneWindowsAfterAWarningEach) {
    RegisterScene();
    Start();
    LoadScene();
    auto pools = service->WindowsPools();
    // The handles are taken while the service can still be reached. They are the means of seeing
    // afterwards that the objects are gone.
    auto root = service->RootObject();
    auto outer = Engine::Ref<Window>::From(dynamic_cast<Window*>(service->GetWindow("Outer").get()));
    // The fixture shares ownership of the service, so its pointer is released first; otherwise it
    // would keep the service alive past Deinitialize().
    service.reset();
    log_.Clear();
    // The scene is still loaded at this point, which is what causes the warning.
    Core::Deinitialize();
    Frames(2);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Unloading window 'Outer' while deinitializing 'Halvoran.UI.UIService' which has a source "
                         "scene: 'Menu'. Unload the scene before deinitializing Core."),
              1);
    EXPECT_FALSE(outer);
    EXPECT_FALSE(root);
    EXPECT_FALSE(Engine::GameObject::Find("CoreWindowsPools"));
}

// The back key, by platform and settings.
struct BackCase {
    std::string name;
    // Written as a number into the platform file that SetUp() creates.
    int platform;
    // The "UI" settings of the case, handed to the framework's configuration through UiNode().
    std::string node;
    Engine::KeyCode key;
    // Whether the focused window must be hidden after the key press.
    bool hides;
};

class BackKeyTest : public UIServiceTest, public ::testing::WithParamInterface<BackCase> {
protected:
    std::string UiNode() const override { return GetParam().node; }
    // The platform is set between the base setup and the test's Start(). The temporary stream
    // closes at the end of its statement, so the number is completely written when the file is
    // read again.
    void SetUp() override {
        UIServiceTest::SetUp();
        const auto file = Root() / "resources" / "Core" / "BuildDefines" / "platformInfo.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << GetParam().platform;
        Halvoran::Platform::ReloadCurrentPlatformFile();
    }
    // Reading the platform again after the base has cleaned up keeps this case's value from simply
    // staying in memory for the next test.
    void TearDown() override {
        UIServiceTest::TearDown();
        Halvoran::Platform::ReloadCurrentPlatformFile();
    }
};

TEST_P(BackKeyTest, BackKeyHidesTheFocusedWindowWhereItIsHonoured) {
    ASSERT_EQ(Halvoran::Platform::Current(), GetParam().platform);
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto window = service->LoadAndRegisterWindow("Windows/Dialog");
    ASSERT_TRUE(window);
    window->ShowWithoutTransition();
    Frames(2);
    // Visibility and focus are required first. Without them, the cases that expect no hiding would
    // pass merely because the key had no window to act on.
    ASSERT_TRUE(window->IsVisible());
    ASSERT_EQ(service->GetCurrentFocusedWindow(), window);

    Engine::Input::PressKey(GetParam().key);
    Settle();
    EXPECT_EQ(window->IsHidden(), GetParam().hides);
}

// With key code 8 set, Backspace hides the window on a desktop and Escape no longer does. On
// Android neither enableBack nor that key code matters: Escape hides until
// enableBackWithSystemButton is false. On Amazon the configured key has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    ::testing::Values(
        BackCase{"StandaloneEscape", Halvoran::Platform::Linux, "{}", Engine::KeyCode::Escape, true},
        BackCase{"StandaloneOwnKey", Halvoran::Platform::Linux, R"({"standaloneBackKeyCode": 8})",
                 Engine::KeyCode::Backspace, true},
        BackCase{"StandaloneOtherKey", Halvoran::Platform::Linux, R"({"standaloneBackKeyCode": 8})",
                 Engine::KeyCode::Escape, false},
        BackCase{"StandaloneDisabled", Halvoran::Platform::Linux, R"({"enableBack": false})", Engine::KeyCode::Escape,
                 false},
        BackCase{"AndroidSystemButtonWithoutEnableBack", Halvoran::Platform::Android,
                 R"({"enableBack": false, "standaloneBackKeyCode": 8})", Engine::KeyCode::Escape, true},
        BackCase{"AndroidSystemButtonDisabled", Halvoran::Platform::Android, R"({"enableBackWithSystemButton": false})",
                 Engine::KeyCode::Escape, false},
        BackCase{"AmazonIgnoresTheStandaloneKey", Halvoran::Platform::Amazon, R"({"standaloneBackKeyCode": 8})",
                 Engine::KeyCode::Backspace, false}),
    TestSupport::NameField());

TEST_F(UIServiceTest, ActivityWindowSwallowsTheBackKeyWhileFocused) {
    WriteResource("UI/PredefinedWindows/ActivityWindow",
                  WindowTemplate("ActivityWindow", "Halvoran.UI.PredefinedWindows.ActivityWindow", "ActivityWindow"));
    Start();
    WriteResource("Windows/Dialog", WindowTemplate("Dialog", Modal, "Dialog"));
    const auto dialog = service->LoadAndRegisterWindow("Windows/Dialog");
    const auto activity = service->GetWindow("ActivityWindow");
    ASSERT_TRUE(activity);
    dialog->ShowWithoutTransition();
    // Shown after the dialog, so the activity window takes the focus and is the one asked to go
    // back.
    activity->ShowWithoutTransition();
    Settle();
    ASSERT_EQ(service->GetCurrentFocusedWindow(), activity);
    log_.Clear();
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Settle();
    EXPECT_TRUE(activity->IsVisible());
    // The dialog must stay as well: a blocked request ends at the activity window and is not
    // passed on to the window behind it.
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(log_.Count("ActivityWindow is blocking back requests during an activity."), 1);
}

}  // namespace
}  // namespace UIServiceTests
