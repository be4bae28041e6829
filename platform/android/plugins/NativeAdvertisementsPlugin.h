#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"
#include "platform/android/plugins/AdvertisingInfoAnswer.h"
#include "platform/android/plugins/PluginCall.h"

namespace Android::Plugins {

// Stand-in of the advertisements plug-in, reached through the Android bridge:
//   static getInstance()              -> the one plug-in object
//   setEngineProxyListener(listener)  -> the listener that receives the answers
//   determineAdvertisingInfo()        -> later, on the plug-in thread, the listener's
//       onAdvertisingIdentifierStatusReceived(String adId, String errorMessage, boolean limited)
// Each request takes the next queued answer, or else the standing one. Every call is recorded.
class NativeAdvertisementsPlugin : public std::enable_shared_from_this<NativeAdvertisementsPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.advertisements.NativeAdvertisements";
    static constexpr std::string_view ListenerInterfaceName =
        "com.halvoran.advertisements.engineproxy.EngineProxyListener";
    static constexpr std::string_view GetInstanceMethod = "getInstance";
    static constexpr std::string_view SetEngineProxyListenerMethod = "setEngineProxyListener";
    static constexpr std::string_view DetermineMethod = "determineAdvertisingInfo";
    static constexpr std::string_view AnswerCallback = "onAdvertisingIdentifierStatusReceived";

    static std::shared_ptr<NativeAdvertisementsPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<NativeAdvertisementsPlugin> Installed();

    void SetAnswer(AdvertisingInfoAnswer answer);
    void QueueAnswer(AdvertisingInfoAnswer answer);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

    std::vector<PluginCall> Calls() const;
    int RequestCount() const;

private:
    NativeAdvertisementsPlugin() : thread_("NativeAds") {}
    void DefineObject();

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;
    std::shared_ptr<JavaInstance> listener_;
    AdvertisingInfoAnswers answers_;
    std::vector<PluginCall> calls_;
    int requestCount_ = 0;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
