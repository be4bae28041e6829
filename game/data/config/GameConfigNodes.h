#pragma once

#include <memory>

#include "framework/Core.h"
#include "framework/config/Config.h"

namespace Game {

// The game's node of type T under its key, from the given configuration or else Core's. A
// missing or unreadable node, and a framework without configuration, give the node's defaults,
// so a service always has a node to read.
template <typename T>
std::shared_ptr<T> ReadConfigNode(const std::shared_ptr<Halvoran::Config::Config>& explicitConfig) {
    const auto config = explicitConfig ? explicitConfig : ::Core::Config();
    std::shared_ptr<T> node;
    if (config) node = config->template GetDeserializedPropertyTree<T>(T::ConfigKey);
    return node ? node : std::make_shared<T>();
}

}  // namespace Game
