/*
 * Plays a web-view ad plug-in with banner, interstitial and rewarded classes, whose shows are
 * answered by scripted events. ShowCall checks the files, draws a canvas and turns the script into
 * events; Deliver sends them at once if a listener was set since the last batch, or keeps them
 * until SetListener. Post then records the events and calls the listener on the plug-in thread,
 * while canvases are closed through the main-thread queue. State is held per kind under mutex_,
 * which is released before canvas and listener calls.
 */
#include "platform/android/plugins/CrossPromotionWebViewPlugin.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"
#include "platform/android/plugins/WebViewAdCanvas.h"
#include "platform/engine/MainThreadQueue.h"

namespace Android::Plugins {

namespace WebViewPluginWire {

using WebViewKind = CrossPromotionWebViewPlugin::Kind;
using WebViewScript = CrossPromotionWebViewPlugin::Script;
using WebViewSentEvent = CrossPromotionWebViewPlugin::SentEvent;

// Indexed by the numeric value of the kind, so the order here has to follow the enum, as does that
// of showMethods in DefineClasses.
constexpr std::array<std::string_view, 3> WebViewKindNames{"Banner", "Interstitial", "Rewarded"};

std::string_view WebViewClassName(WebViewKind kind) {
    switch (kind) {
        case WebViewKind::Banner: return CrossPromotionWebViewPlugin::BannerClassName;
        case WebViewKind::Interstitial: return CrossPromotionWebViewPlugin::InterstitialClassName;
        case WebViewKind::Rewarded: return CrossPromotionWebViewPlugin::RewardedClassName;
    }
    return {};
}

// Called at the start of each bridge method; the shared_ptr it returns holds the plug-in until
// that call ends.
std::shared_ptr<CrossPromotionWebViewPlugin> AliveWebViewPlugin(
    const std::weak_ptr<CrossPromotionWebViewPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the cross-promotion web-view plug-in is gone");
    return alive;
}

// The error_code overload reports a missing or unreadable path as false instead of throwing. A
// directory is false as well.
bool WebViewIsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The creative's file named by the display content; empty when the content names none.
std::string WebViewCreativePath(const std::string& content) {
    // Content that is broken or no object yields an empty path, which WebViewIsFile rejects, so
    // the show is refused rather than failing with an exception.
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    const auto found = json.find(CrossPromotionWebViewPlugin::AssetPathKey);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The host page's <title>, which the fixture pages set to the promoted app's name; the file's
// name when it has none.
std::string WebViewPageTitle(const std::string& hostPage) {
    std::ifstream file(hostPage, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto open = html.find("<title>");
    if (open != std::string::npos) {
        // 7 is the length of "<title>". For "<title>Foo</title>" at position 0, start is 7 and
        // close is 10, which gives the 3 characters "Foo". An empty title has close equal to start
        // and falls through to the file name.
        const auto start = open + 7;
        const auto close = html.find("</title>", start);
        if (close != std::string::npos && close > start) return html.substr(start, close - start);
    }
    return std::filesystem::path(hostPage).filename().string();
}

// The events one show sends, by its script; a refused show sends its failure alone.
std::vector<WebViewSentEvent> WebViewScriptEvents(WebViewKind kind, WebViewScript script, const std::string& id,
                                                  bool accepted) {
    // Both cases report the same event, but a Fail script on an accepted show has had its canvas
    // opened; Post closes it on seeing "shown" with "false".
    if (!accepted || script == WebViewScript::Fail) return {{id, "shown", "false"}};
    std::vector<WebViewSentEvent> events{{id, "shown", "true"}};
    const bool banner = kind == WebViewKind::Banner;
    switch (script) {
        case WebViewScript::Finish:
            // A finished banner stays on screen, so it gets no "hidden" event; the full-screen
            // kinds are closed with "true".
            if (!banner) events.push_back({id, "hidden", "true"});
            break;
        case WebViewScript::CloseEarly: events.push_back({id, "hidden", "false"}); break;
        case WebViewScript::Click:
            events.push_back({id, "click", ""});
            if (!banner) events.push_back({id, "hidden", "true"});
            break;
        case WebViewScript::DoubleHidden:
            events.push_back({id, "hidden", "true"});
            // A rewarded ad repeats its closing under the other event name, the other kinds under
            // the same one. The canvas is closed by the first; the second finds no open ad with
            // that identifier.
            events.push_back({id, kind == WebViewKind::Rewarded ? "OnAdHidden" : "hidden", "true"});
            break;
        case WebViewScript::Override: events.push_back({id, "override", ""}); break;
        // These add nothing to the "shown" event. Hold leaves the ad open until Close or Send ends
        // it, while Fail has returned above and Throw ends ShowCall before any events are built.
        case WebViewScript::Hold:
        case WebViewScript::Fail:
        case WebViewScript::Throw: break;
    }
    return events;
}

// Decides by the event name alone: "hidden" takes the canvas down whether its data is "true",
// "false" or empty.
bool WebViewClosesAd(const std::string& eventId) {
    return eventId == "hidden" || eventId == "OnAdHidden" || eventId == "unloaded";
}

// The index is not checked here; ShowCall makes sure that there are three arguments before it
// reads them.
std::string WebViewArgumentText(const JavaArgs& args, std::size_t index) { return args[index].As<std::string>(); }

}  // namespace WebViewPluginWire

using namespace WebViewPluginWire;

// Names must match exactly, with no trimming or change of case.
std::optional<CrossPromotionWebViewPlugin::Script> CrossPromotionWebViewPlugin::ParseScript(std::string_view text) {
    if (text == "finish") return Script::Finish;
    if (text == "close-early") return Script::CloseEarly;
    if (text == "fail") return Script::Fail;
    if (text == "click") return Script::Click;
    if (text == "double-hidden") return Script::DoubleHidden;
    if (text == "override") return Script::Override;
    if (text == "hold") return Script::Hold;
    if (text == "throw") return Script::Throw;
    return std::nullopt;
}

CrossPromotionWebViewPlugin::CrossPromotionWebViewPlugin() : thread_("CrossPromotionWebView") {}

CrossPromotionWebViewPlugin::~CrossPromotionWebViewPlugin() = default;

// The object is put in a shared_ptr first because DefineClasses needs weak_from_this. Its classes
// are defined before it becomes the installed plug-in, and the canvases of the one it replaces are
// closed last.
std::shared_ptr<CrossPromotionWebViewPlugin> CrossPromotionWebViewPlugin::Install() {
    std::shared_ptr<CrossPromotionWebViewPlugin> plugin(new CrossPromotionWebViewPlugin());
    plugin->DefineClasses();
    const auto previous = InstalledPlugin<CrossPromotionWebViewPlugin>::Exchange(plugin);
    if (previous)
        for (const auto kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded})
            WebViewAdCanvas::Close(previous->Screen(kind));
    return plugin;
}

// The classes are removed before the plug-in is released. The canvases are closed directly because
// a close still in the queue does nothing once its plug-in is gone.
void CrossPromotionWebViewPlugin::Uninstall() {
    for (const auto kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded})
        JavaRuntime::RemoveClass(WebViewClassName(kind));
    const auto previous = InstalledPlugin<CrossPromotionWebViewPlugin>::Exchange(nullptr);
    if (previous)
        for (const auto kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded})
            WebViewAdCanvas::Close(previous->Screen(kind));
}

