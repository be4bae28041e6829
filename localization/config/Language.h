#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/facade/localization/ILanguage.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Localization {

// One configured language. A language that is not supported stays in the configuration but is
// never offered or made active.
class Language : public ILanguage {
public:
    Language() = default;
    Language(std::string name, std::string translatedName, bool rightToLeft, std::optional<std::string> cultureInfoName,
             bool isSupported = true);

    const std::string& Name() const override { return name; }
    const std::string& TranslatedName() const override { return translatedName; }
    // The configured flag; right-to-left processing looks at the characters instead.
    bool RightToLeft() const override { return rightToLeft; }
    // Made on first use and kept: the configured culture name, the device's when none is
    // configured, the table's for the language when the name is empty; a name that is no
    // culture gives the invariant culture (empty).
    const std::string& CultureInfo() const override;
    // The configured culture name, or the device's current culture when none is configured.
    std::string CultureInfoName() const;

    // Language name -> culture name, for languages configured with an empty culture name.
    static const std::unordered_map<std::string, std::string>& CultureInfos();
    // Whether a culture can be made from the name ("en-US", "ar-SA").
    static bool IsCultureName(std::string_view cultureName);

    std::string name;
    bool isSupported = true;
    std::string translatedName;
    bool rightToLeft = false;
    std::optional<std::string> cultureInfoName;

    HALVORAN_FIELDS(Language) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(isSupported);
        HALVORAN_FIELD(translatedName);
        HALVORAN_FIELD(rightToLeft);
        HALVORAN_FIELD(cultureInfoName);
    }

private:
    mutable std::optional<std::string> cultureInfo_;
};

}  // namespace Halvoran::Localization
