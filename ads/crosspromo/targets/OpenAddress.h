#pragma once

#include <string>

namespace Halvoran::CrossPromo {

// Hands the address to the device (the browser or the store app) when its scheme is one the game
// opens (WebAddress::IsOpenable); refuses any other with a warning. The addresses come from the
// remote service, so this is the one door through which an ad's address leaves the game.
bool TryOpenAddress(const std::string& address);

}  // namespace Halvoran::CrossPromo
