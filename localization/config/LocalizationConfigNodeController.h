#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/facade/localization/ILanguage.h"
#include "framework/properties/PropertyTree.h"
#include "localization/config/LocalizationConfigNode.h"

namespace Halvoran::Localization {

// Owns the loaded node "localization" and answers which text a key has in a language. Texts are
// looked up in the configuration's own translations sub-tree, captured at Load. Lookups never
// throw: a missing text answers with the key (or the diagnostic text) and a log line. Main
// thread only.
class LocalizationConfigNodeController {
public:
    // A missing configuration changes nothing. Unsupported languages are offered only when asked.
    void Load(const std::shared_ptr<Config::Config>& coreConfig, bool useUnsupportedLanguages);

    std::string GetString(const std::string& key, const LanguagePtr& language) const;
    bool TryGetString(const std::string& key, const LanguagePtr& language, std::string& text) const;
    // The found text composite-formatted with the values (FormatException when its placeholders
    // need more); the texts of failed lookups are never formatted.
    std::string GetStringFormat(const std::string& key, const LanguagePtr& language,
                                const std::vector<std::string>& values) const;
    bool TryGetStringFormat(const std::string& key, const LanguagePtr& language, std::string& text,
                            const std::vector<std::string>& values) const;

    const std::vector<LanguagePtr>& GetAllLanguages() const { return languagesCache_; }
    // The configured language by name ignoring case; none, with a log line, when it is missing
    // or unsupported.
    LanguagePtr GetLanguage(const std::string& languageName) const;
    // Every text of the language in the configuration's order.
    std::vector<std::string> GetAllStrings(const LanguagePtr& language) const;

    const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return configNode_; }

private:
    bool Lookup(const std::string& key, const LanguagePtr& language, std::string& text, const char* caller) const;
    // The language's translations sub-tree; none when it has none.
    const std::shared_ptr<PropertyTree>& LanguageTree(const LanguagePtr& language) const;
    bool DebugInfo() const { return configNode_ && configNode_->returnDebugInfoInLocalizedStrings; }

    std::shared_ptr<LocalizationConfigNode> configNode_;
    std::vector<LanguagePtr> languagesCache_;
    std::shared_ptr<PropertyTree> localizationPropertyTree_;
    mutable LanguagePtr cachedLanguage_;
    mutable std::shared_ptr<PropertyTree> cachedLanguageTree_;
};

// Whether two language names are equal ignoring (ASCII) case, as language lookups compare.
bool LanguageNamesMatch(const std::string& a, const std::string& b);

}  // namespace Halvoran::Localization
