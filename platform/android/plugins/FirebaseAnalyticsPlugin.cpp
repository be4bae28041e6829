/*
 * Records analytics calls for later inspection and answers the request for the app instance id
 * through a callback. Static methods on the entry class log events, consent, user id and user
 * properties; getInstance hands out one object that takes a listener and the id request. Event
 * parameters travel in a bundle object, whose entries are copied when the event is logged. The
 * lambdas check and convert their arguments first, then lock the plug-in's mutex and update the
 * call log and the matching state together. The id answer is posted to the plug-in's own thread,
 * so the listener runs outside the requesting call.
 */
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"

#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {


// Locks the weak pointer for one call; the lambdas capture it weakly so that neither the runtime's
// class nor the plug-in's own object keeps the plug-in alive.
std::shared_ptr<FirebaseAnalyticsPlugin> AliveAnalytics(const std::weak_ptr<FirebaseAnalyticsPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the Firebase analytics plug-in is gone");
    return alive;
}

// Checks the index before reading, so a call with too few arguments becomes a Java exception
// rather than an out-of-range read.
std::string AnalyticsArgument(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size())
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " lacks an argument");
    return args[index].As<std::string>();
}

}  // namespace

AndroidBundle::AndroidBundle() : JavaInstance(std::string(ClassName)) {
    for (const char* type : {"String", "Int", "Long", "Float", "Double", "Boolean"}) {
        // Capturing this is sound because the methods are stored in the bundle itself. The type
        // name is copied into each lambda, as the six differ only by it: putInt with key "level"
        // adds an entry of type "Int" for "level".
        DefineMethod(std::string("put") + type, [this, type = std::string(type)](const JavaArgs& args) {
            if (args.size() != 2)
                throw JavaException("java.lang.IllegalArgumentException: put" + type + " takes a key and a value");
            std::lock_guard lock(mutex_);
            // Entries are appended, so putting the same key twice keeps both in call order, unlike
            // a real Bundle, where the later value replaces the earlier one.
            entries_.push_back({type, args[0].As<std::string>(), PluginArgumentText(args[1])});
            return JavaValue();
        });
    }
}

std::vector<BundleEntry> AndroidBundle::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::shared_ptr<FirebaseAnalyticsPlugin> FirebaseAnalyticsPlugin::Install() {
    std::shared_ptr<FirebaseAnalyticsPlugin> plugin(new FirebaseAnalyticsPlugin());
    // The object comes first because getInstance returns object_, and the class that offers
    // getInstance becomes reachable in the next step. Both steps use weak_from_this and so need
    // the shared_ptr made above.
    plugin->DefineObject();
    plugin->DefineClass();
    auto bundleClass = JavaRuntime::DefineClass(std::string(AndroidBundle::ClassName));
    bundleClass->DefineMethod(std::string(JavaRuntime::ConstructorName),
                              [](const JavaArgs&) { return JavaValue(std::make_shared<AndroidBundle>()); });
    InstalledPlugin<FirebaseAnalyticsPlugin>::Exchange(plugin);
    return plugin;
}

void FirebaseAnalyticsPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    JavaRuntime::RemoveClass(AndroidBundle::ClassName);
    InstalledPlugin<FirebaseAnalyticsPlugin>::Exchange(nullptr);
}

std::shared_ptr<FirebaseAnalyticsPlugin> FirebaseAnalyticsPlugin::Installed() {
    return InstalledPlugin<FirebaseAnalyticsPlugin>::Get();
}

// Takes no lock: the caller must already hold mutex_. Locking here would deadlock, since each
// lambda calls it under its own lock_guard.
void FirebaseAnalyticsPlugin::Record(std::string_view method, const JavaArgs& args) {
    calls_.push_back(MakePluginCall(std::string(method), args));
}

