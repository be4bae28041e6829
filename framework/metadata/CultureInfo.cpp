/*
 * Checks language and country codes against ICU's ISO lists and builds cultures and regions only
 * from codes found there. Find normalizes the case, so equal cultures compare equal however their
 * names were written. The Current functions pass the process's default locale through the same
 * checks and fall back when it fails them.
 */
#include "framework/metadata/CultureInfo.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Halvoran::Metadata {

namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

std::string Upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
    return result;
}

// ICU's lists end with a null entry.
bool InList(const char* const* list, std::string_view code) {
    for (; list && *list; ++list)
        if (code == *list) return true;
    return false;
}

bool IsLanguage(std::string_view code) {
    // The code is lowered before the search because InList compares exactly and ICU lists
    // languages in lower case; countries are listed in upper case.
    return code.size() >= 2 && code.size() <= 3 && InList(icu::Locale::getISOLanguages(), Lower(code));
}

bool IsCountry(std::string_view code) { return code.size() == 2 && InList(icu::Locale::getISOCountries(), Upper(code)); }

}  // namespace

CultureInfo CultureInfo::CurrentCulture() {
    const icu::Locale& locale = icu::Locale::getDefault();
    std::string name = locale.getLanguage();
    if (std::strlen(locale.getCountry()) > 0) name += std::string("-") + locale.getCountry();
    if (auto culture = Find(name)) return *culture;
    // The language alone is tried when the pair is rejected: for Latin American Spanish the
    // country is "419", which is not a two-letter code, so "es-419" fails and "es" is used.
    if (auto culture = Find(locale.getLanguage())) return *culture;
    return InvariantCulture();
}

std::optional<CultureInfo> CultureInfo::Find(std::string_view name) {
    // Everything after the first dash counts as the country, so "DE-at" becomes "de-AT", while
    // "zh-Hans-CN" is rejected because "Hans-CN" is no country. Without a dash, substr takes the
    // whole name as the language.
    const auto dash = name.find('-');
    const auto language = name.substr(0, dash);
    if (!IsLanguage(language)) return std::nullopt;
    if (dash == std::string_view::npos) return CultureInfo(Lower(language));
    const auto country = name.substr(dash + 1);
    if (!IsCountry(country)) return std::nullopt;
    return CultureInfo(Lower(language) + "-" + Upper(country));
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    if (name_.empty()) return "iv";
    // A language that has only a three-letter code keeps it: "fil-PH" gives "fil".
    return name_.substr(0, name_.find('-'));
}

RegionInfo RegionInfo::CurrentRegion() {
    if (auto region = Find(icu::Locale::getDefault().getCountry())) return *region;
    return RegionInfo("US");
}

std::optional<RegionInfo> RegionInfo::Find(std::string_view code) {
    if (!IsCountry(code)) return std::nullopt;
    return RegionInfo(Upper(code));
}

}  // namespace Halvoran::Metadata
