/*
 * Runs each container's batch wait as a coroutine on the frame host and hands the container's
 * queue to the base class when the time is up. BeginBatch leaves routine and host in the
 * container's record, where CancelBatch and the destructor find them to stop the wait. The
 * in-progress flag, shared with the base class, decides whether a wait that resumes still saves.
 */
#include "data/saving/FrameRoutineSaveRequestBatcher.h"

#include <utility>

#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/WaitObjects.h"

void FrameRoutineSaveRequestBatcher::FrameRoutineContainerBatchInfo::CancelBatch() {
    if (routine) {
        if (const auto frameHost = host.lock()) frameHost->StopRoutine(routine);
    }
    ContainerBatchInfo::CancelBatch();
}

FrameRoutineSaveRequestBatcher::FrameRoutineSaveRequestBatcher(
    std::shared_ptr<Halvoran::Data::DataContainerControllers> dataContainerControllers,
    std::shared_ptr<Halvoran::Data::DataSaveController> dataSaveController,
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost)
    : SaveRequestBatcher(std::move(dataContainerControllers), std::move(dataSaveController), std::move(frameHost)) {}

FrameRoutineSaveRequestBatcher::~FrameRoutineSaveRequestBatcher() {
    // Revoked before the routines are stopped, so that one that still resumes returns at its
    // liveness check.
    lifetime_.Revoke();
    for (const auto& [key, info] : BatchInfos()) {
        const auto record = std::dynamic_pointer_cast<FrameRoutineContainerBatchInfo>(info);
        if (!record || !record->routine) continue;
        if (const auto host = record->host.lock()) host->StopRoutine(record->routine);
    }
}

std::shared_ptr<Halvoran::Data::SaveRequestBatcher::ContainerBatchInfo> FrameRoutineSaveRequestBatcher::CreateBatchInfo(
    const DataContainerConfiguration& dataContainerConfiguration) {
    return MakeBatchInfo<FrameRoutineContainerBatchInfo>(dataContainerConfiguration);
}

void FrameRoutineSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey,
                                                const std::shared_ptr<ContainerBatchInfo>& batchInfo) {
    const auto record = std::dynamic_pointer_cast<FrameRoutineContainerBatchInfo>(batchInfo);
    if (!record) return;
    const auto host = FrameHost();
    record->host = host;
    record->routine = BeginBatchEnumerable(dataContainerKey, record);
    if (host) host->StartRoutine(record->routine);
}

// Takes key and record by value: the coroutine outlives the BeginBatch call, so its frame must own
// both.
Halvoran::Routine FrameRoutineSaveRequestBatcher::BeginBatchEnumerable(std::string dataContainerKey,
                                                                       std::shared_ptr<ContainerBatchInfo> batchInfo) {
    const Halvoran::LifetimeToken alive = lifetime_.Token();
    batchInfo->isBatchInProgress = true;
    co_await Halvoran::WaitForSecondsRealtime(batchInfo->batchDuration);
    if (!alive.IsAlive() || !batchInfo->isBatchInProgress) co_return;
    // Cleared before the save, so that a request queued by a save callback can start a new wait.
    batchInfo->isBatchInProgress = false;
    SaveBatchedRequestsForContainer(dataContainerKey, false);
}
