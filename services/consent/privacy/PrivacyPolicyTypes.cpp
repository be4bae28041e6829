/*
 * Registers the privacy policy view and its config node, and wires the view to the core services
 * it reads.
 */
#include "services/consent/privacy/PrivacyPolicyTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/privacy/PrivacyPolicyView.h"
#include "services/consent/privacy/PrivacyPolicyViewConfigNode.h"

namespace Halvoran::Consent {

void RegisterPrivacyPolicyTypes(Reflection::TypeRegistry& registry) {
    registry.Class<PrivacyPolicyViewConfigNode>("Halvoran.Consent.PrivacyPolicyViewConfigNode", ConsentAssemblyName)
        .Base<Config::ConfigNode>();
    // The view gets lookups instead of the services themselves. They run when the view calls them,
    // not at registration or construction, so configuration, localization and metadata need not
    // exist yet when this function runs.
    RegisterConsentView<PrivacyPolicyView>(registry, "Halvoran.Consent.PrivacyPolicyView", [] {
        return std::make_shared<PrivacyPolicyView>(PrivacyPolicyView::Environment{
            .config = [] { return Core::Config(); },
            .localization = [] { return Core::Localization(); },
            .applicationMetadata = [] { return Core::GetService<Metadata::IApplicationMetadataService>(); }});
    });
}

}  // namespace Halvoran::Consent
