#pragma once

#include <string>

#include "framework/services/CoreService.h"

namespace Halvoran::Localization {

// The localization service (Core::Localization).
class ILocalizationService : public virtual ICoreService {
public:
    // Looks the language up by name in the localization configuration and makes it active.
    virtual void SetActiveLanguage(const std::string& language) = 0;
};

}  // namespace Halvoran::Localization
