/*
 * Answers text and language lookups from a loaded configuration. Load captures the translations
 * tree and the deserialized node; after that the string getters go through Lookup, which finds the
 * language's sub-tree with LanguageTree and then the key in it. Lookup always fills in the text,
 * so callers may ignore its result and still have something to show.
 */
#include "localization/config/LocalizationConfigNodeController.h"

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"

namespace Halvoran::Localization {

bool LanguageNamesMatch(const std::string& a, const std::string& b) {
    // Equal sizes are needed before the loop, which uses one index for both strings. "english"
    // matches "English"; bytes outside A to Z must be identical.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void LocalizationConfigNodeController::Load(const std::shared_ptr<Config::Config>& coreConfig,
                                            bool useUnsupportedLanguages) {
    if (!coreConfig) return;
    if (const auto node = coreConfig->PropertyTrees().Find(LocalizationConfigNode::ConfigKey); node && *node)
        localizationPropertyTree_ = (*node)->PropertyTrees().Find("languageTranslationsCollection")
                                        ? *(*node)->PropertyTrees().Find("languageTranslationsCollection")
                                        : nullptr;
    configNode_ = coreConfig->GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey);
    languagesCache_.clear();
    // The cached sub-tree belongs to the configuration loaded before. Without this reset, a lookup
    // with the same language object would go on reading the old texts.
    cachedLanguage_ = nullptr;
    cachedLanguageTree_ = nullptr;
    if (!configNode_) return;
    for (const auto& language : configNode_->languages) {
        // useUnsupportedLanguages widens only this list, which GetAllLanguages returns.
        // GetLanguage goes by isSupported alone.
        if (language && (language->isSupported || useUnsupportedLanguages)) languagesCache_.push_back(language);
    }
}

// The result refers to the cache member, so a call with another language changes what an earlier
// reference shows. Callers check the language for null first, since its name is read here.
const std::shared_ptr<PropertyTree>& LocalizationConfigNodeController::LanguageTree(const LanguagePtr& language) const {
    // Nearly every lookup is in the active language, so its sub-tree is kept; holding the
    // language keeps its address from being taken by another.
    if (language != cachedLanguage_) {
        cachedLanguage_ = language;
        // Cleared before the search so that a language without translations is remembered as
        // having none, not left with the previous language's tree.
        cachedLanguageTree_ = nullptr;
        if (localizationPropertyTree_) {
            const auto found = localizationPropertyTree_->PropertyTrees().Find(
                LanguageTranslationsCollection::ConvertLanguageToConfigString(language->Name()));
            if (found) cachedLanguageTree_ = *found;
        }
    }
    return cachedLanguageTree_;
}

LanguagePtr LocalizationConfigNodeController::GetLanguage(const std::string& languageName) const {
    if (configNode_) {
        for (const auto& language : configNode_->languages) {
            // The first entry with a matching name decides. If it is unsupported the search ends
            // there, even if a later entry has the same name.
            if (!language || !LanguageNamesMatch(language->name, languageName)) continue;
            if (language->isSupported) return language;
            Log::WarningFormat("Language `{0}` is in config, but is unsupported.", languageName);
            return nullptr;
        }
    }
    Log::ErrorFormat("There's no language with identifier: '{0}' in the Localization Config Node.", languageName);
    return nullptr;
}

bool LocalizationConfigNodeController::Lookup(const std::string& key, const LanguagePtr& language, std::string& text,
                                              const char* caller) const {
    // An empty key fails without a log line, unlike the other failures.
    if (key.empty()) {
        text = DebugInfo() ? "key is empty" : "";
        return false;
    }
    if (!language) {
        Log::Warning(std::string("Language passed to '") + caller + "' is null.");
        text = DebugInfo() ? "language is null / " + key : key;
        return false;
    }
    if (const auto& languageTree = LanguageTree(language)) {
        if (const auto leaf = languageTree->Properties().Find(key); leaf && *leaf) {
            text = (*leaf)->Value();
            return true;
        }
    }
    if (Application::ApplicationIsPlaying)
        Log::WarningFormat("Key '{0}' not found in localization data for '{1}'", key, language->Name());
    // With "menu.play" missing in German, the text is "menu.play", or "key not found in lang
    // German / menu.play" when diagnostic texts are on.
    text = DebugInfo() ? "key not found in lang " + language->Name() + " / " + key : key;
    return false;
}

std::string LocalizationConfigNodeController::GetString(const std::string& key, const LanguagePtr& language) const {
    std::string text;
    Lookup(key, language, text, "TryGetString");
    return text;
}

bool LocalizationConfigNodeController::TryGetString(const std::string& key, const LanguagePtr& language,
                                                    std::string& text) const {
    return Lookup(key, language, text, "TryGetString");
}

std::string LocalizationConfigNodeController::GetStringFormat(const std::string& key, const LanguagePtr& language,
                                                              const std::vector<std::string>& values) const {
    std::string text;
    // The result can be dropped because a failed lookup has already put its fallback in text.
    TryGetStringFormat(key, language, text, values);
    return text;
}

bool LocalizationConfigNodeController::TryGetStringFormat(const std::string& key, const LanguagePtr& language,
                                                          std::string& text,
                                                          const std::vector<std::string>& values) const {
    // Leaving here keeps the fallback away from the formatter; a key that contains braces would
    // otherwise be read as placeholders.
    if (!Lookup(key, language, text, "TryGetStringFormat")) return false;
    // Translations are data: only the bounded composite formatter reads them.
    text = Text::Format(text, std::vector<Text::FormatArg>(values.begin(), values.end()));
    return true;
}

std::vector<std::string> LocalizationConfigNodeController::GetAllStrings(const LanguagePtr& language) const {
    std::vector<std::string> texts;
    if (!language) return texts;
    const auto& languageTree = LanguageTree(language);
    if (!languageTree) return texts;
    // The count is an upper bound, as null leaves are skipped below.
    texts.reserve(languageTree->Properties().Count());
    for (const auto& [key, leaf] : languageTree->Properties())
        if (leaf) texts.push_back(leaf->Value());
    return texts;
}

}  // namespace Halvoran::Localization
