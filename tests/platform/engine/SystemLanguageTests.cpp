/*
 * Checks how a locale string becomes a language, and where the current locale comes from. The
 * parameterised suite feeds strings straight to the conversion. The environment suite changes
 * LANG, LC_MESSAGES and LC_ALL and asks for the current language and culture name, which follow
 * the same order: a locale set for the run first, then the variables. Both sources are
 * process-wide, so the fixture clears the variables before a test and the set locale after it.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SystemLanguage.h"
#include "support/CaseNames.h"
#include "support/LocaleEnvironment.h"

namespace EngineTests {
namespace {

using Engine::SystemLanguage;

struct LocaleCase {
    std::string name;
    std::string locale;
    std::string language;
};

class SystemLanguageOfLocale : public ::testing::TestWithParam<LocaleCase> {};

// Goes through the enum and on to its name, so a failure prints a readable language instead of a
// number.
TEST_P(SystemLanguageOfLocale, NamesTheLanguageAsTheEngineDoes) {
    EXPECT_EQ(Engine::SystemLanguageName(Engine::SystemLanguageOfLocale(GetParam().locale)), GetParam().language);
}

// Chinese needs more than its language code: the region decides for zh_TW, while zh-Hant-SG is
// traditional by its script. The C locale must match as a whole name, since ca_ES begins with the
// same letter in lower case and is Catalan.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageOfLocale,
    ::testing::Values(LocaleCase{"English", "en_US.UTF-8", "English"}, LocaleCase{"Arabic", "ar_EG.UTF-8", "Arabic"},
                      LocaleCase{"Japanese", "ja_JP", "Japanese"}, LocaleCase{"BareCode", "de", "German"},
                      LocaleCase{"TagForm", "pt-BR", "Portuguese"}, LocaleCase{"Modifier", "sr_RS@latin", "SerboCroatian"},
                      LocaleCase{"UpperCase", "FR_fr", "French"}, LocaleCase{"NorwegianBokmal", "nb_NO.UTF-8", "Norwegian"},
                      LocaleCase{"ChinaIsSimplified", "zh_CN.UTF-8", "ChineseSimplified"},
                      LocaleCase{"TaiwanIsTraditional", "zh_TW.UTF-8", "ChineseTraditional"},
                      LocaleCase{"HantScriptIsTraditional", "zh-Hant-SG", "ChineseTraditional"},
                      LocaleCase{"CLocaleIsEnglish", "C", "English"},
                      LocaleCase{"CLocaleWithCharsetIsEnglish", "C.UTF-8", "English"},
                      LocaleCase{"PosixIsEnglish", "POSIX", "English"}, LocaleCase{"EmptyIsEnglish", "", "English"},
                      LocaleCase{"CodeStartingWithC", "ca_ES", "Catalan"},
                      LocaleCase{"UnknownCode", "xx_YY", "Unknown"}),
    TestSupport::NameField());

// The variables are read on every call, in the C library's order of precedence.
class SystemLanguageFromEnvironment : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::LocaleEnvironment::Clear(); }
    void TearDown() override { Engine::SetSystemLocale({}); }

    // Built before SetUp and destroyed after TearDown, so it spans the whole test.
    TestSupport::LocaleEnvironment locale_;
};

TEST_F(SystemLanguageFromEnvironment, TheFirstSetVariableDecides) {
    // Nothing set is the C library's own locale.
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Engine::CurrentCultureName(), "");
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Japanese);
    // The charset is dropped and the underscore becomes a hyphen: ja_JP.UTF-8 gives ja-JP.
    EXPECT_EQ(Engine::CurrentCultureName(), "ja-JP");
    setenv("LC_MESSAGES", "ar_EG.UTF-8", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Arabic);
    setenv("LC_ALL", "", 1);  // empty counts as not set
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Arabic);
    // LC_ALL outranks the other two, which still name Arabic and Japanese. The C locale counts as
    // English but has an empty culture name.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Engine::CurrentCultureName(), "");
}

TEST_F(SystemLanguageFromEnvironment, ALocaleSetForTheRunComesBeforeTheEnvironmentUntilCleared) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Engine::SetSystemLocale("pt-BR");
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Portuguese);
    EXPECT_EQ(Engine::CurrentCultureName(), "pt-BR");
    Engine::SetSystemLocale("zh_TW.UTF-8");
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Engine::CurrentCultureName(), "zh-TW");
    // LC_ALL stayed set all along, so Japanese returns as soon as the run's own locale is gone.
    Engine::SetSystemLocale({});
    EXPECT_EQ(Engine::CurrentSystemLanguage(), SystemLanguage::Japanese);
}

}  // namespace
}  // namespace EngineTests
