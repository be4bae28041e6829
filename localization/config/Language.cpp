/*
 * Works out which culture a configured language uses, for example when label text changes case.
 * CultureInfo starts from CultureInfoName, turns to the table in CultureInfos when that gives an
 * empty name, and has ICU check the result through IsCultureName.
 */
#include "localization/config/Language.h"

#include <utility>

#include <unicode/locid.h>
#include <unicode/utypes.h>

#include "platform/engine/SystemLanguage.h"

namespace Halvoran::Localization {

Language::Language(std::string name_, std::string translatedName_, bool rightToLeft_,
                   std::optional<std::string> cultureInfoName_, bool isSupported_)
    : name(std::move(name_)),
      isSupported(isSupported_),
      translatedName(std::move(translatedName_)),
      rightToLeft(rightToLeft_),
      cultureInfoName(std::move(cultureInfoName_)) {}

std::string Language::CultureInfoName() const {
    return cultureInfoName ? *cultureInfoName : ::Engine::CurrentCultureName();
}

const std::string& Language::CultureInfo() const {
    // An empty string is kept too, so a name that failed the check is not checked again. Changing
    // name or cultureInfoName after the first call does not change the answer.
    if (cultureInfo_) return *cultureInfo_;
    std::string culture = CultureInfoName();
    if (culture.empty()) {
        const auto& table = CultureInfos();
        // A language named "Korean" with an empty culture name gets "ko-KR". The match is exact,
        // so "korean" finds nothing and ends as the invariant culture.
        if (const auto found = table.find(name); found != table.end()) culture = found->second;
    }
    cultureInfo_ = !culture.empty() && IsCultureName(culture) ? culture : std::string();
    return *cultureInfo_;
}

const std::unordered_map<std::string, std::string>& Language::CultureInfos() {
    static const std::unordered_map<std::string, std::string> table = {
        {"English", "en-US"},           {"Japanese", "ja-JP"},   {"Arabic", "ar-SA"},     {"Korean", "ko-KR"},
        {"ChineseSimplified", "zh-CN"}, {"Malay", "ms-MY"},      {"ChineseTraditional", "zh-HK"},
        {"Norwegian", "nb-NO"},         {"Danish", "da-DK"},     {"Polish", "pl-PL"},     {"Dutch", "nl-NL"},
        {"Portuguese", "pt-PT"},        {"Finnish", "fi-FI"},    {"Russian", "ru-RU"},    {"French", "fr-FR"},
        {"Spanish", "es-ES"},           {"German", "de-DE"},     {"Swedish", "sv-SE"},    {"Hindi", "hi-IN"},
        {"Thai", "th-TH"},              {"Indonesian", "id-ID"}, {"Turkish", "tr-TR"},    {"Italian", "it-IT"},
        {"Vietnamese", "vi-VN"},
    };
    return table;
}

bool Language::IsCultureName(std::string_view cultureName) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(cultureName.data(), static_cast<int32_t>(cultureName.size())), status);
    // ICU can report a bad tag through the status or through a bogus locale, so both are checked.
    if (U_FAILURE(status) || locale.isBogus()) return false;
    // A well-formed tag may still name no language the culture data knows.
    const char* iso3 = locale.getISO3Language();
    return iso3 != nullptr && *iso3 != '\0';
}

}  // namespace Halvoran::Localization
