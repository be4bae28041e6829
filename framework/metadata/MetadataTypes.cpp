/*
 * Describes this module's configuration types and its service to the type registry. Each entry
 * pairs a C++ type with a full type name, and the service entry also carries a factory, so the
 * registry can create it without knowing its environment. Nothing is created or read from the
 * configuration during registration.
 */
#include "framework/metadata/MetadataTypes.h"

#include <memory>

#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/metadata/ApplicationMetadataService.h"
#include "framework/metadata/BuildInfoConfigNode.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::Metadata {

void RegisterMetadataTypes(Reflection::TypeRegistry& registry) {
    using namespace Configuration;
    // This is no node itself but the element type of the application metadata node's localizedUrls
    // list.
    registry.Class<LocalizedPrivacyPolicyUrls>("Halvoran.Metadata.Configuration.LocalizedPrivacyPolicyUrls",
                                               FrameworkAssemblyName);
    // The base and contract named here repeat the C++ inheritance by hand, so a change to the
    // class's bases belongs here too.
    registry.Class<ApplicationMetadataConfigNode>("Halvoran.Metadata.Configuration.ApplicationMetadataConfigNode",
                                                  FrameworkAssemblyName)
        .Base<Config::ConfigNode>()
        .Implements<Config::IVersionedConfigNode>();
    registry.Class<BuildInfoConfigNode>("Halvoran.Metadata.BuildInfoConfigNode", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IApplicationMetadataService>("Halvoran.Metadata.IApplicationMetadataService",
                                                    FrameworkAssemblyName)
        .Implements<ICoreService>();
    registry.Class<ApplicationMetadataService>("Halvoran.Metadata.ApplicationMetadataService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IApplicationMetadataService>()
        .Factory([] {
            // Core's configuration is fetched when the factory runs, not when it is registered, so
            // it must be in place by the time the service is created.
            return std::make_shared<ApplicationMetadataService>(ApplicationMetadataService::Environment{Core::Config()});
        })
        .Mark<Initialization::RequiredServicesAttribute>();
}

}  // namespace Halvoran::Metadata
