/*
 * Checks the save interval of the configuration node; zero is accepted, and UseSaveBatching plays
 * no part in the check.
 */
#include "game/data/config/DataConfigExtension.h"

#include "framework/config/ConfigProblems.h"

namespace Game {

void DataConfigExtension::CollectProblems(std::vector<std::string>& problems) const {
    Halvoran::Config::ConfigProblems(Key(), problems).RequireAtLeast("SaveBatchingTimeInS", SaveBatchingTimeInS, 0.0F);
}

}  // namespace Game
