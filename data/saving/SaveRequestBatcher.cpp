/*
 * Collects save requests in two queues, container requests by key and property requests in one
 * list, and turns each container's share into a single explicit save on the save controller. Batch
 * calls queue and may start a timed wait; immediate calls queue and run the container's share at
 * once. A container request takes precedence and absorbs the property requests of its container.
 * Requests leave their queue before the save starts, because a finished save and its callbacks can
 * enter this class again.
 */
#include "data/saving/SaveRequestBatcher.h"

#include <utility>

#include "data/saving/DataSaveController.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

namespace {

// A request's callbacks run in the order of the requests.
SaveRequestBatcher::SaveCallback Chain(SaveRequestBatcher::SaveCallback first, SaveRequestBatcher::SaveCallback second) {
    // An empty side is dropped, so the result is empty only when both are. Three requests with
    // callbacks A, B and C become Chain(Chain(A, B), C) and run as A, B, C.
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](const std::string& key, bool success) {
        first(key, success);
        second(key, success);
    };
}

}  // namespace

SaveRequestBatcher::SaveRequestBatcher(std::shared_ptr<DataContainerControllers> dataContainerControllers,
                                       std::shared_ptr<DataSaveController> dataSaveController,
                                       std::shared_ptr<Engine::IFrameHostService> frameHost)
    : dataContainerControllers_(std::move(dataContainerControllers)),
      dataSaveController_(dataSaveController),
      frameHost_(std::move(frameHost)) {}

SaveRequestBatcher::~SaveRequestBatcher() = default;

void SaveRequestBatcher::CopySettings(const DataContainerConfiguration& configuration, ContainerBatchInfo& batchInfo) {
    batchInfo.resolveAutomatically = configuration.enableSaveBatching;
    batchInfo.batchDuration = configuration.saveBatchingDuration;
}

void SaveRequestBatcher::Initialize() {
    if (!dataContainerControllers_) return;
    for (const auto& [key, controller] : dataContainerControllers_->Controllers()) {
        // A container without a configuration gets no record: its requests are still queued, but
        // no timed wait starts for them.
        if (controller && controller->Configuration()) containerBatchInfos_[key] = CreateBatchInfo(*controller->Configuration());
    }
}

void SaveRequestBatcher::Deinitialize() { SaveAllBatchedRequests(); }

std::shared_ptr<SaveRequestBatcher::ContainerBatchInfo> SaveRequestBatcher::GetBatchInfo(
    const std::string& dataContainerKey) const {
    const auto found = containerBatchInfos_.find(dataContainerKey);
    return found == containerBatchInfos_.end() ? nullptr : found->second;
}

bool SaveRequestBatcher::HasPendingContainerRequest(const std::string& dataContainerKey) const {
    return batchedSaveContainerCalls_.ContainsKey(dataContainerKey);
}

// A wait in progress is neither restarted nor extended. With a duration of 0.0333 s, a request
// arriving 0.02 s after the first joins the same wait and is saved with it about 0.0133 s later,
// so steady requests cannot postpone a save forever.
void SaveRequestBatcher::BeginBatchIfAutomatic(const std::string& dataContainerKey) {
    const auto batchInfo = GetBatchInfo(dataContainerKey);
    if (batchInfo && batchInfo->resolveAutomatically && !batchInfo->isBatchInProgress) BeginBatch(dataContainerKey, batchInfo);
}

void SaveRequestBatcher::QueueContainer(const std::string& dataContainerKey, SaveCallback saveCallback) {
    if (auto* pending = batchedSaveContainerCalls_.Find(dataContainerKey)) {
        *pending = Chain(std::move(*pending), std::move(saveCallback));
    } else {
        // The entry itself is the request, also without a callback.
        batchedSaveContainerCalls_.Set(dataContainerKey, std::move(saveCallback));
    }
}

void SaveRequestBatcher::QueueProperty(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback) {
    for (auto& request : batchedSavePropertyCalls_) {
        // Compares the pointer, not the key. A repeated request keeps the place of the first one
        // in the queue and only adds its callback.
        if (request.propertyData == propertyData) {
            request.callback = Chain(std::move(request.callback), std::move(saveCallback));
            return;
        }
    }
    batchedSavePropertyCalls_.push_back({propertyData, std::move(saveCallback)});
}

void SaveRequestBatcher::BatchContainerSave(const std::shared_ptr<DataContainerController>& dataContainerController,
                                            SaveCallback saveCallback) {
    const std::string key = dataContainerController->Key();
    Log::InfoFormat("Batching save container request for container '{0}'", key);
    // Queued before the wait starts: a wait that is over at once runs the queue right away.
    QueueContainer(key, std::move(saveCallback));
    BeginBatchIfAutomatic(key);
}

void SaveRequestBatcher::BatchPropertySave(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback) {
    Log::InfoFormat("Batching save property request for property '{0}'", propertyData->Key());
    QueueProperty(propertyData, std::move(saveCallback));
    // The container is looked up here only to choose the wait. TakePropertyRequests reads it again
    // when a queue runs, so a property moved from container A to B meanwhile is left behind when
    // A's wait ends and goes out with B's queue.
    BeginBatchIfAutomatic(propertyData->CurrentDataContainerKey());
}

void SaveRequestBatcher::SaveContainerImmediate(const std::shared_ptr<DataContainerController>& dataContainerController,
                                                SaveCallback saveCallback) {
    const std::string key = dataContainerController->Key();
    Log::InfoFormat("Saving all batched request immediately for container '{0}'", key);
    // Joins the queue instead of saving directly, so that earlier requests for the container share
    // this save and their callbacks are not left waiting.
    QueueContainer(key, std::move(saveCallback));
    CancelBatchAndSave(key);
}

