#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/config/Config.h"
#include "framework/facade/data/IDataService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/services/CoreService.h"
#include "localization/bidi/BidiText.h"
#include "localization/config/LocalizationConfigNode.h"
#include "localization/config/LocalizationConfigNodeController.h"

namespace Halvoran::Localization {

// The framework service every text goes through (Core::Localization). It loads node
// "localization", decides the first language (the stored choice, else the device's, else the
// configured default), keeps the choice as the player setting "localeLang" of the data service's
// default local container, answers lookups in the active language and tells its observers when
// the language changes. Main thread only.
class LocalizationService : public AsyncCoreService, public virtual ILocalizationService {
public:
    static constexpr const char* ActiveLanguagePropertyKey = "localeLang";
    static constexpr const char* BidiResourcePath = "Localization/nbidi";

    // The check of one font: the languages it was found to draw, and those already checked.
    struct FontValidationData {
        std::vector<std::string> supportedLanguage;
        std::vector<std::string> checkedLanguages;
    };

    // The service's partners, every entry given; the registration reads them from Core. They are
    // asked for when used: both may be replaced between starts of the framework.
    struct Environment {
        // None: no languages, the service starts empty.
        std::function<std::shared_ptr<Config::Config>()> config;
        // None, or not initialized: the language choice lasts for this run only.
        std::function<std::shared_ptr<Data::IDataService>()> data;
    };

    explicit LocalizationService(Environment environment) : environment_(std::move(environment)) {}

    LanguagePtr ActiveLanguage() const override { return activeLanguage_; }
    LanguagePtr GetLanguage(const std::string& languageName) const override;

    std::string GetString(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& language) const override;
    std::string GetString(const std::string& key, const LanguagePtr& language) const override;
    std::string GetStringFormat(const std::string& key, const std::vector<std::string>& values) const override;
    bool TryGetString(const std::string& key, std::string& stringValue) const override;
    bool TryGetString(const std::string& key, const std::string& language, std::string& stringValue) const override;
    bool TryGetString(const std::string& key, const LanguagePtr& language, std::string& stringValue) const override;
    bool TryGetStringFormat(const std::string& key, std::string& stringValue,
                            const std::vector<std::string>& values) const override;

    std::string ApplyBiDi(const std::string& text) const override;
    std::string ApplyBiDi(const std::string& text, const LanguagePtr& language) const override;

    void SetActiveLanguage(::Engine::SystemLanguage language) override;
    void SetActiveLanguage(const std::string& language) override;
    void SetActiveLanguage(const LanguagePtr& language) override;

    std::vector<std::string> GetAllLanguageNames() const override;
    std::vector<LanguagePtr> GetAllLanguages() const override { return controller_.GetAllLanguages(); }
    std::vector<std::string> GetAllLocales(const std::string& language) const override;
    std::vector<std::string> GetAllLocales() const override { return GetAllStrings(); }
    std::vector<std::string> GetAllStrings(const LanguagePtr& language) const override;
    std::vector<std::string> GetAllStrings() const override;

    bool ValidateFont(const ::Engine::Ref<::Engine::Font>& font, const std::string& language) override;
    bool FontSupportsLanguage(const ::Engine::Ref<::Engine::Font>& font, const LanguagePtr& language) override;
    ::Engine::Ref<::Engine::Font> ValidateFontForCurrentLanguage(const ::Engine::Ref<::Engine::Font>& sourceFont) override;

    void RegisterILanguageChangeObserver(ILanguageChangeObserver* languageChangeObserver) override;
    void UnregisterILanguageChangeObserver(ILanguageChangeObserver* languageChangeObserver) override;

    Event<const LanguagePtr&>& LanguageChanged() override { return languageChanged_; }

    const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return configNode_; }
    // Key of the container that keeps "localeLang"; none without a data service.
    const std::optional<std::string>& DataContainerKey() const { return dataContainerKey_; }
    const std::shared_ptr<SmartProperty<std::string>>& ActiveLanguageProperty() const { return activeLanguageProperty_; }
    const BidiText& Bidi() const { return bidi_; }

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

private:
    void LoadBidiData();
    std::string ResolveInitialIdentifier() const;
    void BindActiveLanguageProperty(const std::string& initialIdentifier);
    void ApplyFallback();
    // Saves "localeLang" when player data keeps it.
    void StoreActiveLanguage();
    std::vector<ILanguageChangeObserver*> ObserversSnapshot() const;
    bool IsRegistered(ILanguageChangeObserver* observer) const;
    FontValidationData& ValidationDataOf(const ::Engine::Ref<::Engine::Font>& font);

    std::vector<std::pair<::Engine::Ref<::Engine::Font>, FontValidationData>> fontSupport_;
    // Registration order; no observer twice.
    std::vector<ILanguageChangeObserver*> languageChangeObservers_;
    LocalizationConfigNodeController controller_;
    std::shared_ptr<LocalizationConfigNode> configNode_;
    std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty_;
    std::optional<std::string> dataContainerKey_;
    mutable std::mutex observersLock_;
    LanguagePtr activeLanguage_;
    Event<const LanguagePtr&> languageChanged_;
    BidiText bidi_;
    Environment environment_;
};

// The former name of the service.
using LocaleService = LocalizationService;

}  // namespace Halvoran::Localization
