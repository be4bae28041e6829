/*
 * Gives the localization node its starting values and writes gathered translations out as a
 * property tree with one sub-tree per language.
 */
#include "localization/config/LocalizationConfigNode.h"

#include "base/ExceptionTypes.h"

namespace Halvoran::Localization {

LocalizationConfigNode::LocalizationConfigNode()
    : ConfigNode(DefaultNodeFileName),
      languages{std::make_shared<Language>("English", "English", false, std::optional<std::string>("en-US"))},
      fontsConfiguration{FontConfiguration("Arial", 0.94873F)} {}

std::shared_ptr<PropertyTree> LanguageTranslationsCollection::Serialize() const {
    auto tree = std::make_shared<PropertyTree>();
    for (const auto& translations : languageTranslations) {
        // An entry without a name has no place in the tree, so it is left out, as are pairs
        // without a key below.
        if (translations.languageName.empty()) continue;
        auto language = std::make_shared<PropertyTree>();
        for (const auto& pair : translations.translationKeyValues) {
            if (pair.key.empty()) continue;
            language->AddProperty(pair.key, pair.value);
        }
        tree->AddPropertyTree(ConvertLanguageToConfigString(translations.languageName), language);
    }
    return tree;
}

void LanguageTranslationsCollection::Deserialize(const std::shared_ptr<PropertyTree>&) {}

// "ChineseSimplified" becomes "chinesesimplified". LocalizationConfigNodeController finds
// sub-trees through this same function, so writing and lookup must keep sharing it.
std::string LanguageTranslationsCollection::ConvertLanguageToConfigString(const std::string& languageName) {
    std::string lower = languageName;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace Halvoran::Localization
