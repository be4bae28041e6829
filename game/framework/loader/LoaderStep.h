#pragma once

#include <string>

#include "game/framework/bus/IEventBus.h"

namespace Dalvo {

// One step of a loading run (sign-in, configuration, a download, a scene). The loader queue starts
// it (PerformStep), asks right away and then on every pass whether it is done (IsReady), and
// finishes it once (FinishStep); a finished step is never started again.
class LoaderStep {
public:
    explicit LoaderStep(IEventBus* bus) : eventBus(bus) {}
    virtual ~LoaderStep() = default;

    LoaderStep(const LoaderStep&) = delete;
    LoaderStep& operator=(const LoaderStep&) = delete;

    virtual bool IsReady() = 0;
    // The step's own progress, 0 to 1.
    virtual float GetProgress() = 0;
    // The localization key that the loading window shows while the step runs.
    virtual std::string GetDescription() = 0;
    virtual void PerformStep() = 0;
    // Marks the step finished and reports it with LoaderStepFinishedEvent; an override does its
    // closing work and runs this.
    virtual void FinishStep();

    bool IsFinished() const { return isFinished; }

protected:
    IEventBus* eventBus;
    bool isFinished = false;
};

}  // namespace Dalvo
