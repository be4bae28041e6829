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
// the C library orders them) on every call, so a test that changes the environment is seen at
// once. A locale without a language ("C", "POSIX", empty) or with one the engine has no name
// for is Unknown.
SystemLanguage CurrentSystemLanguage();

// The language of a locale text such as "ar_EG.UTF-8", "zh_TW" or "pt-BR".
SystemLanguage SystemLanguageOfLocale(std::string_view locale);

}  // namespace Engine

namespace Engine {

// The device's culture name from the same locale ("ar_EG.UTF-8" gives "ar-EG"); empty when the
// locale names no language.
std::string CurrentCultureName();

}  // namespace Engine
