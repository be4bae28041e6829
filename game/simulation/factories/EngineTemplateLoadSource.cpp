#include "game/simulation/factories/EngineTemplateLoadSource.h"

#include <utility>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Resources.h"

namespace Game {

::Engine::TemplateLoadResult EngineTemplateLoadSource::Load(const std::string& path) {
    return ::Engine::Templates::Load(path);
}

void EngineTemplateLoadSource::LoadAsync(const std::string& path, Done done) {
    ::Engine::Templates::LoadAsync(path, std::move(done));
}

void EngineTemplateLoadSource::LoadRemoteAsync(const std::string& path, Done done) {
    // A bundle's assets are in memory once it is loaded, so the answer is ready at once; it still
    // comes through the main-thread dispatcher so that a caller never hears back inside its call.
    ::Engine::TemplateLoadResult result{nullptr, "Template '" + path + "': no loaded bundle holds it"};
    for (const auto& bundle : ::Engine::AssetBundle::GetAllLoadedAssetBundles())
        if (const auto asset = bundle->LoadAsset(path)) {
            result = ::Engine::Templates::Parse(path, asset->Text());
            break;
        }
    ::Engine::MainThreadQueue::Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace Game
