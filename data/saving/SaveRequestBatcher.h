#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/DataContainerConfiguration.h"
#include "data/controllers/DataContainerController.h"
#include "data/controllers/DataContainerControllers.h"
#include "data/properties/PropertyData.h"
#include "base/OrderedMap.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::Data {

class DataSaveController;

// Queues save requests per container: requests for a container that batches wait a short time
// so that a burst of changes becomes one save, and requests for a container in the middle of a
// save wait until that save has reported. Concrete batchers decide how the timed wait runs.
//
// Holds the save controller weakly: the save controller owns the batcher. Main thread only.
class SaveRequestBatcher {
public:
    using SaveCallback = std::function<void(const std::string& key, bool success)>;
    using DataContainerConfiguration = Configuration::DataContainerConfiguration;

    struct ContainerBatchInfo {
        virtual ~ContainerBatchInfo() = default;
        // Ends a timed wait; a wait that ends after this executes nothing.
        virtual void CancelBatch() { isBatchInProgress = false; }

        bool resolveAutomatically = false;
        float batchDuration = 0.0333f;
        bool isBatchInProgress = false;
    };

    // frameHost runs the timed waits; none: the waits never end by themselves.
    SaveRequestBatcher(std::shared_ptr<DataContainerControllers> dataContainerControllers,
                       std::shared_ptr<DataSaveController> dataSaveController,
                       std::shared_ptr<Engine::IFrameHostService> frameHost);
    virtual ~SaveRequestBatcher();
    SaveRequestBatcher(const SaveRequestBatcher&) = delete;
    SaveRequestBatcher& operator=(const SaveRequestBatcher&) = delete;

    void Initialize();
    // Saves everything still queued.
    void Deinitialize();

    void BatchContainerSave(const std::shared_ptr<DataContainerController>& dataContainerController,
                            SaveCallback saveCallback);
    void BatchPropertySave(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback);
    void SaveContainerImmediate(const std::shared_ptr<DataContainerController>& dataContainerController,
                                SaveCallback saveCallback);
    void SavePropertyImmediate(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback);

    // Runs what is queued for one container; the save controller calls it after every completed
    // save of that container.
    void SaveBatchedRequestsForContainer(const std::string& dataContainerKey, bool isImmediate);
    // Ends the container's timed wait and runs its queue at once, immediate, also while a save of
    // the container is in flight (the container drops an older serialization that finishes
    // after a newer one was stored).
    void CancelBatchAndSave(const std::string& dataContainerKey);
    // Runs every queue, immediate.
    void SaveAllBatchedRequests();

    bool HasPendingContainerRequest(const std::string& dataContainerKey) const;
    std::size_t PendingPropertyRequestCount() const { return batchedSavePropertyCalls_.size(); }
    const std::shared_ptr<Engine::IFrameHostService>& FrameHost() const { return frameHost_; }

    // Null for a container not known at Initialize.
    std::shared_ptr<ContainerBatchInfo> GetBatchInfo(const std::string& dataContainerKey) const;

protected:
    // Starts the timed wait of one container; at its end, a wait still in progress clears the
    // flag and calls SaveBatchedRequestsForContainer(key, false).
    virtual void BeginBatch(const std::string& dataContainerKey, const std::shared_ptr<ContainerBatchInfo>& batchInfo) = 0;
    virtual std::shared_ptr<ContainerBatchInfo> CreateBatchInfo(const DataContainerConfiguration& dataContainerConfiguration) = 0;

    // Both batchers copy these two settings of the container into their record.
    static void CopySettings(const DataContainerConfiguration& configuration, ContainerBatchInfo& batchInfo);
    template <typename Info>
    static std::shared_ptr<ContainerBatchInfo> MakeBatchInfo(const DataContainerConfiguration& configuration) {
        auto info = std::make_shared<Info>();
        CopySettings(configuration, *info);
        return info;
    }
    const std::unordered_map<std::string, std::shared_ptr<ContainerBatchInfo>>& BatchInfos() const {
        return containerBatchInfos_;
    }

private:
    struct PropertyRequest {
        std::shared_ptr<PropertyData> propertyData;
        SaveCallback callback;
    };

    void BeginBatchIfAutomatic(const std::string& dataContainerKey);
    void QueueContainer(const std::string& dataContainerKey, SaveCallback saveCallback);
    void QueueProperty(const std::shared_ptr<PropertyData>& propertyData, SaveCallback saveCallback);
    std::vector<PropertyRequest> TakePropertyRequests(const std::string& dataContainerKey);
    void ExecuteContainerRequest(const std::string& dataContainerKey, SaveCallback callback, bool isImmediate);
    void ExecutePropertyRequests(std::vector<PropertyRequest> requests, bool isImmediate);

    std::shared_ptr<DataContainerControllers> dataContainerControllers_;
    std::weak_ptr<DataSaveController> dataSaveController_;
    std::unordered_map<std::string, std::shared_ptr<ContainerBatchInfo>> containerBatchInfos_;
    OrderedMap<std::string, SaveCallback> batchedSaveContainerCalls_;
    // In queue order; one entry per property (by identity), its callbacks chained.
    std::vector<PropertyRequest> batchedSavePropertyCalls_;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;
};

}  // namespace Halvoran::Data
