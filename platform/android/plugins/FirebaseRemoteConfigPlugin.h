#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"

namespace Android::Plugins {

// Stand-in of the native Firebase Remote Config plug-in, reached through the Android bridge
// under its entry class. What the game can call on it:
//   static getInstance()          -> the one plug-in object
//   setListener(listener)         -> the listener proxy that receives the three reports
//   initialize(long seconds)      -> minimum fetch interval; answers InitializeSucceeded
//   fetch()                       -> fetches and activates; answers FetchSucceeded or FetchFailed
//   getConfigEntries()            -> list ("size", "get(int)") of entries with fields "key", "value"
// Every answer comes on the plug-in's own thread, never inside the call. Tests script the
// remote side (values, outcomes, delays) and read what the game asked for.
class FirebaseRemoteConfigPlugin : public std::enable_shared_from_this<FirebaseRemoteConfigPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    static constexpr std::string_view ListenerInterfaceName = "com.halvoran.firebase.remoteconfig.RemoteConfigListener";
    static constexpr std::string_view EntryListClassName = "java.util.ArrayList";
    static constexpr std::string_view ConfigEntryClassName = "com.halvoran.firebase.remoteconfig.ConfigEntry";

    static constexpr std::string_view GetInstanceMethod = "getInstance";
    static constexpr std::string_view SetListenerMethod = "setListener";
    static constexpr std::string_view InitializeMethod = "initialize";
    static constexpr std::string_view FetchMethod = "fetch";
    static constexpr std::string_view GetConfigEntriesMethod = "getConfigEntries";

    static constexpr std::string_view InitializeSucceededCallback = "InitializeSucceeded";
    static constexpr std::string_view FetchSucceededCallback = "FetchSucceeded";
    static constexpr std::string_view FetchFailedCallback = "FetchFailed";

    // How the plug-in answers a request. Silent: it never answers (a lost connection, a hang).
    enum class Answer { Succeed, Fail, Silent };

    // Puts a new plug-in under its entry class, replacing one installed before.
    static std::shared_ptr<FirebaseRemoteConfigPlugin> Install();
    // Takes the plug-in away; handles the game still holds then answer with a JavaException.
    static void Uninstall();
    static std::shared_ptr<FirebaseRemoteConfigPlugin> Installed();

    ~FirebaseRemoteConfigPlugin();

    // The remote configuration: what the next successful fetch activates.
    void SetRemoteValue(std::string key, std::string value);
    void RemoveRemoteValue(std::string_view key);
    void ClearRemoteValues();

    // Initialization knows no failure report: Fail is taken as Silent.
    void SetInitializeAnswer(Answer answer);
    void SetFetchAnswer(Answer answer);
    // Each answer waits this long on the plug-in thread.
    void SetAnswerDelay(std::chrono::milliseconds delay);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

    // What the game asked for.
    int InitializeCount() const;
    int FetchCount() const;
    std::optional<std::int64_t> MinimumFetchInterval() const;
    bool HasListener() const;
    // The values the last successful fetch activated.
    std::map<std::string, std::string> ActivatedValues() const;

private:
    FirebaseRemoteConfigPlugin();
    void DefineObject();
    // Calls the listener's method on the plug-in thread, after the answer delay.
    void Report(std::string_view callback);
    std::shared_ptr<JavaInstance> MakeEntryList() const;

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;  // what getInstance returns
    std::shared_ptr<JavaInstance> listener_;
    std::map<std::string, std::string> remote_;
    std::map<std::string, std::string> activated_;
    Answer initializeAnswer_ = Answer::Succeed;
    Answer fetchAnswer_ = Answer::Succeed;
    std::chrono::milliseconds delay_{0};
    bool initialized_ = false;
    int initializeCount_ = 0;
    int fetchCount_ = 0;
    std::optional<std::int64_t> minimumFetchInterval_;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
