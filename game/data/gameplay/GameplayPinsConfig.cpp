/*
 * Checks the pin physics of every arena entry by entry, so a problem in one does not hide those of
 * the next; an empty list reports nothing.
 */
#include "game/data/gameplay/GameplayPinsConfig.h"

#include "framework/config/ConfigProblems.h"

namespace Game {

void GameplayPinsConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < pinArenaParams.size(); ++i) {
        const auto& pin = pinArenaParams[i];
        // Carries the entry's index into the report, so that it names the arena at fault.
        const auto path = [i](const char* field) { return ConfigProblems::Item("pinArenaParams", i, field); };
        // A default-built entry fails here with its mass of 0, while its other zeros pass.
        check.RequireAbove(path("mass"), pin.mass, 0.0F);
        check.RequireWithin(path("bounciness"), pin.bounciness, 0.0F, 1.0F);
        check.RequireWithin(path("headBounciness"), pin.headBounciness, 0.0F, 1.0F);
        check.RequireAtLeast(path("staticFriction"), pin.staticFriction, 0.0F);
        check.RequireAtLeast(path("dynamicFriction"), pin.dynamicFriction, 0.0F);
    }
}

}  // namespace Game
