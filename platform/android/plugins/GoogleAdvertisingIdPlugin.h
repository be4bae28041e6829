#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/android/PluginThread.h"
#include "platform/android/plugins/AdvertisingInfoAnswer.h"
#include "platform/android/plugins/PluginCall.h"

namespace Android::Plugins {

// Stand-in of the device's advertising-id plug-in, reached through the Android bridge:
//   static fetchAdvertisingIdInfo(listener) -> later, on the plug-in thread, the listener's
//       AdvertisingIdInfoReceived(boolean limitAdTracking, String id, String error)
// Each fetch takes the next queued answer, or else the standing one. Every call is recorded.
class GoogleAdvertisingIdPlugin : public std::enable_shared_from_this<GoogleAdvertisingIdPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.gaid.GoogleAdvertisingId";
    static constexpr std::string_view ListenerInterfaceName = "com.halvoran.gaid.engineproxy.EngineProxyListener";
    static constexpr std::string_view FetchMethod = "fetchAdvertisingIdInfo";
    static constexpr std::string_view AnswerCallback = "AdvertisingIdInfoReceived";

    static std::shared_ptr<GoogleAdvertisingIdPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<GoogleAdvertisingIdPlugin> Installed();

    // The answer of every fetch that finds no queued one.
    void SetAnswer(AdvertisingInfoAnswer answer);
    // An answer for one fetch, taken before the standing one (first queued, first taken).
    void QueueAnswer(AdvertisingInfoAnswer answer);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

    std::vector<PluginCall> Calls() const;
    int FetchCount() const;

private:
    GoogleAdvertisingIdPlugin() : thread_("GAID") {}
    JavaValue Fetch(const JavaArgs& args);

    mutable std::mutex mutex_;
    AdvertisingInfoAnswers answers_;
    std::vector<PluginCall> calls_;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
