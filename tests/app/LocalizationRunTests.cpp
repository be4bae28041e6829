/*
 * Starts the app under different device locales and reads from its output which language it chose,
 * which it stored and how one text came out. The order of precedence is what the tests pin down: a
 * stored language beats the locale, the language option beats it too, and a locale without
 * translations ends in English. Runs that share a root share what was stored, so the choice of
 * root decides whether a start counts as a first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LocaleEnvironment.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class LocalizationRunTest : public ::testing::Test {
protected:
    // Call it before RunApp; a later call sets the locale for the next run only.
    void DeviceLocale(const std::string& locale) { locale_.Set(locale); }

    std::string Root() const { return folder.Path() + "/appdata"; }

    TestSupport::LocaleEnvironment locale_;
    TestSupport::TempFolder folder;
};

// "جار التحميل..." shaped into its presentation forms and laid out right to left; the
// right-to-left mark the service puts first ends up at the visual end.
constexpr const char* ArabicLoading =
    "...\uFEDE\uFEF4\uFEE4\uFEA4\uFE98\uFEDF\uFE8D \uFEAD\uFE8E\uFE9F\u200F";

TEST_F(LocalizationRunTest, AnArabicDeviceStartsInArabicAndKeepsItUnderAnotherLocale) {
    DeviceLocale("ar_EG.UTF-8");
    const AppRun first = RunApp({"--frames", "30", "--root", Root()});
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    EXPECT_TRUE(first.Has("Localization: language Arabic (ar-SA); stored \"localeLang\": Arabic"))
        << first.StartingWith("Localization:");
    // The text is compared in its final visual order, so a run that picks Arabic but prints
    // unshaped letters fails here.
    EXPECT_TRUE(first.Has(std::string("Localized \"loadingStart\": ") + ArabicLoading))
        << first.StartingWith("Localized");

    // The root stays the same while the locale changes, so only the stored language can keep this
    // start in Arabic.
    DeviceLocale("ja_JP.UTF-8");
    const AppRun second = RunApp({"--frames", "30", "--root", Root()});
    ASSERT_EQ(second.exitCode, 0) << second.Joined();
    EXPECT_TRUE(second.Has("Localization: language Arabic (ar-SA); stored \"localeLang\": Arabic"))
        << second.StartingWith("Localization:");
}

TEST_F(LocalizationRunTest, ADeviceLanguageWithoutTranslationsStartsInEnglish) {
    DeviceLocale("de_DE.UTF-8");
    const AppRun run = RunApp({"--frames", "30", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    // English is also what gets stored, not the unsupported German.
    EXPECT_TRUE(run.Has("Localization: language English (en-US); stored \"localeLang\": English"))
        << run.StartingWith("Localization:");
    EXPECT_TRUE(run.Has("Localized \"loadingStart\": Loading...")) << run.StartingWith("Localized");
}

TEST_F(LocalizationRunTest, TheLanguageOptionComesBeforeTheDeviceLocaleForTheRunOnly) {
    DeviceLocale("ja_JP.UTF-8");
    const AppRun chosen = RunApp({"--frames", "30", "--root", Root(), "--language", "ar"}, true);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.Joined();
    EXPECT_TRUE(chosen.Has("Localization: language Arabic (ar-SA); stored \"localeLang\": Arabic"))
        << chosen.StartingWith("Localization:");
    EXPECT_EQ(AppTests::WarningAndErrorLines(chosen), std::vector<std::string>{});

    // On a fresh device the locale decides again.
    const AppRun device = RunApp({"--frames", "30", "--root", folder.Path() + "/other-device"});
    ASSERT_EQ(device.exitCode, 0) << device.Joined();
    EXPECT_TRUE(device.Has("Localization: language Japanese (ja-JP); stored \"localeLang\": Japanese"))
        << device.StartingWith("Localization:");
}

}  // namespace