std::shared_ptr<CrossPromotionWebViewPlugin> CrossPromotionWebViewPlugin::Installed() {
    return InstalledPlugin<CrossPromotionWebViewPlugin>::Get();
}

void CrossPromotionWebViewPlugin::DefineClasses() {
    std::weak_ptr<CrossPromotionWebViewPlugin> weak = weak_from_this();
    const std::array<std::string, 3> showMethods{"ShowBanner", "ShowInterstitial", "ShowRewarded"};
    for (const auto kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded}) {
        auto javaClass = JavaRuntime::DefineClass(std::string(WebViewClassName(kind)));
        const auto& show = showMethods[static_cast<std::size_t>(kind)];
        // The method name is captured by copy, since showMethods ends with this function while the
        // Java class keeps the closure. The weak pointer keeps the class from holding the plug-in
        // alive.
        javaClass->DefineMethod(show, [weak, kind, show](const JavaArgs& args) {
            return AliveWebViewPlugin(weak)->ShowCall(kind, show, args);
        });
        javaClass->DefineMethod(std::string(SetListenerMethod), [weak, kind](const JavaArgs& args) {
            return AliveWebViewPlugin(weak)->SetListener(kind, args);
        });
        if (kind != Kind::Banner) continue;
        javaClass->DefineMethod("HideBanner",
                                [weak](const JavaArgs& args) { return AliveWebViewPlugin(weak)->HideBanner(args); });
        javaClass->DefineMethod("UnloadBanner",
                                [weak](const JavaArgs& args) { return AliveWebViewPlugin(weak)->UnloadBanner(args); });
    }
}

