#pragma once

#include "framework/Core.h"
#include "localization/components/LocalizedTextComponent.h"

namespace LocalizationTests {

// What a localized text component added by hand gets: the running framework's service, as the
// registration's factory hands it.
inline Halvoran::Localization::LocalizedTextComponent::Environment CoreLocalizedTextEnvironment() {
    return {.localizationService = [] { return Core::Localization(); }};
}

}  // namespace LocalizationTests
