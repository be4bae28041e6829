#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/plugins/CrossPromotionWebViewPlugin.h"
#include "platform/android/plugins/WebViewAdCanvas.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace CrossPromotionWebViewPluginTests {

namespace {

using Android::JavaClass;
using Android::JavaException;
using Android::JavaObject;
using Plugin = Android::Plugins::CrossPromotionWebViewPlugin;
using Kind = Plugin::Kind;
using Script = Plugin::Script;
using Sent = Plugin::SentEvent;

// The game's listener: keeps every event with the thread it came on.
class RecordingListener : public Android::JavaProxy {
public:
    RecordingListener() : JavaProxy(std::string(Plugin::ListenerInterfaceName)) {
        Implement(std::string(Plugin::ListenerMethod), [this](const Android::JavaArgs& args) {
            std::lock_guard lock(mutex);
            events.push_back({args[0].As<std::string>(), args[1].As<std::string>(), args[2].As<std::string>()});
            threads.push_back(std::this_thread::get_id());
        });
    }
    std::vector<Sent> Events() {
        std::lock_guard lock(mutex);
        return events;
    }

    std::mutex mutex;
    std::vector<Sent> events;
    std::vector<std::thread::id> threads;
};

constexpr const char* ShowMethods[] = {"ShowBanner", "ShowInterstitial", "ShowRewarded"};
constexpr const char* ClassNames[] = {"com.tarvosk.crosspromotion.WebViewBanner",
                                      "com.tarvosk.crosspromotion.WebViewInterstitial",
                                      "com.tarvosk.crosspromotion.WebViewRewarded"};

JavaObject Handle(const std::shared_ptr<RecordingListener>& listener) {
    return JavaObject(std::static_pointer_cast<Android::JavaInstance>(listener));
}

class CrossPromotionWebViewPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::MainThreadQueue::SetMainThread();
        plugin = Plugin::Install();
        hostPage = folder.Path() + "/host.html";
        creative = folder.Path() + "/creative_320x50.mp4";
        std::ofstream(hostPage) << "<html><head><title>Lane Legends</title></head><body></body></html>";
        std::ofstream(creative) << "video";
    }
    void TearDown() override {
        Plugin::Uninstall();
        Engine::MainThreadQueue::RunPending();
        Engine::PlayerLoop::Reset();
    }

    static std::string Content(const std::string& path) { return "{\"$asset_path_0$\":\"" + path + "\"}"; }

    // A show as the game's ads make it: the banner sets its listener first, the others after.
    void ShowAsTheGame(Kind kind, const std::string& id, const std::string& page, const std::string& content) {
        const JavaClass webView(ClassNames[static_cast<int>(kind)]);
        if (kind == Kind::Banner) webView.CallStatic("SetAdEventListener", Handle(listener));
        webView.CallStatic(ShowMethods[static_cast<int>(kind)], id, page, content);
        if (kind != Kind::Banner) webView.CallStatic("SetAdEventListener", Handle(listener));
    }
    void Show(Kind kind, const std::string& id) { ShowAsTheGame(kind, id, hostPage, Content(creative)); }

    // The plug-in's thread is done, and the main thread has run what it handed over.
    void Settle() {
        ASSERT_TRUE(plugin->WaitUntilIdle());
        Engine::MainThreadQueue::RunPending();
    }

    static std::vector<std::string> Labels(const Engine::Ref<Engine::GameObject>& canvas) {
        std::vector<std::string> labels;
        for (const auto& text : canvas->GetComponentsInChildren<Engine::UI::Text>()) labels.push_back(text->GetText());
        return labels;
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    std::string hostPage;
    std::string creative;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(CrossPromotionWebViewPluginTest, ScriptsSendTheirEventsOnThePluginThread) {
    struct Case {
        Kind kind;
        Script script;
        std::vector<Sent> events;
    };
    const std::string id = "3f2b8c1e-0d4a-4b6e-9a7c-5e1f2d3c4b5a";
    const std::vector<Case> cases = {
        {Kind::Rewarded, Script::Finish, {{id, "shown", "true"}, {id, "hidden", "true"}}},
        {Kind::Rewarded, Script::CloseEarly, {{id, "shown", "true"}, {id, "hidden", "false"}}},
        {Kind::Rewarded, Script::Fail, {{id, "shown", "false"}}},
        {Kind::Rewarded, Script::Click, {{id, "shown", "true"}, {id, "click", ""}, {id, "hidden", "true"}}},
        {Kind::Rewarded,
         Script::DoubleHidden,
         {{id, "shown", "true"}, {id, "hidden", "true"}, {id, "OnAdHidden", "true"}}},
        {Kind::Rewarded, Script::Hold, {{id, "shown", "true"}}},
        {Kind::Interstitial, Script::Finish, {{id, "shown", "true"}, {id, "hidden", "true"}}},
        {Kind::Interstitial,
         Script::DoubleHidden,
         {{id, "shown", "true"}, {id, "hidden", "true"}, {id, "hidden", "true"}}},
        {Kind::Banner, Script::Finish, {{id, "shown", "true"}}},
        {Kind::Banner, Script::Click, {{id, "shown", "true"}, {id, "click", ""}}},
        {Kind::Banner, Script::Override, {{id, "shown", "true"}, {id, "override", ""}}},
        {Kind::Banner, Script::Fail, {{id, "shown", "false"}}},
    };
    for (const auto& c : cases) {
        plugin = Plugin::Install();
        listener = std::make_shared<RecordingListener>();
        plugin->QueueScripts(c.kind, {c.script});
        Show(c.kind, id);
        Settle();
        EXPECT_EQ(listener->Events(), c.events) << static_cast<int>(c.kind) << " " << static_cast<int>(c.script);
        for (const auto& thread : listener->threads) EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(CrossPromotionWebViewPluginTest, ShowMissingItsFilesIsRefused) {
    struct Case {
        const char* name;
        std::string page;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"no host page", folder.Path() + "/missing.html", Content(creative)},
        {"no creative", hostPage, Content(folder.Path() + "/missing.mp4")},
        {"content without the asset", hostPage, "{\"other\":\"x\"}"},
        {"content no JSON", hostPage, "not json"},
        {"a folder as page", folder.Path(), Content(creative)},
    };
    for (const auto& c : cases) {
        plugin = Plugin::Install();
        listener = std::make_shared<RecordingListener>();
        ShowAsTheGame(Kind::Interstitial, "ad", c.page, c.content);
        Settle();
        EXPECT_EQ(listener->Events(), (std::vector<Sent>{{"ad", "shown", "false"}})) << c.name;
        ASSERT_EQ(plugin->Shows().size(), 1u);
        EXPECT_FALSE(plugin->Shows()[0].accepted) << c.name;
        EXPECT_FALSE(plugin->Screen(Kind::Interstitial)) << c.name;
    }
}

TEST_F(CrossPromotionWebViewPluginTest, EventsWaitForTheListenerSetAfterTheShow) {
    const JavaClass rewarded(ClassNames[2]);
    plugin->Thread().Hold();
    rewarded.CallStatic("ShowRewarded", std::string("ad"), hostPage, Content(creative));
    plugin->Thread().Release();
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_TRUE(listener->Events().empty()) << "nobody to tell yet";
    rewarded.CallStatic("SetAdEventListener", Handle(listener));
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Events().size(), 2u);
    EXPECT_EQ(plugin->Calls(Kind::Rewarded),
              (std::vector<Android::Plugins::PluginCall>{
                  {"ShowRewarded", {"ad", hostPage, Content(creative)}},
                  {"SetAdEventListener", {std::string(Plugin::ListenerInterfaceName)}}}));
}

TEST_F(CrossPromotionWebViewPluginTest, ShownAdIsDrawnUntilThePlayerClosesIt) {
    plugin->QueueScripts(Kind::Rewarded, {Script::Hold});
    Show(Kind::Rewarded, "held");
    Settle();
    const auto canvas = plugin->Screen(Kind::Rewarded);
    ASSERT_TRUE(canvas);
    const auto labels = Labels(canvas);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Lane Legends"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "creative_320x50.mp4"), labels.end());
    EXPECT_NE(canvas->GetTransform().Find(Android::Plugins::WebViewAdCanvas::CloseButtonName), nullptr);
    EXPECT_EQ(plugin->OpenAd(Kind::Rewarded), "held");
    EXPECT_EQ(plugin->Shows()[0].appName, "Lane Legends");

    ASSERT_TRUE(plugin->Close(Kind::Rewarded, true));
    Settle();
    EXPECT_EQ(listener->Events().back(), (Sent{"held", "hidden", "true"}));
    EXPECT_FALSE(plugin->OpenAd(Kind::Rewarded));
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_FALSE(plugin->Screen(Kind::Rewarded));
    EXPECT_FALSE(canvas) << "the canvas is destroyed";
    EXPECT_FALSE(plugin->Close(Kind::Rewarded, true)) << "nothing open";
    EXPECT_FALSE(plugin->Send("never-shown", "click"));
}

TEST_F(CrossPromotionWebViewPluginTest, BannerHidesUnloadsAndReportsOneShownOverAnother) {
    Show(Kind::Banner, "first");
    Settle();
    const JavaClass banner(ClassNames[0]);
    banner.CallStatic("HideBanner");
    Settle();
    EXPECT_EQ(listener->Events().back(), (Sent{"first", "hidden", ""}));

    Show(Kind::Banner, "first");   // the same banner again
    Show(Kind::Banner, "second");  // over it, not unloaded
    Settle();
    banner.CallStatic("UnloadBanner");
    banner.CallStatic("UnloadBanner");  // nothing loaded any more
    Settle();
    EXPECT_EQ(listener->Events(), (std::vector<Sent>{{"first", "shown", "true"},
                                                     {"first", "hidden", ""},
                                                     {"first", "shown", "true"},
                                                     {"first", "override", ""},
                                                     {"second", "shown", "true"},
                                                     {"second", "unloaded", ""}}));
}

TEST_F(CrossPromotionWebViewPluginTest, ThrowScriptFailsTheCallAndWrongArgumentsAreJavaErrors) {
    plugin->QueueScripts(Kind::Interstitial, {Script::Throw});
    const JavaClass interstitial(ClassNames[1]);
    EXPECT_THROW(interstitial.CallStatic("ShowInterstitial", std::string("a"), hostPage, Content(creative)),
                 JavaException);
    EXPECT_THROW(interstitial.CallStatic("ShowInterstitial", std::string("a")), JavaException);
    EXPECT_THROW(interstitial.CallStatic("HideBanner"), JavaException) << "only the banner has it";
    EXPECT_THROW(interstitial.CallStatic("SetAdEventListener",
                                         JavaObject(std::make_shared<Android::JavaInstance>(std::string("x.Other")))),
                 JavaException);
    EXPECT_EQ(Plugin::ParseScript("close-early"), Script::CloseEarly);
    EXPECT_EQ(Plugin::ParseScript("double-hidden"), Script::DoubleHidden);
    EXPECT_FALSE(Plugin::ParseScript("later"));
}

}  // namespace

}  // namespace CrossPromotionWebViewPluginTests
