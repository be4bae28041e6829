/*
 * Maps locale texts to the engine's languages and culture names. CurrentLocale picks the text,
 * from the override or else the environment, and both the current language and the culture name
 * start from it. The language lookup lowercases the text, cuts off the code before the first
 * separator and searches a table; Chinese alone goes on to look at the region or script. The
 * override is the only state that changes, and it has its own lock.
 */
#include "platform/engine/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Indexed by the enumerator's value, so the order must be that of the enum. Unknown has to stay
// last: it sets the array's size and is the fallback for values out of range.
constexpr std::array<std::string_view, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> Names = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Malay", "Unknown",
};

// ISO 639 codes (two letters, and the older three-letter forms some systems still write).
constexpr std::pair<std::string_view, SystemLanguage> Codes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},      {"ms", SystemLanguage::Malay},
    {"zh", SystemLanguage::Chinese},
};

std::string Lower(std::string_view text) {
    std::string lower;
    // The cast matters: tolower is undefined for negative values, which a plain char can give for
    // bytes above 127.
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Traditional characters are written in Taiwan, Hong Kong and Macau, or where the script says so.
bool IsTraditionalChinese(const std::string& rest) {
    for (const std::string_view mark : {"tw", "hk", "mo", "hant"}) {
        // Looks at every occurrence, since an early one may sit inside a longer word. In
        // "_tw.utf-8" the mark "tw" at 1 has '_' before it and '.' after it and counts; in "_mong"
        // the mark "mo" is followed by 'n' and does not.
        for (std::size_t at = rest.find(mark); at != std::string::npos; at = rest.find(mark, at + 1)) {
            const bool startsPart = at > 0 && (rest[at - 1] == '_' || rest[at - 1] == '-');
            const std::size_t end = at + mark.size();
            const bool endsPart = end == rest.size() || rest[end] == '_' || rest[end] == '-' || rest[end] == '.' ||
                                  rest[end] == '@';
            if (startsPart && endsPart) return true;
        }
    }
    return false;
}

// The C library's own locale, which names no language.
bool IsLibraryLocale(const std::string& lowered) {
    // Expects lowercase text. "c.utf-8" is cut to "c" and matches; an empty text does not match,
    // so callers deal with that case themselves.
    const std::string name = lowered.substr(0, lowered.find_first_of(".@"));
    return name == "c" || name == "posix";
}

struct LocaleOverride {
    std::mutex mutex;
    std::string locale;
};

LocaleOverride& Override() {
    static LocaleOverride state;
    return state;
}

// The locale set for the run, else the first of the variables that is set and not empty, as for
// the C library's message catalogues; empty when none is.
std::string CurrentLocale() {
    {
        // The inner block releases the lock before the environment is read; the override is copied
        // out while the lock is still held.
        auto& state = Override();
        std::lock_guard lock(state.mutex);
        if (!state.locale.empty()) return state.locale;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A negative value becomes a huge index in the cast, so it ends at "Unknown" like one that is
    // too large.
    return index < Names.size() ? Names[index] : Names.back();
}

SystemLanguage SystemLanguageOfLocale(std::string_view locale) {
    const std::string text = Lower(locale);
    // Handled before the table is searched, so Unknown is left for a text that does name something
    // the table lacks.
    if (text.empty() || IsLibraryLocale(text)) return SystemLanguage::English;
    // "zh_tw.utf-8" gives the code "zh", and "pt-br" gives "pt". With no separator the whole text
    // is the code.
    const std::size_t end = text.find_first_of("_-.@");
    const std::string code = text.substr(0, end);
    for (const auto& [name, language] : Codes) {
        if (name != code) continue;
        if (language != SystemLanguage::Chinese) return language;
        // The rest keeps its leading separator, here "_tw.utf-8", because IsTraditionalChinese
        // accepts a mark only after '_' or '-'. A bare "zh" has no rest and comes out as
        // simplified.
        const std::string rest = end == std::string::npos ? std::string() : text.substr(end);
        return IsTraditionalChinese(rest) ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() { return SystemLanguageOfLocale(CurrentLocale()); }

void SetSystemLocale(std::string locale) {
    auto& state = Override();
    std::lock_guard lock(state.mutex);
    state.locale = std::move(locale);
}

std::string CurrentCultureName() {
    std::string text = CurrentLocale();
    // Only a copy is lowercased for the test, so the result keeps its case: "zh_Hant_TW.UTF-8"
    // becomes "zh-Hant-TW". With no locale at all the text is empty and passes through as an empty
    // name, while CurrentSystemLanguage reports English for it.
    if (IsLibraryLocale(Lower(text))) return {};
    text = text.substr(0, text.find_first_of(".@"));
    for (char& c : text)
        if (c == '_') c = '-';
    return text;
}

}  // namespace Engine
