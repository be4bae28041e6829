#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "localization/config/Language.h"

namespace Halvoran::Localization {

struct TranslationKeyValue {
    std::string key;
    std::string value;

    HALVORAN_FIELDS(TranslationKeyValue) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(value);
    }
};

// The translations of one language, as the editor's spreadsheet import gathers them.
struct LanguageTranslations {
    std::string languageName;
    std::vector<TranslationKeyValue> translationKeyValues;

    HALVORAN_FIELDS(LanguageTranslations) {
        HALVORAN_FIELD(languageName);
        HALVORAN_FIELD(translationKeyValues);
    }
};

struct TranslationsGoogleSheetCache {
    std::string translationsSheetUrl;
    std::string translationsSheetName;
    std::vector<LanguageTranslations> languages;

    HALVORAN_FIELDS(TranslationsGoogleSheetCache) {
        HALVORAN_FIELD(translationsSheetUrl);
        HALVORAN_FIELD(translationsSheetName);
        HALVORAN_FIELD(languages);
    }
};

// The translations member of node "localization": one sub-tree per language (its name lower-cased)
// mapping keys to texts. Reading keeps nothing: the running game looks texts up in the
// configuration tree itself, so the node never holds a second copy of every text.
class LanguageTranslationsCollection : public Serialization::Json::ICustomJsonSerialization {
public:
    std::vector<LanguageTranslations> languageTranslations;

    // A repeated language or key fails as the tree's own add does.
    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const std::shared_ptr<PropertyTree>& tree) override;

    // The name of a language's sub-tree: the name lower-cased (invariant, ASCII letters only).
    static std::string ConvertLanguageToConfigString(const std::string& languageName);
    static std::string ConverLanguageToConfigString(const std::string& languageName) {
        return ConvertLanguageToConfigString(languageName);
    }
};

struct FontConfiguration {
    FontConfiguration() = default;
    FontConfiguration(std::string fontName_, float lineHeightOffset_, std::vector<std::string> unsupportedLanguages_ = {})
        : fontName(std::move(fontName_)),
          lineHeightOffset(lineHeightOffset_),
          unsupportedLanguages(std::move(unsupportedLanguages_)) {}

    // Compared with a font's name.
    std::string fontName;
    float lineHeightOffset = 1.0F;
    // Languages the font is never used for, compared exactly.
    std::vector<std::string> unsupportedLanguages;

    HALVORAN_FIELDS(FontConfiguration) {
        HALVORAN_FIELD(fontName);
        HALVORAN_FIELD(lineHeightOffset);
        HALVORAN_FIELD(unsupportedLanguages);
    }
};

// Node "localization": the languages the game offers, their translations and per-font settings.
class LocalizationConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "localization";
    static constexpr const char* DefaultNodeFileName = "Localization Config Node";

    LocalizationConfigNode();
    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
    bool WantsExternalUpdates() const override { return false; }

    // Editor only: whether the editor starts in the device language rather than the default.
    bool useSystemLanguageDetectionInEditor = false;
    // Editor only: force activeEditorLanguage and store no language change.
    bool forceEditorLanguage = false;
    std::string activeEditorLanguage = "English";
    // Ignore the device language on the first start.
    bool forceDefaultLanguage = false;
    std::string defaultLanguage = "English";
    // Failed lookups answer with a diagnostic text instead of the bare key.
    bool returnDebugInfoInLocalizedStrings = false;
    std::vector<std::shared_ptr<Language>> languages;
    std::shared_ptr<LanguageTranslationsCollection> languageTranslationsCollection;
    std::vector<FontConfiguration> fontsConfiguration;
    // The editor's spreadsheet import; never read while the game runs.
    std::vector<TranslationsGoogleSheetCache> translationsGoogleSheetCache;

    HALVORAN_FIELDS(LocalizationConfigNode) {
        HALVORAN_FIELD(useSystemLanguageDetectionInEditor);
        HALVORAN_FIELD(languagesSheetUrl);
        HALVORAN_FIELD(languagesDocSheetName);
        HALVORAN_FIELD(translationsGoogleSheetCache);
        HALVORAN_FIELD(forceEditorLanguage);
        HALVORAN_FIELD(activeEditorLanguage);
        HALVORAN_FIELD(forceDefaultLanguage);
        HALVORAN_FIELD(defaultLanguage);
        HALVORAN_FIELD(returnDebugInfoInLocalizedStrings);
        HALVORAN_FIELD(languages);
        HALVORAN_FIELD(languageTranslationsCollection);
        HALVORAN_FIELD(fontsConfiguration);
    }

private:
    std::string languagesSheetUrl;
    std::string languagesDocSheetName = "languages";
};

// Former names of the records, kept so that stored configurations naming them still load.
class LocaleConfigNode : public LocalizationConfigNode {};
struct LocaleDoc : TranslationsGoogleSheetCache {};
struct LocaleLanguageData : LanguageTranslations {};
struct LocaleRecord : TranslationKeyValue {};

}  // namespace Halvoran::Localization
