#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/framework/bus/EventData.h"

namespace Dalvo {

class LoaderStep;

// The queue was started or stopped; ShouldStart is the new value.
class LoaderQueueStateEvent : public EventData {
public:
    LoaderQueueStateEvent() = default;
    explicit LoaderQueueStateEvent(bool shouldStart) : ShouldStart(shouldStart) {}

    bool ShouldStart = false;
};

// The queue's step in progress was written; Step is the new value, possibly none.
class LoaderStepInProgressChangedEvent : public EventData {
public:
    LoaderStepInProgressChangedEvent() = default;
    explicit LoaderStepInProgressChangedEvent(std::shared_ptr<LoaderStep> step) : Step(std::move(step)) {}

    std::shared_ptr<LoaderStep> Step;
};

class LoaderStepFinishedEvent : public EventData {};

// The state of a run for the loading window, reported on every pass while a step runs.
class LoaderProgressEvent : public EventData {
public:
    LoaderProgressEvent() = default;
    LoaderProgressEvent(float progress, std::string description, std::int32_t currentStepIndex,
                        std::int32_t totalSteps)
        : Progress(progress),
          Description(std::move(description)),
          CurrentStepIndex(currentStepIndex),
          TotalSteps(totalSteps) {}

    // 0 to 1 over the whole run.
    float Progress = 0.0f;
    // The localization key of the step in progress.
    std::string Description;
    // 1-based.
    std::int32_t CurrentStepIndex = 0;
    std::int32_t TotalSteps = 0;
};

// Every step of the run is finished.
class LoaderFinishedEvent : public EventData {};

// The finished run's steps are to be dropped.
class LoaderClearEvent : public EventData {};

}  // namespace Dalvo
