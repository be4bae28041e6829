#pragma once

#include <memory>
#include <string>

namespace Halvoran::Localization {

// A configured language.
class ILanguage {
public:
    virtual ~ILanguage() = default;
    // The identifier, as the device reports languages ("English", "ChineseSimplified").
    virtual const std::string& Name() const = 0;
    // The name in the language itself, as language pickers show it.
    virtual const std::string& TranslatedName() const = 0;
    virtual bool RightToLeft() const = 0;
    // The culture's name ("en-US"); empty for the invariant culture.
    virtual const std::string& CultureInfo() const = 0;
};

using LanguagePtr = std::shared_ptr<const ILanguage>;

// Something told about every change of the active language.
class ILanguageChangeObserver {
public:
    virtual ~ILanguageChangeObserver() = default;
    virtual void OnRegisteredToLanguageChanges() = 0;
    virtual void OnUnregisteredFromLanguageChanges() = 0;
    virtual void OnLanguageChanged(const LanguagePtr& language) = 0;
    virtual void OnLanguageChanged(const std::string& language) = 0;
};

}  // namespace Halvoran::Localization
