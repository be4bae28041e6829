#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SystemLanguage.h"
#include "support/CaseNames.h"

namespace EngineTests {
namespace {

using Engine::SystemLanguage;

struct LocaleCase {
    std::string name;
    std::string locale;
    std::string language;
};

class SystemLanguageOfLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageOfLocale, NamesTheLanguageAsTheEngineDoes) {
    EXPECT_EQ(Engine::SystemLanguageName(Engine::SystemLanguageOfLocale(GetParam().locale)), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageOfLocale,
    ::testing::Values(LocaleCase{"English", "en_US.UTF-8", "English"}, LocaleCase{"Arabic", "ar_EG.UTF-8", "Arabic"},
                      LocaleCase{"Japanese", "ja_JP", "Japanese"}, LocaleCase{"BareCode", "de", "German"},
                      LocaleCase{"TagForm", "pt-BR", "Portuguese"}, LocaleCase{"Modifier", "sr_RS@latin", "SerboCroatian"},
                      LocaleCase{"UpperCase", "FR_fr", "French"}, LocaleCase{"NorwegianBokmal", "nb_NO.UTF-8", "Norwegian"},
                      LocaleCase{"ChinaIsSimplified", "zh_CN.UTF-8", "ChineseSimplified"},
                      LocaleCase{"TaiwanIsTraditional", "zh_TW.UTF-8", "ChineseTraditional"},
                      LocaleCase{"HantScriptIsTraditional", "zh-Hant-SG", "ChineseTraditional"},
                      LocaleCase{"CLocale", "C", "Unknown"}, LocaleCase{"Posix", "POSIX", "Unknown"},
                      LocaleCase{"Empty", "", "Unknown"}, LocaleCase{"UnknownCode", "xx_YY", "Unknown"}),
    TestSupport::NameField());

// The variables are read on every call, in the C library's order of precedence.
class SystemLanguageFromEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(Names[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(Names[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(Names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        }
    }

    static constexpr const char* Names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST_F(SystemLanguageFromEnvironment, TheFirstSetVariableDecides) {
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Engine::CurrentCultureName(), "");
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(Engine::CurrentCultureName(), "ja-JP");
    setenv("LC_MESSAGES", "ar_EG.UTF-8", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Arabic);
    setenv("LC_ALL", "", 1);  // empty counts as not set
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Arabic);
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Engine::CurrentCultureName(), "");
}

}  // namespace
}  // namespace EngineTests
