#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Localization {

class ILocalizationService;

// An event action's argument: a language name.
class LanguageParam : public Events::EventParameterComponent {
public:
    std::string language;

    HALVORAN_FIELDS(LanguageParam) { HALVORAN_FIELD(language); }
};

// Targets of event actions that change the active language through the installed localization
// service; without one the command throws and changes nothing.
class LocalizationCommands {
public:
    static void SetActiveLanguage(const LanguageParam& param);
};

// The former name of LocalizationCommands.
class LocaleCommands {
public:
    static void SetActiveLanguage(const LanguageParam& param);
};

}  // namespace Halvoran::Localization
