/*
 * Registers the download row, the progress view and the downloader window, the window together
 * with its view's name and a factory that builds it.
 */
#include "game/ui/downloads/DownloadsTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/reflection/GameAssembly.h"
#include "game/services/content/RemoteContentService.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/downloads/DownloadHandler.h"
#include "game/ui/downloads/DownloaderWindow.h"
#include "game/ui/downloads/RemoteContentDownloadView.h"
#include "platform/engine/Behaviour.h"

namespace Game {

void RegisterDownloadsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<DownloadHandler>("Game.DownloadHandler", GameAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<RemoteContentDownloadView>("Game.RemoteContentDownloadView", GameAssemblyName)
        .Base<::Engine::Behaviour>();
    RegisterGameWindow<DownloaderWindow>(registry, "Game.DownloaderWindow", "Game.DownloaderWindowView", GameAssemblyName)
        .Factory([] {
            // The window receives a lookup, not the service, so RemoteContentService is fetched
            // from Core each time the function is called and not when the window is made.
            return std::make_shared<DownloaderWindow>(DownloaderWindow::Environment{
                .remoteContent = [] { return Core::GetService<RemoteContentService>(); }});
        });
}

}  // namespace Game
