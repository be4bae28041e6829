/*
 * Drives the remote config plugin through the Java bridge as a game would, with a proxy listener
 * collecting its reports. Initialize and fetch return before their outcome is known; the outcome
 * arrives later on the plugin's own thread. Tests therefore wait for that thread to go idle before
 * they read reports or entries. The fixture installs the plugin and registers the listener before
 * each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/FirebaseRemoteConfigPlugin.h"

namespace {

using Android::JavaArgs;
using Android::JavaClass;
using Android::JavaException;
using Android::JavaObject;
using Plugin = Android::Plugins::FirebaseRemoteConfigPlugin;

// A listener that writes down which report came, and on which thread.
class Listener : public Android::JavaProxy {
public:
    Listener() : JavaProxy(std::string(Plugin::ListenerInterfaceName)) {
        for (auto name : {Plugin::InitializeSucceededCallback, Plugin::FetchSucceededCallback, Plugin::FetchFailedCallback}) {
            // The name is captured by value because the loop variable is gone when the callback
            // runs; each handler thus records its own callback.
            Implement(std::string(name), [this, name](const JavaArgs&) {
                std::lock_guard lock(mutex);
                reports.emplace_back(name);
                threads.push_back(std::this_thread::get_id());
            });
        }
    }
    std::vector<std::string> Reports() {
        std::lock_guard lock(mutex);
        return reports;
    }
    // Guards both vectors, since handlers write on the plugin thread while the test thread reads.
    // The thread list has no locked getter, so read it only once the plugin is idle.
    std::mutex mutex;
    std::vector<std::string> reports;
    std::vector<std::thread::id> threads;
};

class FirebaseRemoteConfigPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugin = Plugin::Install();
        object = JavaClass(Plugin::EntryClassName).CallStatic<JavaObject>(Plugin::GetInstanceMethod);
        // Registered before any request is made, so that no report can come without a listener to
        // take it.
        object.Call(Plugin::SetListenerMethod, listener);
    }
    // Also runs after the test that has already uninstalled the plugin, so a second Uninstall has
    // to be harmless.
    void TearDown() override { Plugin::Uninstall(); }

    // The entries as the game reads them through the bridge.
    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> result;
        auto list = object.Call<JavaObject>(Plugin::GetConfigEntriesMethod);
        const auto size = list.Call<std::int32_t>("size");
        for (std::int32_t i = 0; i < size; ++i) {
            auto entry = list.Call<JavaObject>("get", i);
            // If a key came twice in the list, the later entry would win.
            result[entry.Get<std::string>("key")] = entry.Get<std::string>("value");
        }
        return result;
    }

    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    JavaObject object;
};

TEST_F(FirebaseRemoteConfigPluginTest, AnswersComeLaterOnThePluginThread) {
    plugin->SetRemoteValue("CORE_CONFIG_DIFF", "{}");
    // Without the hold, the plugin thread could answer before the check for an empty list, and the
    // result would depend on timing.
    plugin->Thread().Hold();
    object.Call(Plugin::InitializeMethod, std::int64_t{3600});
    object.Call(Plugin::FetchMethod);
    EXPECT_TRUE(listener->Reports().empty()) << "never inside the call";

    plugin->Thread().Release();
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Reports(), (std::vector<std::string>{"InitializeSucceeded", "FetchSucceeded"}));
    for (auto id : listener->threads) EXPECT_EQ(id, plugin->Thread().Id());
    EXPECT_EQ(plugin->MinimumFetchInterval(), 3600);
    EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"CORE_CONFIG_DIFF", "{}"}}));
}

TEST_F(FirebaseRemoteConfigPluginTest, ScriptedOutcomesDecideTheReportsAndTheActivatedValues) {
    struct Step {
        const char* name;
        Plugin::Answer answer;
        const char* remoteValue;     // what the remote side holds when the fetch starts
        const char* report;          // what the fetch reports, or null
        const char* activatedValue;  // what the game reads afterwards
    };
    // The steps build on each other: the remote value goes 2, 3, 4 while the game keeps reading 2,
    // because only the first fetch activates what it got.
    const std::vector<Step> steps = {
        {"success activates", Plugin::Answer::Succeed, "2", "FetchSucceeded", "2"},
        {"failure keeps the last values", Plugin::Answer::Fail, "3", "FetchFailed", "2"},
        {"silence reports nothing", Plugin::Answer::Silent, "4", nullptr, "2"},
    };
    object.Call(Plugin::InitializeMethod, std::int64_t{3600});
    ASSERT_TRUE(plugin->WaitUntilIdle());
    // Reports are not cleared between steps, so the expected list grows with them. After the
    // failure it holds three names, and the silent step expects the same three.
    std::vector<std::string> expected{"InitializeSucceeded"};
    for (const auto& step : steps) {
        plugin->SetFetchAnswer(step.answer);
        plugin->SetRemoteValue("a", step.remoteValue);
        object.Call(Plugin::FetchMethod);
        ASSERT_TRUE(plugin->WaitUntilIdle());
        if (step.report) expected.emplace_back(step.report);
        EXPECT_EQ(listener->Reports(), expected) << step.name;
        EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"a", step.activatedValue}})) << step.name;
    }
    // The silent fetch counts too, although it reported nothing.
    EXPECT_EQ(plugin->FetchCount(), 3);
}

TEST_F(FirebaseRemoteConfigPluginTest, FetchBeforeInitializationFailsAndUninstallEndsTheHandles) {
    object.Call(Plugin::FetchMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Reports(), std::vector<std::string>{"FetchFailed"});
    EXPECT_TRUE(Entries().empty());
    // The list is empty rather than null, so it can be fetched, and only reading index 0 throws.
    EXPECT_THROW(object.Call<JavaObject>(Plugin::GetConfigEntriesMethod).Call<JavaObject>("get", 0), JavaException);

    Plugin::Uninstall();
    // Gives up the test's own reference as well, leaving just the Java handle to be tried.
    plugin.reset();
    EXPECT_THROW(object.Call(Plugin::FetchMethod), JavaException);
    EXPECT_THROW(JavaClass{Plugin::EntryClassName}, JavaException);
}

}  // namespace
