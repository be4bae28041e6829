#pragma once

#include <exception>

namespace Halvoran::Utility {

// Registers the utilities' start-up hooks with the engine: the application paths are cached
// before the first scene loads, the main thread is recorded after it has loaded. It also sends
// the failures of plug-in tasks to the engine's log. The composition root calls it once, before
// the engine loop starts.
void RegisterStartupHooks();

// Writes a plug-in task's failure to the engine's log as an error.
void LogPluginFailure(std::exception_ptr error);

}  // namespace Halvoran::Utility
