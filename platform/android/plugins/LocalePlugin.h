#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Android::Plugins {

// Stand-in of the platform's locale class, reached through the Android bridge:
//   static getDefault()  -> the device's default locale, or null when the device reports none
//   getLanguage(), getCountry() on that locale -> its two codes as the platform gives them
// Tests choose the device's locale before the game reads it.
class LocalePlugin {
public:
    static constexpr std::string_view LocaleClassName = "java.util.Locale";
    static constexpr std::string_view GetDefaultMethod = "getDefault";
    static constexpr std::string_view GetLanguageMethod = "getLanguage";
    static constexpr std::string_view GetCountryMethod = "getCountry";

    // Puts the locale class in place with the given default locale.
    static void Install(std::string language, std::string country);
    // Puts the locale class in place with no default locale.
    static void InstallWithoutDefault();
    static void Uninstall();
};

}  // namespace Android::Plugins
