#pragma once

#include <memory>
#include <utility>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/config/GameConfigNodes.h"

namespace Game {

// A service that reads one configuration node at initialization, so that every part that uses
// the node reads the same live object, patched in place by configuration updates, and lets it go
// at deinitialization.
template <typename TNode>
class ConfigNodeProviderService : public Halvoran::CoreService {
public:
    // Where the service finds its configuration, read when it is initialized.
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit ConfigNodeProviderService(Environment environment) : environment_(std::move(environment)) {}

    // The node read at initialization (its defaults when the tree lacks it); null before it and
    // after deinitialization.
    const std::shared_ptr<TNode>& Config() const { return config_; }

protected:
    void OnInitialize() override { config_ = ReadConfigNode<TNode>(environment_.config); }
    void OnDeinitialize() override { config_.reset(); }

private:
    Environment environment_;
    std::shared_ptr<TNode> config_;
};

}  // namespace Game
