#pragma once

#include <memory>

#include "framework/config/Config.h"

namespace Game {

// The game's node of type T under its key in this configuration. A missing or unreadable node,
// and no configuration at all, give the node's defaults, so a service always has a node to read.
template <typename T>
std::shared_ptr<T> ReadConfigNode(const std::shared_ptr<Halvoran::Config::Config>& config) {
    std::shared_ptr<T> node;
    if (config) node = config->template GetDeserializedPropertyTree<T>(T::ConfigKey);
    return node ? node : std::make_shared<T>();
}

}  // namespace Game
