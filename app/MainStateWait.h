#pragma once

namespace App {

// The driver's runs that play in the game itself start once the game has reached its main
// state as a player reaches it: the configuration, the arenas and the gameplay services are up.
bool MainStateIsUp();

}  // namespace App
