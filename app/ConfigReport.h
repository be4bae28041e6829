#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "game/data/arenas/GenericPinsLayoutConfig.h"

namespace App {

// The match configuration as a designer reads it (--print-config): game modes with their stakes,
// round rules, arenas, fixed and generic pin layouts, and each ball type's parameters at three
// statistic values. The registry must hold the game's types.
class ConfigReport {
public:
    static constexpr int StatsShown[] = {10, 80, 150};

    static std::vector<std::string> Describe(const std::shared_ptr<Halvoran::Config::Config>& config,
                                             const Game::GenericPinsLayoutConfig& genericLayouts);

    // Describes the shipped configuration tree and the shipped generic layouts to the process
    // output; 0 on success, 1 (with the reason on standard error) when the tree cannot be read.
    static int PrintShipped();
};

}  // namespace App
