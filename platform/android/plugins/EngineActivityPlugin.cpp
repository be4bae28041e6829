/*
 * Plays the running activity and the system objects behind it as a chain of Java objects whose
 * answers come from scripted state. DefineClasses builds the chain from the far end: the package
 * manager and the display first, then the window manager and the activity that hand them out, and
 * last the player class whose static field makes the activity reachable. The lambdas that need
 * scripted state lock a weak pointer to the plug-in, log the call, then read or change that state
 * under the mutex. Record takes that mutex itself, so it has to be called while the mutex is free.
 */
#include "platform/android/plugins/EngineActivityPlugin.h"

#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {

constexpr std::string_view ActionField = "action";

// The returned pointer keeps the plug-in alive until the calling lambda ends. Game code may still
// hold the activity or a service after the plug-in has gone, and then gets a Java exception.
std::shared_ptr<EngineActivityPlugin> AliveActivity(const std::weak_ptr<EngineActivityPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the activity is gone");
    return alive;
}

// Accepts exactly one non-null argument. Both callers run it before Record, so a call refused here
// is not logged.
JavaValue::ObjectPtr OneObject(const JavaArgs& args, std::string_view method) {
    if (args.size() != 1 || args[0].IsNull())
        throw JavaException("java.lang.NullPointerException: " + std::string(method) + " takes one object");
    return args[0].As<JavaValue::ObjectPtr>();
}

}  // namespace

std::shared_ptr<EngineActivityPlugin> EngineActivityPlugin::Install() {
    std::shared_ptr<EngineActivityPlugin> plugin(new EngineActivityPlugin());
    // DefineClasses uses weak_from_this, which is empty until a shared_ptr owns the object, so
    // this can't move into the constructor.
    plugin->DefineClasses();
    InstalledPlugin<EngineActivityPlugin>::Exchange(plugin);
    return plugin;
}

void EngineActivityPlugin::Uninstall() {
    JavaRuntime::RemoveClass(PlayerClassName);
    JavaRuntime::RemoveClass(IntentClassName);
    JavaRuntime::RemoveClass(DisplayMetricsClassName);
    InstalledPlugin<EngineActivityPlugin>::Exchange(nullptr);
}

std::shared_ptr<EngineActivityPlugin> EngineActivityPlugin::Installed() {
    return InstalledPlugin<EngineActivityPlugin>::Get();
}

