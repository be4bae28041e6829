#pragma once

#include <functional>
#include <string>

#include "platform/engine/Template.h"

namespace Game {

// Where a loader's templates come from (EngineTemplateLoadSource in the game); tests put in
// one of their own to answer asynchronous loads in an order of theirs.
class ITemplateLoadSource {
public:
    using Done = std::function<void(const ::Engine::TemplateLoadResult&)>;

    virtual ~ITemplateLoadSource() = default;

    virtual ::Engine::TemplateLoadResult Load(const std::string& path) = 0;
    // Calls done once, on the main thread, in a later frame.
    virtual void LoadAsync(const std::string& path, Done done) = 0;
    // The same from the remote bundles loaded so far, by the key path.
    virtual void LoadRemoteAsync(const std::string& path, Done done) = 0;
};

}  // namespace Game
