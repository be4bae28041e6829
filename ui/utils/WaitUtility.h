#pragma once

#include <functional>

#include "framework/routines/Routine.h"
#include "framework/routines/RoutineBehaviour.h"

namespace Halvoran::UI::Utils {

// Delayed calls that live on a scene component: the wait ends with the component's routines,
// so a callback never runs once its object was deactivated or destroyed.
class WaitUtility {
public:
    // Starts WaitForSecondsMethod on script: after timeInSeconds of scaled game time the callback
    // runs, when it is set. On an inactive object nothing starts (the component logs why).
    static void WaitForSecondsGlobal(RoutineBehaviour& script, float timeInSeconds, std::function<void()> callback);

    static Routine WaitForSecondsMethod(float timeInSeconds, std::function<void()> callback);
};

}  // namespace Halvoran::UI::Utils
