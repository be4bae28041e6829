#pragma once

namespace Halvoran::Utility {

// Registers the utilities' start-up hooks with the engine: the application paths are cached
// before the first scene loads, the main thread is recorded after it has loaded. The
// composition root calls it once, before the engine loop starts.
void RegisterStartupHooks();

}  // namespace Halvoran::Utility
