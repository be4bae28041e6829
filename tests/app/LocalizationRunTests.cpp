#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The device's locale for the runs started by the test, put back afterwards.
class LocalizationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static void DeviceLocale(const std::string& locale) {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", locale.c_str(), 1);
    }

    std::string Root() const { return folder.Path() + "/appdata"; }

    TestSupport::TempFolder folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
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
    EXPECT_TRUE(first.Has(std::string("Localized \"loadingStart\": ") + ArabicLoading))
        << first.StartingWith("Localized");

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
    EXPECT_TRUE(run.Has("Localization: language English (en-US); stored \"localeLang\": English"))
        << run.StartingWith("Localization:");
    EXPECT_TRUE(run.Has("Localized \"loadingStart\": Loading...")) << run.StartingWith("Localized");
}

}  // namespace
