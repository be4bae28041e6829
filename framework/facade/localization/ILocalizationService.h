#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/facade/localization/ILanguage.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SystemLanguage.h"

namespace Halvoran::Localization {

// The localization service (Core::Localization): texts by key in the active language. A lookup
// that finds nothing answers with the key (or a diagnostic text when the configuration asks for
// one) and logs; it never throws. Main thread only.
class ILocalizationService : public virtual ICoreService {
public:
    // None until a language was set.
    virtual LanguagePtr ActiveLanguage() const = 0;
    // A supported configured language by name, ignoring case; none (logged) otherwise.
    virtual LanguagePtr GetLanguage(const std::string& languageName) const = 0;

    virtual std::string GetString(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& language) const = 0;
    virtual std::string GetString(const std::string& key, const LanguagePtr& language) const = 0;
    // The found text composite-formatted with the values; a text whose placeholders need more
    // values than given throws FormatException.
    virtual std::string GetStringFormat(const std::string& key, const std::vector<std::string>& values) const = 0;
    virtual bool TryGetString(const std::string& key, std::string& stringValue) const = 0;
    virtual bool TryGetString(const std::string& key, const std::string& language, std::string& stringValue) const = 0;
    virtual bool TryGetString(const std::string& key, const LanguagePtr& language, std::string& stringValue) const = 0;
    virtual bool TryGetStringFormat(const std::string& key, std::string& stringValue,
                                    const std::vector<std::string>& values) const = 0;

    // The text in display order, shaped; text that starts right-to-left is marked so first.
    virtual std::string ApplyBiDi(const std::string& text) const = 0;
    virtual std::string ApplyBiDi(const std::string& text, const LanguagePtr& language) const = 0;

    virtual void SetActiveLanguage(::Engine::SystemLanguage language) = 0;
    virtual void SetActiveLanguage(const std::string& language) = 0;
    virtual void SetActiveLanguage(const LanguagePtr& language) = 0;

    virtual std::vector<std::string> GetAllLanguageNames() const = 0;
    // The languages offered (supported ones), in configuration order.
    virtual std::vector<LanguagePtr> GetAllLanguages() const = 0;
    virtual std::vector<std::string> GetAllLocales(const std::string& language) const = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::vector<std::string> GetAllStrings(const LanguagePtr& language) const = 0;
    virtual std::vector<std::string> GetAllStrings() const = 0;

    // Whether the font can draw every text of the language; the verdict is kept per font and
    // language.
    virtual bool ValidateFont(const ::Engine::Ref<::Engine::Font>& font, const std::string& language) = 0;
    virtual bool FontSupportsLanguage(const ::Engine::Ref<::Engine::Font>& font, const LanguagePtr& language) = 0;
    // The font when it can draw the active language, else the default font.
    virtual ::Engine::Ref<::Engine::Font> ValidateFontForCurrentLanguage(const ::Engine::Ref<::Engine::Font>& sourceFont) = 0;

    // The service does not own observers: one unregisters before it goes away.
    virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* languageChangeObserver) = 0;
    virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* languageChangeObserver) = 0;

    virtual Event<const LanguagePtr&>& LanguageChanged() = 0;
};

// The former name of the interface.
using ILocaleService = ILocalizationService;

}  // namespace Halvoran::Localization