// Appended to the queue of this kind only; a banner show never uses up a script meant for a
// rewarded ad.
void CrossPromotionWebViewPlugin::QueueScripts(Kind kind, std::vector<Script> scripts) {
    std::lock_guard lock(mutex_);
    for (auto script : scripts) State(kind).queued.push_back(script);
}

void CrossPromotionWebViewPlugin::SetDefaultScript(Kind kind, Script script) {
    std::lock_guard lock(mutex_);
    State(kind).defaultScript = script;
}

// The call is recorded and its script taken before anything can fail, so a throwing call still
// uses one up. A refused show is recorded in shows_ and reports its failure, but leaves the open
// ad and its canvas alone.
JavaValue CrossPromotionWebViewPlugin::ShowCall(Kind kind, const std::string& method, const JavaArgs& args) {
    Script script;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(kind);
        state.calls.push_back(MakePluginCall(method, args));
        if (!state.queued.empty()) {
            script = state.queued.front();
            state.queued.pop_front();
        } else {
            script = state.defaultScript;
        }
    }
    if (script == Script::Throw) throw JavaException("java.lang.RuntimeException: the web view could not be created");
    if (args.size() != 3)
        throw JavaException("java.lang.IllegalArgumentException: " + method +
                            " takes an identifier, a page and a content");

    Show show;
    show.kind = kind;
    show.identifier = WebViewArgumentText(args, 0);
    show.hostPage = WebViewArgumentText(args, 1);
    show.creative = WebViewCreativePath(WebViewArgumentText(args, 2));
    show.script = script;
    // Both the page and the creative must exist as files; a content that names no creative refuses
    // the show.
    show.accepted = WebViewIsFile(show.hostPage) && WebViewIsFile(show.creative);
    if (show.accepted) show.appName = WebViewPageTitle(show.hostPage);

    std::vector<SentEvent> events;
    Engine::Ref<Engine::GameObject> previousCanvas;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(kind);
        shows_.push_back(show);
        // A banner shown over one not unloaded replaces it, and the plug-in says so.
        if (kind == Kind::Banner && show.accepted) {
            // With "a" loaded, showing "b" sends an override for "a" and then the events of "b".
            // Showing "a" again sends no override.
            if (!state.loadedBanner.empty() && state.loadedBanner != show.identifier)
                events.push_back({state.loadedBanner, "override", ""});
            state.loadedBanner = show.identifier;
        }
        if (show.accepted) {
            // The old canvas is taken out here because a close still queued for it will give up
            // once it sees openAd filled again.
            previousCanvas = std::exchange(state.canvas, {});
            state.openAd = show.identifier;
        }
    }
    for (auto& event : WebViewScriptEvents(kind, script, show.identifier, show.accepted))
        events.push_back(std::move(event));

    if (show.accepted) {
        WebViewAdCanvas::Close(previousCanvas);
        auto canvas =
            WebViewAdCanvas::Open({kind == Kind::Banner, std::string(WebViewKindNames[static_cast<std::size_t>(kind)]),
                                   show.appName, std::filesystem::path(show.creative).filename().string()});
        std::lock_guard lock(mutex_);
        State(kind).canvas = std::move(canvas);
    }
    // Delivered after the canvas is stored, so that a closing event in the batch finds a canvas to
    // take down.
    Deliver(kind, std::move(events));
    return JavaValue();
}

