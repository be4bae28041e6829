/*
 * Plays a native consent screen: it takes a JSON request, draws it on a canvas and sends back a
 * scripted or default answer. RequestDisplay picks the answer, gives the screen a new number and
 * draws it, then PostAnswer delivers the response on the plug-in thread and has the main-thread
 * queue close the canvas. The screen number ties these steps together, so an answer to a screen
 * already answered or replaced is dropped. State shared by the threads is guarded by mutex_, which
 * is released before canvas and listener calls.
 */
#include "platform/android/plugins/ConsentScreenPlugin.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/ConsentScreenCanvas.h"
#include "platform/android/plugins/InstalledPlugin.h"
#include "platform/engine/MainThreadQueue.h"

namespace Android::Plugins {

namespace ConsentScreenWire {


// The returned shared_ptr keeps the plug-in alive for the rest of the bridge call, even if it is
// uninstalled meanwhile.
std::shared_ptr<ConsentScreenPlugin> AliveConsentScreen(const std::weak_ptr<ConsentScreenPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the consent screen plug-in is gone");
    return alive;
}

// A missing key and a value of another type both read as an empty string, so a malformed field
// never throws here.
std::string RequestText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool RequestFlag(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Parsing runs with exceptions off, so broken text arrives as a discarded value and leaves as a
// JavaException, the kind of failure a Java call gives. Valid JSON that is no object, such as
// "[]", is refused too.
nlohmann::json ParseRequest(const std::string& json) {
    nlohmann::json request = nlohmann::json::parse(json, nullptr, false);
    if (request.is_discarded() || !request.is_object())
        throw JavaException("org.json.JSONException: the consent request is no JSON object");
    return request;
}

// Lenient below the top level: without a "consents" array the picture has just the body and the
// button, and elements that are no objects are skipped.
ConsentScreenPicture RequestPicture(const nlohmann::json& request) {
    ConsentScreenPicture picture;
    picture.bodyHtml = RequestText(request, "body");
    picture.confirmButtonTitle = RequestText(request, "confirmButtonTitle");
    const auto consents = request.find("consents");
    if (consents == request.end() || !consents->is_array()) return picture;
    for (const auto& consent : *consents) {
        // Hidden entries are left out of the picture only; MakeResponse still returns them.
        if (!consent.is_object() || RequestFlag(consent, "hidden")) continue;
        ConsentScreenPicture::Entry entry{RequestText(consent, "prompt"), RequestFlag(consent, "required"),
                                          RequestFlag(consent, "granted"), {}};
        if (const auto urls = consent.find("consentUrls"); urls != consent.end() && urls->is_array())
            for (const auto& url : *urls)
                if (url.is_object()) entry.links.push_back({RequestText(url, "label"), RequestText(url, "url")});
        picture.entries.push_back(std::move(entry));
    }
    return picture;
}

}  // namespace ConsentScreenWire

using namespace ConsentScreenWire;

std::optional<ConsentScreenPlugin::Answer> ConsentScreenPlugin::Answer::Parse(std::string_view text) {
    if (text == "grant-all") return Answer{Kind::GrantAll, {}};
    if (text == "required-only") return Answer{Kind::RequiredOnly, {}};
    if (text == "deny-all") return Answer{Kind::DenyAll, {}};
    if (text == "silent") return Answer{Kind::Silent, {}};
    if (text == "throw") return Answer{Kind::Throw, {}};
    const auto start = text.find_first_not_of(" \t\r\n");
    // Only the first character after white space is looked at, so "{oops" is accepted as Raw. The
    // text is kept whole, leading white space included.
    if (start != std::string_view::npos && text[start] == '{') return Raw(std::string(text));
    return std::nullopt;
}

ConsentScreenPlugin::ConsentScreenPlugin() : thread_("ConsentScreen") {}

ConsentScreenPlugin::~ConsentScreenPlugin() = default;

// The plug-in must be owned by a shared_ptr before DefineObjects runs, because that calls
// weak_from_this. The canvas of the plug-in it replaces is closed here, since that one's own
// queued close does nothing once it is destroyed.
std::shared_ptr<ConsentScreenPlugin> ConsentScreenPlugin::Install() {
    std::shared_ptr<ConsentScreenPlugin> plugin(new ConsentScreenPlugin());
    plugin->DefineObjects();
    const auto previous = InstalledPlugin<ConsentScreenPlugin>::Exchange(plugin);
    if (previous) ConsentScreenCanvas::Close(previous->Screen());
    return plugin;
}

void ConsentScreenPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    const auto previous = InstalledPlugin<ConsentScreenPlugin>::Exchange(nullptr);
    if (previous) ConsentScreenCanvas::Close(previous->Screen());
}

std::shared_ptr<ConsentScreenPlugin> ConsentScreenPlugin::Installed() {
    return InstalledPlugin<ConsentScreenPlugin>::Get();
}

// The methods capture a weak pointer: object_ belongs to the plug-in, so a strong one would form a
// cycle and neither would be freed.
void ConsentScreenPlugin::DefineObjects() {
    std::weak_ptr<ConsentScreenPlugin> weak = weak_from_this();
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    entryClass->DefineMethod(std::string(GetInstanceMethod), [weak](const JavaArgs& args) {
        auto alive = AliveConsentScreen(weak);
        std::lock_guard lock(alive->mutex_);
        alive->calls_.push_back(MakePluginCall(std::string(GetInstanceMethod), args));
        return JavaValue(alive->object_);
    });
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    object->DefineMethod(std::string(RequestDisplayMethod),
                         [weak](const JavaArgs& args) { return AliveConsentScreen(weak)->RequestDisplay(args); });
    object_ = std::move(object);
}

// The call is recorded and its answer taken before the arguments are checked, so a call that
// throws still uses up one queued answer. A request that fails to parse leaves the open screen
// untouched, as the state changes only after ParseRequest.
JavaValue ConsentScreenPlugin::RequestDisplay(const JavaArgs& args) {
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(MakePluginCall(std::string(RequestDisplayMethod), args));
        if (!queued_.empty()) {
            answer = std::move(queued_.front());
            queued_.pop_front();
        } else {
            answer = default_;
        }
    }
    if (answer.kind == Answer::Kind::Throw)
        throw JavaException("java.lang.RuntimeException: the consent screen could not be shown");
    if (args.size() != 2)
        throw JavaException("java.lang.IllegalArgumentException: requestDisplay takes the request and a listener");
    const auto json = args[0].As<std::string>();
    auto listener = args[1].As<JavaValue::ObjectPtr>();
    const auto request = ParseRequest(json);

