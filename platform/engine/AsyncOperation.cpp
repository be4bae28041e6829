#include "platform/engine/AsyncOperation.h"

#include "platform/engine/Debug.h"

namespace Engine {

void AsyncOperation::Finish() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    // The operation is over whatever its handlers do; a failing one is logged like any engine
    // callback.
    Debug::CatchAndLog(nullptr, [this] { completed_.Invoke(*this); });
}

}  // namespace Engine
