#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/simulation/factories/BaseLoader.h"
#include "game/simulation/factories/BaseSpawner.h"

namespace Game {

// A factory of one kind of match object: a loader that finds the templates, a spawner that
// makes their instances, and the template paths of node "gameplayParameters". One build each:
// the user creates it, awaits the build and clears it.
template <typename TLoader, typename TSpawner>
    requires std::derived_from<TLoader, BaseLoader> && std::derived_from<TSpawner, BaseSpawner> &&
             std::default_initializable<TLoader> && std::default_initializable<TSpawner>
class BaseFactory {
public:
    // The live node (a patch reaches it in place); the node's defaults before the service is
    // initialized.
    explicit BaseFactory(const GameplayConfigsProviderService& configs)
        : gameplayParameters(configs.GameplayParameters() ? configs.GameplayParameters()
                                                          : std::make_shared<GameplayParametersConfig>()) {}
    virtual ~BaseFactory() = default;
    BaseFactory(const BaseFactory&) = delete;
    BaseFactory& operator=(const BaseFactory&) = delete;

    virtual std::string GetControllerPath() const = 0;
    virtual std::string GetObjectPath() const = 0;
    virtual void Clear() { loader.Clear(); }

    float GetCurrentProgress() const { return loader.progress; }

    TLoader loader;
    TSpawner spawner;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
};

}  // namespace Game
