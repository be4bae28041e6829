#pragma once

#include <string>

#include "game/simulation/factories/ITemplateLoadSource.h"

namespace Game {

// The game's template source: Engine::Templates for the built-in resources, answering
// asynchronous loads on the frame host in request order; the loaded asset bundles for remote
// content, answering through the main-thread dispatcher.
class EngineTemplateLoadSource final : public ITemplateLoadSource {
public:
    ::Engine::TemplateLoadResult Load(const std::string& path) override;
    void LoadAsync(const std::string& path, Done done) override;
    void LoadRemoteAsync(const std::string& path, Done done) override;
};

}  // namespace Game
