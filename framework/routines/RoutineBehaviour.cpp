#include "framework/routines/RoutineBehaviour.h"

#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"

namespace Halvoran {

Routine RoutineBehaviour::StartRoutine(Routine routine) {
    if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) {
        Log::ErrorFormat(0, this, "Coroutine couldn't be started because the game object '{0}' is inactive!", Name());
        return nullptr;
    }
    return routines_.Start(std::move(routine));
}

void RoutineBehaviour::OnDisable() {
    // Switching the component off alone leaves its routines running; losing the object does not.
    if (!GetGameObject().ActiveInHierarchy()) routines_.StopAll();
}

}  // namespace Halvoran