void EngineActivityPlugin::DefineClasses() {
    const std::weak_ptr<EngineActivityPlugin> weak = weak_from_this();

    auto intentClass = JavaRuntime::DefineClass(std::string(IntentClassName));
    // Needs no plug-in state, so it captures none and keeps working without a living plug-in.
    // Without arguments the action is empty text.
    intentClass->DefineMethod(std::string(JavaRuntime::ConstructorName), [](const JavaArgs& args) {
        auto intent = std::make_shared<JavaInstance>(std::string(IntentClassName));
        const std::string action = args.empty() ? std::string() : args[0].As<std::string>();
        // The action is stored as a field as well as behind getAction, because startActivity reads
        // the field. That way it handles intents built here and those from the package manager
        // alike.
        intent->DefineField(std::string(ActionField), JavaValue(action));
        intent->DefineMethod("getAction", [action](const JavaArgs&) { return JavaValue(action); });
        return JavaValue(intent);
    });
    auto metricsClass = JavaRuntime::DefineClass(std::string(DisplayMetricsClassName));
    metricsClass->DefineMethod(std::string(JavaRuntime::ConstructorName), [](const JavaArgs&) {
        return JavaValue(std::make_shared<JavaInstance>(std::string(DisplayMetricsClassName)));
    });

    auto packageManager = std::make_shared<JavaInstance>("android.content.pm.PackageManager");
    packageManager->DefineMethod("getLaunchIntentForPackage", [weak](const JavaArgs& args) {
        auto alive = AliveActivity(weak);
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException: one package name expected");
        const auto name = args[0].As<std::string>();
        alive->Record("getLaunchIntentForPackage(" + name + ")");
        std::lock_guard lock(alive->mutex_);
        if (alive->packageManagerFailing_) throw JavaException("android.os.DeadObjectException: the package manager died");
        // A package that isn't installed gives a Java null, not an exception; the exception above
        // is kept for a failing package manager. With only "a.b" installed, asking for "a.c" is
        // logged and returns null.
        if (!alive->packages_.contains(name)) return JavaValue();
        auto intent = std::make_shared<JavaInstance>(std::string(IntentClassName));
        intent->DefineField(std::string(ActionField), JavaValue("android.intent.action.MAIN"));
        intent->DefineField("package", JavaValue(name));
        return JavaValue(intent);
    });

    auto display = std::make_shared<JavaInstance>("android.view.Display");
    display->DefineMethod("getMetrics", [weak](const JavaArgs& args) {
        auto alive = AliveActivity(weak);
        const auto metrics = OneObject(args, "getMetrics");
        alive->Record("getMetrics");
        // The four values are copied under one lock, so they belong to the same SetDisplay call,
        // and the caller's object is then filled with the mutex released. When the display fails,
        // the throw comes before the first field is written and the object stays as it was.
        Display values;
        {
            std::lock_guard lock(alive->mutex_);
            if (alive->displayFailing_) throw JavaException("java.lang.IllegalStateException: the display is gone");
            values = alive->display_;
        }
        metrics->DefineField("xdpi", JavaValue(values.xdpi));
        metrics->DefineField("ydpi", JavaValue(values.ydpi));
        metrics->DefineField("widthPixels", JavaValue(values.widthPixels));
        metrics->DefineField("heightPixels", JavaValue(values.heightPixels));
        return JavaValue();
    });
    auto windowManager = std::make_shared<JavaInstance>("android.view.WindowManager");
    // The lambda's copy of the display pointer keeps the display alive. The activity holds its two
    // services the same way, so the static field at the end owns the whole chain.
    windowManager->DefineMethod("getDefaultDisplay", [weak, display](const JavaArgs&) {
        AliveActivity(weak)->Record("getDefaultDisplay");
        return JavaValue(display);
    });

    auto activity = std::make_shared<JavaInstance>("android.app.Activity");
    activity->DefineMethod("getPackageManager", [weak, packageManager](const JavaArgs&) {
        AliveActivity(weak)->Record("getPackageManager");
        return JavaValue(packageManager);
    });
    activity->DefineMethod("getWindowManager", [weak, windowManager](const JavaArgs&) {
        AliveActivity(weak)->Record("getWindowManager");
        return JavaValue(windowManager);
    });
    activity->DefineMethod("startActivity", [weak](const JavaArgs& args) {
        auto alive = AliveActivity(weak);
        const auto intent = OneObject(args, "startActivity");
        const auto action = intent->Get(ActionField).As<std::string>();
        alive->Record("startActivity(" + action + ")");
        std::lock_guard lock(alive->mutex_);
        // A failed start appears in Calls but not in StartedActions. With failing on and action
        // "X", the log gains "startActivity(X)", the message ends in "{ act=X }" and the started
        // list doesn't grow.
        if (alive->activityStartFailing_)
            throw JavaException("android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
                                action + " }");
        alive->started_.push_back(action);
        return JavaValue();
    });

    auto playerClass = JavaRuntime::DefineClass(std::string(PlayerClassName));
    playerClass->DefineField(std::string(CurrentActivityField), JavaValue(activity));
}

void EngineActivityPlugin::SetInstalledPackages(std::set<std::string> packages) {
    std::lock_guard lock(mutex_);
    packages_ = std::move(packages);
}

void EngineActivityPlugin::SetDisplay(Display display) {
    std::lock_guard lock(mutex_);
    display_ = display;
}

void EngineActivityPlugin::SetPackageManagerFailing(bool failing) {
    std::lock_guard lock(mutex_);
    packageManagerFailing_ = failing;
}

void EngineActivityPlugin::SetDisplayFailing(bool failing) {
    std::lock_guard lock(mutex_);
    displayFailing_ = failing;
}

void EngineActivityPlugin::SetActivityStartFailing(bool failing) {
    std::lock_guard lock(mutex_);
    activityStartFailing_ = failing;
}

std::vector<std::string> EngineActivityPlugin::StartedActions() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<std::string> EngineActivityPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void EngineActivityPlugin::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

}  // namespace Android::Plugins
