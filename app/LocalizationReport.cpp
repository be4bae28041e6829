/*
 * Describes the active language, the value stored for it and one sample text, or gives a single
 * line naming what is absent.
 */
#include "app/LocalizationReport.h"

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "localization/service/LocalizationService.h"

namespace App {

std::vector<std::string> LocalizationReport::Describe() {
    using Halvoran::Text::FormatWith;
    const auto service = Core::Localization();
    if (!service || !service->IsInitialized()) return {"Localization: no localization service running"};
    const auto language = service->ActiveLanguage();
    if (!language) return {"Localization: no language configured"};

    const auto data = Core::Data();
    // A data service that is missing or not initialized leaves this null, which prints as "not
    // stored", the same as a null property.
    const auto stored = data && data->IsInitialized()
                            ? data->GetProperty<std::string>(Halvoran::Localization::LocalizationService::ActiveLanguagePropertyKey)
                            : nullptr;
    // The stored value stands beside the language in use, so that a difference between the two can
    // be seen.
    return {FormatWith("Localization: language {0} ({1}); stored \"{2}\": {3}", language->Name(), language->CultureInfo(),
                       Halvoran::Localization::LocalizationService::ActiveLanguagePropertyKey,
                       stored ? stored->Value() : std::string("not stored")),
            FormatWith("Localized \"{0}\": {1}", ShownKey, service->ApplyBiDi(service->GetString(ShownKey)))};
}

}  // namespace App
