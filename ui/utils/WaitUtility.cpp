#include "ui/utils/WaitUtility.h"

#include <utility>

#include "framework/routines/WaitObjects.h"

namespace Halvoran::UI::Utils {

void WaitUtility::WaitForSecondsGlobal(RoutineBehaviour& script, float timeInSeconds, std::function<void()> callback) {
    Routine routine = WaitForSecondsMethod(timeInSeconds, std::move(callback));
    script.StartRoutine(std::move(routine));
}

Routine WaitUtility::WaitForSecondsMethod(float timeInSeconds, std::function<void()> callback) {
    // Each wait counts its own time: a wait object shared between routines of the same duration
    // would carry the elapsed time of the first into the next and end that one at once.
    WaitForSeconds wait(timeInSeconds);
    co_await wait;
    if (callback) callback();
}

}  // namespace Halvoran::UI::Utils
