#include "framework/framehost/AsyncOperationWait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/logging/Log.h"

namespace Halvoran {

namespace {

// Equal up to float rounding: the difference is below a millionth of the larger magnitude (or
// a few of the smallest floats, near zero).
bool NearlyEqual(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

AsyncOperationWait::AsyncOperationWait(std::shared_ptr<::Engine::AsyncOperation> operation)
    : asyncOperation(std::move(operation)) {
    if (!asyncOperation) Log::Error("AsyncOperation that is assigned in the constructor is null. This is not supported.");
}

bool AsyncOperationWait::KeepWaiting() {
    if (!asyncOperation) {
        Log::Error("AsyncOperationWait has no AsyncOperation to wait for; it has to be given in the constructor.");
        return false;
    }
    UpdateProgress();
    return !asyncOperation->IsDone();
}

float AsyncOperationWait::Progress() const { return asyncOperation ? asyncOperation->Progress() : 0.0f; }

void AsyncOperationWait::UpdateProgress() {
    const float progress = asyncOperation->Progress();
    if (NearlyEqual(progress, lastCheckedProgress)) return;
    lastCheckedProgress = progress;
    progressChangedTo_.Invoke(progress);
}

}  // namespace Halvoran
