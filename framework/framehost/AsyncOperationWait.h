#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/routines/WaitObjects.h"
#include "platform/engine/AsyncOperation.h"

namespace Halvoran {

// Lets a frame-stepped routine wait for an engine operation: `co_await wait;` resumes the
// routine once the operation is done. Each poll reports the operation's progress through
// ProgressChangedTo when it has moved, so a waiting routine can pass it on.
class AsyncOperationWait : public IWaitObject {
public:
    // A missing operation is logged as an error; such a wait does not wait.
    explicit AsyncOperationWait(std::shared_ptr<::Engine::AsyncOperation> asyncOperation);

    bool KeepWaiting() override;

    // The operation's progress, 0 to 1; 0 without an operation.
    float Progress() const;
    const std::shared_ptr<::Engine::AsyncOperation>& Operation() const { return asyncOperation; }

    Event<float>& ProgressChangedTo() { return progressChangedTo_; }

protected:
    // Reads the operation's progress and, when it differs from the last one seen by more than
    // float rounding, keeps it and raises ProgressChangedTo.
    virtual void UpdateProgress();

    std::shared_ptr<::Engine::AsyncOperation> asyncOperation;
    float lastCheckedProgress = 0.0f;

private:
    Event<float> progressChangedTo_;
};

}  // namespace Halvoran