    Engine::Ref<Engine::GameObject> previous;
    std::uint64_t screen;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(json);
        listener_ = std::move(listener);
        openRequest_ = json;
        // Numbers start at 1, which leaves 0 to mean that no screen is open. Taking a new number
        // also invalidates the pending answer of the screen before.
        screen = openScreen_ = ++screens_;
        previous = std::exchange(canvas_, {});
    }
    ConsentScreenCanvas::Close(previous);
    auto canvas = ConsentScreenCanvas::Open(RequestPicture(request));
    {
        std::lock_guard lock(mutex_);
        canvas_ = std::move(canvas);
    }

    // Posted last, when the canvas is already stored; otherwise the listener could hear the answer
    // while the screen is still being drawn.
    if (answer.kind != Answer::Kind::Silent)
        PostAnswer(answer.kind == Answer::Kind::Raw ? answer.json : MakeResponse(json, answer.kind), screen);
    return JavaValue();
}

// The screen stays open until the posted task runs, so a second call before that also returns
// true. Only the first answer to run is sent; the other finds the number changed and is dropped.
bool ConsentScreenPlugin::AnswerOpenScreen(const Answer& answer) {
    std::string request;
    std::uint64_t screen;
    {
        std::lock_guard lock(mutex_);
        if (openScreen_ == 0) return false;
        request = openRequest_;
        screen = openScreen_;
    }
    if (answer.kind == Answer::Kind::Silent || answer.kind == Answer::Kind::Throw) return true;
    PostAnswer(answer.kind == Answer::Kind::Raw ? answer.json : MakeResponse(request, answer.kind), screen);
    return true;
}