// A listener set here serves one batch of show events. If a show came first, its waiting events go
// to this listener now and listenerFresh stays false, so the next show waits for another
// SetListener. If nothing was waiting, the listener is fresh and the next show is sent at once.
JavaValue CrossPromotionWebViewPlugin::SetListener(Kind kind, const JavaArgs& args) {
    std::shared_ptr<JavaInstance> listener;
    std::vector<SentEvent> waiting;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(kind);
        state.calls.push_back(MakePluginCall(std::string(SetListenerMethod), args));
        if (args.size() != 1)
            throw JavaException("java.lang.IllegalArgumentException: SetAdEventListener takes a listener");
        listener = args[0].As<JavaValue::ObjectPtr>();
        // A null listener passes this check and replaces the current one; events sent to it are
        // recorded but call nobody. Throwing leaves the previous listener in place.
        if (listener && listener->ClassName() != ListenerInterfaceName)
            throw JavaException("java.lang.ClassCastException: " + listener->ClassName() + " is no " +
                                std::string(ListenerInterfaceName));
        state.listener = listener;
        waiting = std::exchange(state.waiting, {});
        state.listenerFresh = waiting.empty();
    }
    if (!waiting.empty()) Post(kind, std::move(listener), std::move(waiting));
    return JavaValue();
}

// Goes by openAd, so a banner that is already hidden sends nothing. loadedBanner is kept, which
// lets a later UnloadBanner still report it. The event skips the waiting list and goes to the
// current listener, fresh or not.
JavaValue CrossPromotionWebViewPlugin::HideBanner(const JavaArgs& args) {
    std::string banner;
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(Kind::Banner);
        state.calls.push_back(MakePluginCall("HideBanner", args));
        banner = state.openAd;
        listener = state.listener;
    }
    if (!banner.empty()) Post(Kind::Banner, std::move(listener), {{banner, "hidden", ""}});
    return JavaValue();
}

JavaValue CrossPromotionWebViewPlugin::UnloadBanner(const JavaArgs& args) {
    std::string banner;
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(Kind::Banner);
        state.calls.push_back(MakePluginCall("UnloadBanner", args));
        // Goes by loadedBanner and empties it, so unloading works after a hide, a second unload
        // sends nothing, and the next banner shown causes no override.
        banner = std::exchange(state.loadedBanner, {});
        listener = state.listener;
    }
    if (!banner.empty()) Post(Kind::Banner, std::move(listener), {{banner, "unloaded", ""}});
    return JavaValue();
}

// Checking and clearing listenerFresh under one lock keeps two batches from using the same
// listener setting. Events that must wait are appended, so several shows keep their order.
void CrossPromotionWebViewPlugin::Deliver(Kind kind, std::vector<SentEvent> events) {
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        auto& state = State(kind);
        if (!state.listenerFresh) {
            for (auto& event : events) state.waiting.push_back(std::move(event));
            return;
        }
        state.listenerFresh = false;
        listener = state.listener;
    }
    Post(kind, std::move(listener), std::move(events));
}

// The loop runs to the end on purpose of its result: when an identifier was shown more than once,
// the latest show decides the kind. Refused shows count too; an identifier never shown gives
// false.
bool CrossPromotionWebViewPlugin::Send(const std::string& adId, std::string eventId, std::string data) {
    std::optional<Kind> kind;
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        for (const auto& show : shows_)
            if (show.identifier == adId) kind = show.kind;
        if (!kind) return false;
        listener = State(*kind).listener;
    }
    Post(*kind, std::move(listener), {{adId, std::move(eventId), std::move(data)}});
    return true;
}

