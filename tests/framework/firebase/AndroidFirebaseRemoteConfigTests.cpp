/*
 * Drives AndroidFirebaseRemoteConfig over a plug-in that answers on a thread of its own. Its
 * reports wait in a queue until ThreadUtility::InvokeAwaitingCallbacks runs, and only then raise
 * the events the fixture records. A test therefore makes a request, calls Answer to wait for the
 * plug-in and pump once, and then looks at the recorded events. Holding the plug-in's thread lets
 * a test place a report after a later step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/FirebaseRemoteConfigPlugin.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::Firebase::RemoteConfigEntries;
using Halvoran::Firebase::Android::AndroidFirebaseRemoteConfig;
using Halvoran::Utility::ThreadUtility;
using Plugin = Android::Plugins::FirebaseRemoteConfigPlugin;

// The Android implementation over the stand-in plug-in, with what its events told and on which
// thread.
class AndroidFirebaseRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The thread running the test plays the main thread, the one on which the events are
        // expected.
        ThreadUtility::SetMainThreadId();
        // Empties the queue of leftovers from earlier tests before this test's listeners are
        // added.
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = Plugin::Install();
        remoteConfig->FirebaseRemoteConfigInitializedSuccessful().Add([this] { Record("initialized"); });
        remoteConfig->RemoteConfigLoadingSucceeded().Add([this](const RemoteConfigEntries& entries) {
            Record("loaded");
            delivered = entries;
        });
        remoteConfig->RemoteConfigLoadingFailed().Add([this] { Record("failed"); });
    }
    void TearDown() override {
        Plugin::Uninstall();
        // The last pump runs while the fixture still exists, because the listeners write into its
        // members.
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    // Adds one item to each list, so threads[i] belongs to events[i] as long as neither list is
    // cleared by itself.
    void Record(std::string what) {
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
    // Lets the plug-in answer, then runs the main-thread pump once.
    void Answer() {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    void Start() {
        remoteConfig->Initialize();
        Answer();
        ASSERT_TRUE(remoteConfig->IsInitialized());
        // Forgets "initialized", so a test that begins with Start sees only what follows.
        events.clear();
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<AndroidFirebaseRemoteConfig> remoteConfig = std::make_shared<AndroidFirebaseRemoteConfig>();
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    RemoteConfigEntries delivered;
};

TEST_F(AndroidFirebaseRemoteConfigTest, PluginReportsReachTheGameOnTheMainThreadOnlyAtThePump) {
    remoteConfig->Initialize();
    ASSERT_TRUE(plugin->WaitUntilIdle());
    // The plug-in has answered on its own thread; nothing of it is seen before the pump.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(remoteConfig->IsRemoteConfigInitialized());

    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});
    // The answer was given on the plug-in's thread, yet the listener ran on the thread that
    // pumped.
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(remoteConfig->IsRemoteConfigInitialized());
    EXPECT_TRUE(remoteConfig->IsInitialized());
    EXPECT_EQ(plugin->MinimumFetchInterval(), AndroidFirebaseRemoteConfig::MinimumFetchInterval);
    EXPECT_EQ(log.Count("AndroidFirebaseRemoteConfig OnFirebaseRemoteConfigInitializedSuccessful."), 1);

    // A second start while initialized does not reach the plug-in.
    remoteConfig->Initialize();
    EXPECT_EQ(plugin->InitializeCount(), 1);
}

TEST_F(AndroidFirebaseRemoteConfigTest, FetchedEntriesAreReadThroughTheBridgeAndDecideWhetherConfigIsLoaded) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> remote;
        // What IsRemoteConfigLoaded must say afterwards. It follows the number of entries, while
        // the "loaded" event comes even for none.
        bool loaded;
    };
    const std::vector<Case> cases = {
        {"two entries", {{"CORE_CONFIG_DIFF", R"({"a":1})"}, {"other", ""}}, true},
        {"no entries", {}, false},
    };
    // One start serves both cases, so the second fetch, without entries, must also turn the loaded
    // state of the first back to false.
    Start();
    for (const auto& c : cases) {
        // Values set for one case would otherwise be delivered in the next.
        plugin->ClearRemoteValues();
        for (const auto& [key, value] : c.remote) plugin->SetRemoteValue(key, value);
        events.clear();
        log.Clear();
        remoteConfig->FetchRemoteConfig();
        Answer();

        EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << c.name;
        EXPECT_EQ(remoteConfig->IsRemoteConfigLoaded(), c.loaded) << c.name;
        EXPECT_EQ(delivered.Count(), c.remote.size()) << c.name;
        for (const auto& [key, value] : c.remote) {
            // Find gives a null pointer for an unknown key, but an entry with empty text, such as
            // "other", is still found.
            ASSERT_NE(remoteConfig->RemoteConfig().Find(key), nullptr) << c.name << " " << key;
            EXPECT_EQ(*remoteConfig->RemoteConfig().Find(key), value) << c.name;
        }
        // The full list of plain log messages is compared, so an extra line or another order
        // fails. This is why the log is cleared just before the fetch.
        EXPECT_EQ(log.Messages(Engine::LogType::Log),
                  (std::vector<std::string>{"AndroidFirebaseRemoteConfig FetchRemoteConfig.",
                                            "AndroidFirebaseRemoteConfig OnFetchSucceeded.",
                                            "AndroidFirebaseRemoteConfig GetRemoteConfigData.",
                                            "AndroidFirebaseRemoteConfig OnFirebaseRemoteConfigFetchedSuccessful."}))
            << c.name;
    }
}

TEST_F(AndroidFirebaseRemoteConfigTest, FailedFetchIsReportedAsLoadingFailed) {
    Start();
    plugin->SetFetchAnswer(Plugin::Answer::Fail);
    log.Clear();
    remoteConfig->FetchRemoteConfig();
    Answer();
    // A failed fetch raises "failed" alone, without "loaded" beside it.
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_EQ(log.Count("AndroidFirebaseRemoteConfig OnFetchFailed."), 1);
    EXPECT_EQ(log.Count("AndroidFirebaseRemoteConfig OnFirebaseRemoteConfigFetchFailed."), 1);
}

TEST_F(AndroidFirebaseRemoteConfigTest, AfterDeinitializeLateReportsAreHarmlessAndTheNextStartReachesThePlugin) {
    Start();
    plugin->SetRemoteValue("k", "v");
    // The thread is held before the fetch is requested, so the answer cannot come before
    // Deinitialize. Releasing it afterwards makes the report late on every run.
    plugin->Thread().Hold();
    remoteConfig->FetchRemoteConfig();
    remoteConfig->Deinitialize();
    plugin->Thread().Release();
    Answer();
    // The late report finds no plug-in object: it reports success without entries.
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(remoteConfig->IsRemoteConfigLoaded());

    // Fetching without the plug-in object fails as a fetch instead of throwing.
    events.clear();
    remoteConfig->FetchRemoteConfig();
    // No Answer comes before this check: the failure is raised inside the FetchRemoteConfig call,
    // without the plug-in's thread or a pump.
    EXPECT_EQ(events, std::vector<std::string>{"failed"});

    // A framework restart starts the plug-in again and hears from it.
    events.clear();
    remoteConfig->Initialize();
    Answer();
    // One call from Start and one from the restart. Without the Deinitialize between them the
    // second would not have reached the plug-in.
    EXPECT_EQ(plugin->InitializeCount(), 2);
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});
}

TEST_F(AndroidFirebaseRemoteConfigTest, ReportsForAnObjectThatIsGoneAreDropped) {
    remoteConfig->Initialize();
    std::weak_ptr<AndroidFirebaseRemoteConfig> weak = remoteConfig;
    remoteConfig.reset();
    // Shows that the test held the last reference: a report still on its way does not keep the
    // object alive.
    ASSERT_TRUE(weak.expired());
    Answer();  // nothing to run into
    EXPECT_TRUE(events.empty());
}

}  // namespace