// The delay is read when the answer is posted, so a later SetAnswerDelay does not affect answers
// already waiting.
void ConsentScreenPlugin::PostAnswer(std::string response, std::uint64_t screen) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        delay = delay_;
    }
    std::weak_ptr<ConsentScreenPlugin> weak = weak_from_this();
    thread_.Post([weak, response = std::move(response), screen] {
        auto plugin = weak.lock();
        if (!plugin) return;
        std::shared_ptr<JavaInstance> listener;
        {
            std::lock_guard lock(plugin->mutex_);
            // With screen 3's answer still delayed when screen 4 opens, openScreen_ is 4 and the
            // answer for 3 ends here.
            if (plugin->openScreen_ != screen) return;  // answered already, or replaced
            plugin->openScreen_ = 0;
            plugin->openRequest_.clear();
            plugin->responses_.push_back(response);
            // Taking the listener out gives it one response per request. It is called after the
            // lock is released, so it may request the next screen from inside the callback.
            listener = std::exchange(plugin->listener_, nullptr);
        }
        // The screen closes before the game hears the answer, as the native screen is gone
        // once the player confirmed.
        Engine::MainThreadQueue::Post([weak, screen] {
            auto alive = weak.lock();
            if (!alive) return;
            Engine::Ref<Engine::GameObject> canvas;
            {
                std::lock_guard lock(alive->mutex_);
                if (alive->openScreen_ != 0 && alive->openScreen_ != screen) return;  // a newer screen is up
                canvas = std::exchange(alive->canvas_, {});
            }
            ConsentScreenCanvas::Close(canvas);
        });
        if (listener) listener->Call(ConsentUpdatedCallback, {JavaValue(response)});
    }, delay);
}

// Copies the sent entries and rewrites "granted" on the visible ones, keeping their other fields.
// For a required, an optional and a hidden entry sent as granted, RequiredOnly gives true, false
// and true. The response holds nothing of the request but "consents", an empty array when none
// were sent.
std::string ConsentScreenPlugin::MakeResponse(const std::string& requestJson, Answer::Kind kind) {
    const auto request = ParseRequest(requestJson);
    nlohmann::json consents = nlohmann::json::array();
    if (const auto sent = request.find("consents"); sent != request.end() && sent->is_array()) {
        for (auto consent : *sent) {
            if (!consent.is_object()) continue;
            if (!RequestFlag(consent, "hidden")) {
                const bool granted = kind == Answer::Kind::GrantAll ||
                                     (kind == Answer::Kind::RequiredOnly && RequestFlag(consent, "required"));
                consent["granted"] = granted;
            }
            consents.push_back(std::move(consent));
        }
    }
    return nlohmann::json{{"consents", std::move(consents)}}.dump();
}

void ConsentScreenPlugin::QueueAnswers(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    for (auto& answer : answers) queued_.push_back(std::move(answer));
}

// Read when a request finds the queue empty, so a screen already open keeps the answer it was
// given.
void ConsentScreenPlugin::SetDefaultAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    default_ = std::move(answer);
}

void ConsentScreenPlugin::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

std::vector<PluginCall> ConsentScreenPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ConsentScreenPlugin::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> ConsentScreenPlugin::Responses() const {
    std::lock_guard lock(mutex_);
    return responses_;
}

// Turns false when the answer is sent, which can be before the main thread has closed the canvas.
bool ConsentScreenPlugin::IsOpen() const {
    std::lock_guard lock(mutex_);
    return openScreen_ != 0;
}

// May still return the canvas shortly after IsOpen turns false, until the queued close has run.
Engine::Ref<Engine::GameObject> ConsentScreenPlugin::Screen() const {
    std::lock_guard lock(mutex_);
    return canvas_;
}

}  // namespace Android::Plugins