void SaveRequestBatcher::SavePropertyImmediate(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback) {
    Log::InfoFormat("Saving all batched request immediately for container of property '{0}'", propertyData->Key());
    const std::string key = propertyData->CurrentDataContainerKey();
    QueueProperty(propertyData, std::move(saveCallback));
    CancelBatchAndSave(key);
}

// The wait is ended before the queue runs, so it cannot fire later for requests already handled,
// and the cleared flag lets a request made from a callback begin a new wait.
void SaveRequestBatcher::CancelBatchAndSave(const std::string& dataContainerKey) {
    const auto batchInfo = GetBatchInfo(dataContainerKey);
    if (batchInfo && batchInfo->isBatchInProgress) batchInfo->CancelBatch();
    SaveBatchedRequestsForContainer(dataContainerKey, true);
}

// Splits the queue by each property's current container, keeping the order on both sides. With p1
// in A, p2 in B and p3 in A, taking A returns p1, p3 and leaves p2.
std::vector<SaveRequestBatcher::PropertyRequest> SaveRequestBatcher::TakePropertyRequests(const std::string& dataContainerKey) {
    std::vector<PropertyRequest> taken;
    std::vector<PropertyRequest> kept;
    for (auto& request : batchedSavePropertyCalls_) {
        (request.propertyData->CurrentDataContainerKey() == dataContainerKey ? taken : kept).push_back(std::move(request));
    }
    batchedSavePropertyCalls_ = std::move(kept);
    return taken;
}

void SaveRequestBatcher::SaveBatchedRequestsForContainer(const std::string& dataContainerKey, bool isImmediate) {
    if (auto* pending = batchedSaveContainerCalls_.Find(dataContainerKey)) {
        // Moved out and removed before the save: the save controller calls this method again after
        // a completed save, and an entry still present would be executed a second time. The
        // pointer must not be used after Remove.
        auto callback = std::move(*pending);
        batchedSaveContainerCalls_.Remove(dataContainerKey);
        ExecuteContainerRequest(dataContainerKey, std::move(callback), isImmediate);
        return;
    }
    auto requests = TakePropertyRequests(dataContainerKey);
    if (!requests.empty()) ExecutePropertyRequests(std::move(requests), isImmediate);
}

void SaveRequestBatcher::ExecuteContainerRequest(const std::string& dataContainerKey, SaveCallback callback, bool isImmediate) {
    Log::InfoFormat("Executing batched save call for container '{0}'", dataContainerKey);
    // The container save covers the properties queued for it.
    auto covered = TakePropertyRequests(dataContainerKey);
    // One result answers everyone: the callbacks of the covered properties run first, each with
    // its own property key, then those of the container request.
    auto finish = [covered = std::move(covered), callback = std::move(callback)](const std::string& key, bool success) {
        for (const auto& request : covered) {
            if (request.callback) request.callback(request.propertyData->Key(), success);
        }
        if (callback) callback(key, success);
    };
    const auto saveController = dataSaveController_.lock();
    const auto controller = dataContainerControllers_ ? dataContainerControllers_->GetController(dataContainerKey) : nullptr;
    if (!saveController || !controller) {
        Log::ErrorFormat("Cannot execute batched save call for container '{0}': the container or its saver is gone.",
                         dataContainerKey);
        // The requests have already left the queue, so they are answered with false here;
        // otherwise their callers would never hear back.
        finish(dataContainerKey, false);
        return;
    }
    saveController->SaveContainerExplicit(controller, isImmediate, std::move(finish));
}

// Saves the properties as one group with one result. If the save of three properties reports
// false, all three callbacks receive false.
void SaveRequestBatcher::ExecutePropertyRequests(std::vector<PropertyRequest> requests, bool isImmediate) {
    std::vector<std::shared_ptr<PropertyData>> propertiesData;
    propertiesData.reserve(requests.size());
    // Copied before requests is moved into the callback below, which leaves the vector without its
    // entries.
    for (const auto& request : requests) propertiesData.push_back(request.propertyData);
    auto finish = [requests = std::move(requests)](bool success) {
        for (const auto& request : requests) {
            if (request.callback) request.callback(request.propertyData->Key(), success);
        }
    };
    const auto saveController = dataSaveController_.lock();
    if (!saveController) {
        finish(false);
        return;
    }
    saveController->SavePropertiesExplicit(propertiesData, isImmediate, std::move(finish));
}

void SaveRequestBatcher::SaveAllBatchedRequests() {
    // The container requests are moved to a local list first, because callbacks run during the
    // loop below may queue again and change the map.
    std::vector<std::pair<std::string, SaveCallback>> containerCalls;
    for (std::size_t index = 0; index < batchedSaveContainerCalls_.Count(); ++index) {
        containerCalls.emplace_back(batchedSaveContainerCalls_.KeyAt(index), std::move(batchedSaveContainerCalls_.ValueAt(index)));
    }
    batchedSaveContainerCalls_.Clear();
    for (auto& [key, callback] : containerCalls) ExecuteContainerRequest(key, std::move(callback), true);

    // Taken only after the container saves, which remove the properties they cover. With a request
    // for container A and properties p1 in A and p2 in B, A's save answers p1 and only p2 is left
    // here; taking the list earlier would save p1 twice.
    auto requests = std::move(batchedSavePropertyCalls_);
    batchedSavePropertyCalls_.clear();
    if (!requests.empty()) ExecutePropertyRequests(std::move(requests), true);
}

}  // namespace Halvoran::Data
