#pragma once

#include "base/Event.h"

namespace Engine {

// Work the engine carries out over several frames (scene loads and unloads): its progress from
// 0 to 1, whether it is done, and an event raised once when it is. Progress moves only while
// frames run, never inside the call that started the operation. Main thread only.
//
// A scene load stops at 0.9 while AllowSceneActivation is false: the scene is ready but not yet
// part of the world. Setting it true lets the load finish in a later frame.
class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    // Raised once, in the frame the operation ends; a handler added afterwards is not called,
    // so ask IsDone first.
    Halvoran::Event<AsyncOperation&>& Completed() { return completed_; }

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // Progress 1, done, then the completed event.
    void Finish();

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    Halvoran::Event<AsyncOperation&> completed_;
};

}  // namespace Engine
