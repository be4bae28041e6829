/*
 * Registers the pictures' configuration node and the downloader service with the type registry.
 * The node is plain data with a base, while the service also carries a factory that gathers its
 * environment from the running engine.
 */
#include "backend/pictures/PicturesTypes.h"

#include <memory>
#include <utility>

#include "backend/pictures/RemotePicturesConfigNode.h"
#include "backend/pictures/TexturesDownloaderService.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"
#include "platform/engine/Runtime.h"

namespace Halvoran::GameBackend {

void RegisterBackendPicturesTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<RemotePicturesConfigNode>("Halvoran.GameBackend.RemotePicturesConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();
    // The mark names the frame host as required because the factory takes Core::FrameHost() and
    // the service starts its downloads on it. The host and the data path are read when the factory
    // runs, not at registration.
    registry.Class<TexturesDownloaderService>("Halvoran.GameBackend.TexturesDownloaderService", AssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService>())
        .Factory([] {
            TexturesDownloaderService::Environment environment;
            environment.frameHost = Core::FrameHost();
            environment.persistentDataPath = ::Engine::Runtime::PersistentDataPath();
            // Secure addresses, and the embedded title's own (answered inside the process, or
            // by the title server the settings name).
            environment.fetchedSchemes = {"https://", "playfab-local://"};
            return std::make_shared<TexturesDownloaderService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
