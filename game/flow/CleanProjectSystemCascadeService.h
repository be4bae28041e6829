#pragma once

#include "framework/services/CoreService.h"

namespace Game {

// Takes the game's cascades down when the framework shuts down or restarts, so that the start
// after a restart builds them anew. It starts after the services the project systems use, and so
// stops before them.
class CleanProjectSystemCascadeService : public Halvoran::CoreService {
protected:
    void OnInitialize() override {}
    // Deinitializes the project cascade and destroys its object, when there is one.
    void OnDeinitialize() override;
};

}  // namespace Game
