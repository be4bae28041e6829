/*
 * Walks from the current activity through its window manager to the default display, as Android
 * code would, and has getMetrics fill an object that the caller made. The scripted failure, the
 * plugin's call log and its removal are checked in the same test, so its steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/plugins/EngineActivityPlugin.h"

namespace {

using Android::JavaClass;
using Android::JavaObject;
using Android::Plugins::EngineActivityPlugin;

JavaObject Activity() {
    return JavaClass(EngineActivityPlugin::PlayerClassName).GetStatic<JavaObject>(EngineActivityPlugin::CurrentActivityField);
}

TEST(EngineActivityPluginTest, TheDisplayFillsTheMetricsItIsGiven) {
    auto plugin = EngineActivityPlugin::Install();
    plugin->SetDisplay({.xdpi = 160.0, .ydpi = 240.0, .widthPixels = 800, .heightPixels = 1280});
    const auto display = Activity().Call<JavaObject>("getWindowManager").Call<JavaObject>("getDefaultDisplay");
    const auto metrics = JavaObject::New(EngineActivityPlugin::DisplayMetricsClassName);
    display.Call("getMetrics", metrics);
    EXPECT_EQ(metrics.Get<double>("xdpi"), 160.0);
    EXPECT_EQ(metrics.Get<double>("ydpi"), 240.0);
    EXPECT_EQ(metrics.Get<std::int32_t>("widthPixels"), 800);
    EXPECT_EQ(metrics.Get<std::int32_t>("heightPixels"), 1280);
    EXPECT_THROW(display.Call("getMetrics", nullptr), Android::JavaException);

    plugin->SetDisplayFailing(true);
    EXPECT_THROW(display.Call("getMetrics", JavaObject::New(EngineActivityPlugin::DisplayMetricsClassName)),
                 Android::JavaException);
    // Three getMetrics calls were made above, but the log is expected to hold two, so one of the
    // attempts leaves no entry.
    EXPECT_EQ(plugin->Calls(), (std::vector<std::string>{"getWindowManager", "getDefaultDisplay", "getMetrics",
                                                         "getMetrics"}));
    EngineActivityPlugin::Uninstall();
    EXPECT_FALSE(EngineActivityPlugin::Installed());
    // Activity() looks the class up again on each call, so this shows that the name itself is
    // gone.
    EXPECT_THROW(Activity(), Android::JavaException);
}

}  // namespace
