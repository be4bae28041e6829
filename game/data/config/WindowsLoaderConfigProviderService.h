#pragma once

#include "game/data/config/ConfigNodeProviderService.h"
#include "game/data/config/WindowsLoaderConfig.h"

namespace Game {

// Node "windowsLoaderConfig" for the loader steps that load and let go of windows.
class WindowsLoaderConfigProviderService : public ConfigNodeProviderService<WindowsLoaderConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;
};

}  // namespace Game
