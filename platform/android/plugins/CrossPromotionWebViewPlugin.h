#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"
#include "platform/android/plugins/PluginCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Android::Plugins {

// Stand-in of the cross-promotion web-view plug-in: three Java classes called through static
// methods,
//   WebViewBanner:       ShowBanner(id, hostPage, content), HideBanner(), UnloadBanner(),
//                        SetAdEventListener(listener)
//   WebViewInterstitial: ShowInterstitial(id, hostPage, content), SetAdEventListener(listener)
//   WebViewRewarded:     ShowRewarded(id, hostPage, content), SetAdEventListener(listener)
// and one listener interface whose OnAdEventReceived(adId, eventId, data) it calls on its own
// thread. The content is a JSON object whose "$asset_path_0$" names the creative's file.
//
// A show whose host page or creative file is missing is refused: "shown" with "false". Tests
// and the driver play the player with scripts, taken one per show of a kind in order; when none
// is queued the kind's default holds (Finish). The events of a show go out once the kind has a
// listener set at or after the show (a banner sets it first, the others right after), so they
// never race the game's own calls. A shown ad is drawn (WebViewAdCanvas) until it is hidden.
class CrossPromotionWebViewPlugin : public std::enable_shared_from_this<CrossPromotionWebViewPlugin> {
public:
    static constexpr std::string_view BannerClassName = "com.tarvosk.crosspromotion.WebViewBanner";
    static constexpr std::string_view InterstitialClassName = "com.tarvosk.crosspromotion.WebViewInterstitial";
    static constexpr std::string_view RewardedClassName = "com.tarvosk.crosspromotion.WebViewRewarded";
    static constexpr std::string_view ListenerInterfaceName = "com.tarvosk.crosspromotion.WebViewAdEventListener";
    static constexpr std::string_view ListenerMethod = "OnAdEventReceived";
    static constexpr std::string_view SetListenerMethod = "SetAdEventListener";
    static constexpr std::string_view AssetPathKey = "$asset_path_0$";

    enum class Kind { Banner = 0, Interstitial = 1, Rewarded = 2 };

    // What the player does with one show.
    enum class Script {
        Finish,        // shown; interstitial and rewarded: closed after the end ("hidden" "true")
        CloseEarly,    // shown, then closed before the end ("hidden" "false")
        Fail,          // "shown" "false"
        Click,         // shown, the creative clicked, then as Finish
        DoubleHidden,  // as Finish, then a second close: rewarded "OnAdHidden", others "hidden"
        Override,      // shown, then "override" for the same ad
        Hold,          // shown and left open (Close or Send end it)
        Throw,         // the show call fails with a JavaException
    };
    // "finish", "close-early", "fail", "click", "double-hidden", "override", "hold", "throw".
    static std::optional<Script> ParseScript(std::string_view text);

    struct Show {
        Kind kind = Kind::Banner;
        std::string identifier;
        std::string hostPage;
        std::string creative;  // the content's "$asset_path_0$"
        std::string appName;   // the host page's title (its file name without one)
        bool accepted = false;
        Script script = Script::Finish;
    };
    struct SentEvent {
        std::string adId;
        std::string eventId;
        std::string data;
        friend bool operator==(const SentEvent&, const SentEvent&) = default;
    };

    static std::shared_ptr<CrossPromotionWebViewPlugin> Install();
    // Takes the plug-in away (a drawn ad's canvas goes with it).
    static void Uninstall();
    static std::shared_ptr<CrossPromotionWebViewPlugin> Installed();

    ~CrossPromotionWebViewPlugin();

    void QueueScripts(Kind kind, std::vector<Script> scripts);
    void SetDefaultScript(Kind kind, Script script);

    // Sends an event for an ad shown before, on the plug-in thread, to its kind's listener; false
    // for an identifier never shown. "hidden", "OnAdHidden" and "unloaded" take its canvas away.
    bool Send(const std::string& adId, std::string eventId, std::string data = {});
    // The player closes the ad drawn now (a held one): "hidden" with the reward flag; false when
    // nothing of that kind is open.
    bool Close(Kind kind, bool rewardEarned);

    // Every call on a kind's class with its arguments (the listener by its interface name).
    std::vector<PluginCall> Calls(Kind kind) const;
    std::vector<Show> Shows() const;
    // Every event handed to a listener, in order.
    std::vector<SentEvent> SentEvents() const;
    // The identifier whose canvas is drawn for the kind, if any.
    std::optional<std::string> OpenAd(Kind kind) const;
    // The drawn canvas of the kind (main thread).
    Engine::Ref<Engine::GameObject> Screen(Kind kind) const;

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

private:
    struct KindState {
        std::deque<Script> queued;
        Script defaultScript = Script::Finish;
        std::vector<PluginCall> calls;
        std::shared_ptr<JavaInstance> listener;
        // Set by SetAdEventListener, taken by the next show: its events may go out at once.
        bool listenerFresh = false;
        // Events of a show still waiting for the listener.
        std::vector<SentEvent> waiting;
        std::string openAd;
        Engine::Ref<Engine::GameObject> canvas;
        std::string loadedBanner;  // banner only: shown and not unloaded
    };

    CrossPromotionWebViewPlugin();
    void DefineClasses();
    JavaValue ShowCall(Kind kind, const std::string& method, const JavaArgs& args);
    JavaValue SetListener(Kind kind, const JavaArgs& args);
    JavaValue HideBanner(const JavaArgs& args);
    JavaValue UnloadBanner(const JavaArgs& args);
    // Hands the events to the plug-in thread, which calls the listener.
    void Post(Kind kind, std::shared_ptr<JavaInstance> listener, std::vector<SentEvent> events);
    // Sends at once when the kind's listener is fresh, else keeps them for the next listener.
    void Deliver(Kind kind, std::vector<SentEvent> events);
    void CloseCanvasLater(Kind kind, const std::string& adId);
    KindState& State(Kind kind) { return kinds_[static_cast<std::size_t>(kind)]; }
    const KindState& State(Kind kind) const { return kinds_[static_cast<std::size_t>(kind)]; }

    mutable std::mutex mutex_;
    std::array<KindState, 3> kinds_;
    std::vector<Show> shows_;
    std::vector<SentEvent> sent_;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
