/*
 * Marks a step finished before announcing it, so listeners already find IsFinished() true.
 */
#include "game/framework/loader/LoaderStep.h"

#include "game/framework/loader/LoaderQueueEvents.h"

namespace Dalvo {

void LoaderStep::FinishStep() {
    isFinished = true;
    if (eventBus) eventBus->Fire(std::make_shared<LoaderStepFinishedEvent>());
}

}  // namespace Dalvo
