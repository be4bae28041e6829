#pragma once

#include <cstddef>

#include "framework/routines/Routine.h"
#include "framework/routines/RoutineRunner.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran {

// A component that runs routines of its own, as the engine's components do: they step once per
// frame while the component lives, keep running while only the component itself is switched
// off, and end when its object stops being active in the hierarchy or the component is
// destroyed. Derived classes that override OnDisable or OnDestroy call this class's too. Main
// thread only.
class RoutineBehaviour : public ::Engine::Behaviour {
public:
    // The routine after its first step; none, with an error, while the object is inactive (a
    // routine started there could never be stepped by a live component).
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine) { routines_.Stop(routine); }
    void StopAllRoutines() { routines_.StopAll(); }
    std::size_t RunningRoutineCount() const { return routines_.RunningCount(); }

protected:
    RoutineBehaviour() = default;

    void OnDisable() override;
    void OnDestroy() override { routines_.StopAll(); }

private:
    RoutineRunner routines_;
};

}  // namespace Halvoran
