/*
 * Passes a language change from an event action to the localization service the facade holds.
 */
#include "framework/input/commands/LocalizationCommands.h"

#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/logging/Log.h"

namespace Halvoran::Localization {

void LocalizationCommands::SetActiveLanguage(const LanguageParam& param) {
    // Looked up on each call, so a service installed after an earlier failure is found.
    const auto service = ::Core::GetService<ILocalizationService>();
    if (!service)
        throw InvalidOperationException("SetActiveLanguage needs a localization service, but none is installed.");
    service->SetActiveLanguage(param.language);
}

void LocaleCommands::SetActiveLanguage(const LanguageParam& param) {
    // Logged before forwarding, so the warning appears even if the call then throws.
    Log::Warning("LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.");
    LocalizationCommands::SetActiveLanguage(param);
}

}  // namespace Halvoran::Localization