void FirebaseAnalyticsPlugin::DefineClass() {
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<FirebaseAnalyticsPlugin> weak = weak_from_this();
    entryClass->DefineMethod(std::string(LogEventMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        LoggedEvent event{AnalyticsArgument(args, 0, LogEventMethod), std::nullopt};
        // One argument leaves the parameters absent, while an empty bundle gives a present but
        // empty list, so the two can be told apart. A null or any other object as second argument
        // is refused.
        if (args.size() > 1) {
            auto bundle = args[1].IsNull() ? nullptr
                                           : std::dynamic_pointer_cast<AndroidBundle>(args[1].As<JavaValue::ObjectPtr>());
            if (!bundle) throw JavaException("java.lang.ClassCastException: " + args[1].TypeName() + " is no Bundle");
            // This is a snapshot, so later puts into the same bundle don't change the logged
            // event. It is taken before the plug-in's mutex, so the two locks are never held
            // together.
            event.Parameters = bundle->Entries();
        }
        // Everything that can refuse the call has run by now, so a refused event enters neither
        // the call log nor the event list.
        std::lock_guard lock(alive->mutex_);
        alive->Record(LogEventMethod, args);
        alive->events_.push_back(std::move(event));
        return JavaValue();
    });
    entryClass->DefineMethod(std::string(SetConsentMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException: setConsent takes a boolean");
        const bool granted = args[0].As<bool>();
        std::lock_guard lock(alive->mutex_);
        alive->Record(SetConsentMethod, args);
        alive->consent_.push_back(granted);
        return JavaValue();
    });
    entryClass->DefineMethod(std::string(SetUserIdMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        auto id = AnalyticsArgument(args, 0, SetUserIdMethod);
        std::lock_guard lock(alive->mutex_);
        alive->Record(SetUserIdMethod, args);
        alive->userId_ = std::move(id);
        return JavaValue();
    });
    entryClass->DefineMethod(std::string(SetUserPropertyMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        auto name = AnalyticsArgument(args, 0, SetUserPropertyMethod);
        auto value = AnalyticsArgument(args, 1, SetUserPropertyMethod);
        std::lock_guard lock(alive->mutex_);
        alive->Record(SetUserPropertyMethod, args);
        alive->properties_.emplace_back(std::move(name), std::move(value));
        return JavaValue();
    });
    entryClass->DefineMethod(std::string(GetInstanceMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        std::lock_guard lock(alive->mutex_);
        alive->Record(GetInstanceMethod, args);
        return JavaValue(alive->object_);
    });
}

void FirebaseAnalyticsPlugin::DefineObject() {
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    std::weak_ptr<FirebaseAnalyticsPlugin> weak = weak_from_this();
    object->DefineMethod(std::string(SetEngineProxyListenerMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        // A missing or null argument clears the listener, and id requests made after that post no
        // answer.
        auto listener = args.empty() || args[0].IsNull() ? nullptr : args[0].As<JavaValue::ObjectPtr>();
        std::lock_guard lock(alive->mutex_);
        alive->Record(SetEngineProxyListenerMethod, args);
        alive->listener_ = std::move(listener);
        return JavaValue();
    });
    // The method itself returns null; the id arrives only through the listener. A silent plug-in
    // logs the request and stops there.
    object->DefineMethod(std::string(GetAppInstanceIdMethod), [weak](const JavaArgs& args) {
        auto alive = AliveAnalytics(weak);
        std::shared_ptr<JavaInstance> listener;
        std::string id;
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(alive->mutex_);
            alive->Record(GetAppInstanceIdMethod, args);
            if (alive->silent_) return JavaValue();
            // Listener, id and delay are fixed at the time of the request. Changing them later
            // affects new requests, not an answer already posted.
            listener = alive->listener_;
            id = alive->appInstanceId_;
            delay = alive->delay_;
        }
        // Posted after the mutex is released, and the task captures only the listener and the id,
        // so a listener that calls back into the plug-in doesn't meet a lock held here.
        if (listener)
            alive->thread_.Post([listener, id] { listener->Call(AppInstanceIdCallback, {JavaValue(id)}); }, delay);
        return JavaValue();
    });
    object_ = std::move(object);
}

void FirebaseAnalyticsPlugin::SetAppInstanceId(std::string id) {
    std::lock_guard lock(mutex_);
    appInstanceId_ = std::move(id);
}

void FirebaseAnalyticsPlugin::SetAppInstanceIdSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void FirebaseAnalyticsPlugin::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

std::vector<PluginCall> FirebaseAnalyticsPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<FirebaseAnalyticsPlugin::LoggedEvent> FirebaseAnalyticsPlugin::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<bool> FirebaseAnalyticsPlugin::ConsentHistory() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

// Empty until the first setConsent, which keeps "never asked" distinct from "refused"; after true
// then false it gives false.
std::optional<bool> FirebaseAnalyticsPlugin::Consent() const {
    std::lock_guard lock(mutex_);
    if (consent_.empty()) return std::nullopt;
    return consent_.back();
}

std::optional<std::string> FirebaseAnalyticsPlugin::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::optional<std::string> FirebaseAnalyticsPlugin::UserProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // The pairs are kept in call order with repeats, so searching from the back finds the latest
    // value: after "tier" is set to "a" and then "b", the result is "b".
    for (auto it = properties_.rbegin(); it != properties_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

}  // namespace Android::Plugins
