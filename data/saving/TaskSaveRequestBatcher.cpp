/*
 * Saves a container's collected requests once a real-time delay on the frame host has run out.
 * BeginBatch gives each batch its own token source, shared by the batch info and the delay's
 * callback. CancelBatch and the destructor end the wait through that source, and the callback
 * checks it, the batcher's lifetime and the progress flag before it saves.
 */
#include "data/saving/TaskSaveRequestBatcher.h"

#include <cmath>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"

using Halvoran::Log;

namespace {

// Ends the pending delay of the source; false when there was none to end.
bool CancelDelay(TaskSaveRequestBatcher::TaskContainerBatchInfo::CancellationTokenSource& source) {
    // Set first, and even when there is no delay to end, so a callback that still runs sees the
    // cancellation and returns without saving.
    source.isCancellationRequested = true;
    if (!source.delay) return false;
    const auto delay = std::exchange(source.delay, {});
    if (const auto host = source.host.lock()) host->CancelInvokeAfter(delay);
    return true;
}

}  // namespace

void TaskSaveRequestBatcher::TaskContainerBatchInfo::CancelBatch() {
    // Warns only if a wait was really ended: a source that is already cancelled, or whose delay
    // has fired and dropped its key, goes straight to the base class.
    if (cancellationTokenSource && !cancellationTokenSource->isCancellationRequested && CancelDelay(*cancellationTokenSource)) {
        Log::WarningFormat("The batching task cancellation exception occured: '{0}'",
                           Halvoran::OperationCanceledException("A task was canceled.").ToString());
    }
    ContainerBatchInfo::CancelBatch();
}

TaskSaveRequestBatcher::TaskSaveRequestBatcher(std::shared_ptr<Halvoran::Data::DataContainerControllers> dataContainerControllers,
                                               std::shared_ptr<Halvoran::Data::DataSaveController> dataSaveController,
                                               std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost)
    : SaveRequestBatcher(std::move(dataContainerControllers), std::move(dataSaveController), std::move(frameHost)) {}

TaskSaveRequestBatcher::~TaskSaveRequestBatcher() {
    // A wait that outlives the batcher must not reach it.
    for (const auto& [key, info] : BatchInfos()) {
        // Uses CancelDelay rather than CancelBatch, so destruction ends the waits without logging
        // a warning for each.
        const auto task = std::dynamic_pointer_cast<TaskContainerBatchInfo>(info);
        if (task && task->cancellationTokenSource) CancelDelay(*task->cancellationTokenSource);
    }
}

int TaskSaveRequestBatcher::DelayMilliseconds(float batchDuration) {
    // Cuts the fraction off instead of rounding: 0.0019 s gives 1.9 and so 1 ms. Zero and negative
    // durations give 0 ms.
    const double milliseconds = std::trunc(static_cast<double>(batchDuration) * 1000.0);
    return milliseconds <= 0.0 ? 0 : static_cast<int>(milliseconds);
}

std::shared_ptr<Halvoran::Data::SaveRequestBatcher::ContainerBatchInfo> TaskSaveRequestBatcher::CreateBatchInfo(
    const DataContainerConfiguration& dataContainerConfiguration) {
    return MakeBatchInfo<TaskContainerBatchInfo>(dataContainerConfiguration);
}

void TaskSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey,
                                        const std::shared_ptr<ContainerBatchInfo>& batchInfo) {
    const auto task = std::dynamic_pointer_cast<TaskContainerBatchInfo>(batchInfo);
    if (!task) return;
    task->isBatchInProgress = true;
    auto source = std::make_shared<TaskContainerBatchInfo::CancellationTokenSource>();
    task->cancellationTokenSource = source;
    const auto host = FrameHost();
    if (host) {
        source->host = host;
        source->delay = host->InvokeAfterRealtime(
            [this, alive = lifetime_.Token(), dataContainerKey, task, source] {
                // The delay has fired, so its key is dropped; a later CancelBatch then finds no
                // wait to end.
                source->delay = {};
                if (!alive.IsAlive() || source->isCancellationRequested || !task->isBatchInProgress) return;
                // Cleared before the save, so the batch no longer counts as running while its
                // requests go out.
                task->isBatchInProgress = false;
                SaveBatchedRequestsForContainer(dataContainerKey, false);
            },
            static_cast<float>(DelayMilliseconds(task->batchDuration)) / 1000.0f);
    }
    if (!source->delay) {
        // The batch stays in progress: its requests wait for the container's next save
        // completion or immediate request.
        Log::ErrorFormat("Exception while starting data save batch:\n{0}",
                         Halvoran::InvalidOperationException("There is no frame host to wait on.").ToString());
    }
}