// Sends the event only; openAd is cleared when the plug-in thread handles it, so the ad can still
// be reported open right after this returns.
bool CrossPromotionWebViewPlugin::Close(Kind kind, bool rewardEarned) {
    std::string ad;
    {
        std::lock_guard lock(mutex_);
        ad = State(kind).openAd;
    }
    if (ad.empty()) return false;
    return Send(ad, "hidden", rewardEarned ? "true" : "false");
}

// A batch is one task, so its events stay together and in order. The listener is fixed when the
// batch is posted; a later SetListener does not redirect it.
void CrossPromotionWebViewPlugin::Post(Kind kind, std::shared_ptr<JavaInstance> listener,
                                       std::vector<SentEvent> events) {
    std::weak_ptr<CrossPromotionWebViewPlugin> weak = weak_from_this();
    thread_.Post([weak, kind, listener = std::move(listener), events = std::move(events)] {
        auto plugin = weak.lock();
        if (!plugin) return;
        for (const auto& event : events) {
            {
                std::lock_guard lock(plugin->mutex_);
                plugin->sent_.push_back(event);
            }
            // Done before the listener is called, so OpenAd no longer names this ad when the game
            // hears that it closed.
            if (WebViewClosesAd(event.eventId) || (event.eventId == "shown" && event.data == "false"))
                plugin->CloseCanvasLater(kind, event.adId);
            if (listener)
                listener->Call(ListenerMethod,
                               {JavaValue(event.adId), JavaValue(event.eventId), JavaValue(event.data)});
        }
    });
}

// Closes in two steps: openAd is cleared at once on the calling thread, the canvas later on the
// main thread. The identifier must match, so a late "hidden" for "a" does nothing while "b" is
// open.
void CrossPromotionWebViewPlugin::CloseCanvasLater(Kind kind, const std::string& adId) {
    {
        std::lock_guard lock(mutex_);
        auto& state = State(kind);
        if (state.openAd != adId) return;
        state.openAd.clear();
    }
    std::weak_ptr<CrossPromotionWebViewPlugin> weak = weak_from_this();
    Engine::MainThreadQueue::Post([weak, kind] {
        auto plugin = weak.lock();
        if (!plugin) return;
        Engine::Ref<Engine::GameObject> canvas;
        {
            std::lock_guard lock(plugin->mutex_);
            auto& state = plugin->State(kind);
            // If "b" was shown between the two steps, the canvas now belongs to "b" and must stay.
            if (!state.openAd.empty()) return;  // a newer ad is drawn
            canvas = std::exchange(state.canvas, {});
        }
        WebViewAdCanvas::Close(canvas);
    });
}

// Includes calls that threw, since recording comes before the checks.
std::vector<PluginCall> CrossPromotionWebViewPlugin::Calls(Kind kind) const {
    std::lock_guard lock(mutex_);
    return State(kind).calls;
}

// Holds accepted and refused shows, but not calls that threw before the show was recorded.
std::vector<CrossPromotionWebViewPlugin::Show> CrossPromotionWebViewPlugin::Shows() const {
    std::lock_guard lock(mutex_);
    return shows_;
}

// An event appears here just before its listener call. Events still waiting for a listener are not
// included.
std::vector<CrossPromotionWebViewPlugin::SentEvent> CrossPromotionWebViewPlugin::SentEvents() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

std::optional<std::string> CrossPromotionWebViewPlugin::OpenAd(Kind kind) const {
    std::lock_guard lock(mutex_);
    const auto& ad = State(kind).openAd;
    return ad.empty() ? std::nullopt : std::optional<std::string>(ad);
}

// Can still return a canvas after OpenAd has become empty, until the main-thread queue has closed
// it.
Engine::Ref<Engine::GameObject> CrossPromotionWebViewPlugin::Screen(Kind kind) const {
    std::lock_guard lock(mutex_);
    return State(kind).canvas;
}

}  // namespace Android::Plugins
