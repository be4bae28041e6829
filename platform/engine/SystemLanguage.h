#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The languages the engine can report for a device, by the names the engine gives them.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Malay, Unknown,
};

// "English", "ChineseSimplified", ... as the engine spells them.
std::string_view SystemLanguageName(SystemLanguage language);

// The device's language, read from the process locale (LC_ALL, then LC_MESSAGES, then LANG, as
// the C library orders them; the first that is set and not empty decides) on every call, so a
// test that changes the environment is seen at once. A locale set for the run (SetSystemLocale)
// comes before the environment.
SystemLanguage CurrentSystemLanguage();

// The language of a locale text such as "ar_EG.UTF-8", "zh_TW" or "pt-BR". The C library's own
// locale ("C", "POSIX", "C.UTF-8") and no locale at all are English, as a desktop runtime reports
// them; a language the engine has no name for is Unknown.
SystemLanguage SystemLanguageOfLocale(std::string_view locale);

// The locale the device reports for the rest of the process in place of the environment's (a
// language code such as "de" or a locale text such as "zh_TW.UTF-8"); empty goes back to the
// environment. Meant to be set before the run starts, as the command line does.
void SetSystemLocale(std::string locale);

// The device's culture name from the same locale ("ar_EG.UTF-8" gives "ar-EG"); empty when the
// locale names no language (the C library's own).
std::string CurrentCultureName();

}  // namespace Engine
