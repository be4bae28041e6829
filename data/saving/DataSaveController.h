#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/controllers/DataContainerController.h"
#include "data/controllers/DataContainerControllers.h"
#include "data/properties/Properties.h"
#include "data/properties/PropertyData.h"
#include "base/Event.h"
#include "framework/properties/Semaphore.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::Data {

class SaveRequestBatcher;

// Turns save requests into work: saves at once, or hands the request to the batcher while the
// container batches or is being saved, keeps in-flight counts per container and property,
// saves the containers of moved properties destination first, and raises the save events.
// Owned by std::shared_ptr (the batcher refers back to it). Main thread only.
class DataSaveController : public std::enable_shared_from_this<DataSaveController> {
public:
    using Callback = std::function<void(bool success)>;
    using KeyCallback = std::function<void(const std::string& key, bool success)>;

    // One key's saves in flight. Created on first use and kept, so nested saves count up and down.
    class SaveRequestInfo {
    public:
        bool IsImmediate() const { return isImmediate_; }
        bool IsSaving() const { return saveStatus_.IsLocked(); }
        std::int32_t Count() const { return saveStatus_.Value(); }
        void SetSaveStatus(bool isImmediate, bool status);

    private:
        bool isImmediate_ = false;
        Semaphore saveStatus_;
    };

    // frameHost is handed to the batcher that Initialize creates.
    DataSaveController(std::shared_ptr<Properties> properties, std::shared_ptr<DataContainerControllers> controllers,
                       std::shared_ptr<Engine::IFrameHostService> frameHost);
    ~DataSaveController();
    DataSaveController(const DataSaveController&) = delete;
    DataSaveController& operator=(const DataSaveController&) = delete;

    // Creates the batcher named by batcherTypeName; a name that gives no batcher goes to the
    // error policy, and requests that would need the batcher are then refused.
    void Initialize(const std::string& internalContainerKey, const std::string& batcherTypeName);
    // Deinitializes the batcher, which saves what is queued.
    void Deinitialize();

    // Every container except the internal one; the callback is called exactly once.
    void SaveAll(bool isImmediate, Callback callback);
    void SaveContainer(const std::string& containerKey, bool isImmediate, KeyCallback callback);
    void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyCallback callback);

    // Saves without asking the batcher; the batcher uses these for queued requests.
    void SaveContainerExplicit(const std::shared_ptr<DataContainerController>& dataContainerController, bool isImmediate,
                               KeyCallback callback);
    void SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& propertiesData, bool isImmediate,
                                Callback callback);
    void SavePropertyExplicit(const std::shared_ptr<PropertyData>& propertyData,
                              const std::shared_ptr<DataContainerController>& dataContainerController, bool isImmediate,
                              KeyCallback callback);

    bool IsSavingContainer(const std::string& containerKey) const;
    bool IsSavingProperty(const PropertyData& propertyData) const;
    bool IsSavingPropertyInContainer(const std::string& containerKey) const;
    // True: the request waits in the batcher; false: it is saved now.
    bool CheckBatchSaveCondition(const DataContainerController& dataContainerController) const;
    bool CheckBatchSaveCondition(const PropertyData& propertyData, const DataContainerController& dataContainerController) const;

    const std::shared_ptr<SaveRequestBatcher>& Batcher() const { return saveRequestBatcher_; }
    const std::string& InternalContainerKey() const { return internalContainerKey_; }

    Event<const std::string&>& WillSaveContainer() { return willSaveContainer_; }
    Event<const std::string&>& SavingContainerSucceeded() { return savingContainerSucceeded_; }
    Event<const std::string&>& SavingContainerFailed() { return savingContainerFailed_; }
    Event<const std::string&>& WillSaveProperty() { return willSaveProperty_; }
    Event<const std::string&>& SavingPropertySucceeded() { return savingPropertySucceeded_; }
    Event<const std::string&>& SavingPropertyFailed() { return savingPropertyFailed_; }
    Event<const std::string&>& DataSaveError() { return dataSaveError_; }

private:
    std::shared_ptr<SaveRequestBatcher> CreateSaveRequestBatcher(const std::string& batcherTypeName);
    void SaveAllContainerProperties(const std::shared_ptr<DataContainerController>& dataContainerController,
                                    bool isImmediate, KeyCallback callback);
    void PerformMovedPropertiesSave(bool isImmediate, Callback callback);
    // Saves the containers one after another; finish(false) at the first that cannot save.
    void SaveMovedContainersSequential(std::vector<std::string> keys, bool isImmediate, Callback finish);
    void SaveGrouped(const std::vector<std::shared_ptr<PropertyData>>& propertiesData, bool isImmediate,
                     Callback callback);
    bool HasMovedProperties(const std::string& containerKey) const;
    void SetContainerSaveStatus(const std::string& containerKey, bool isImmediate, bool status);
    // The container is the one the save was counted under, so that a property moved while its
    // save is in flight releases the count it raised.
    void SetPropertySaveStatus(const PropertyData& propertyData, const std::string& containerKey, bool isImmediate,
                               bool status);
    void SetSaveStatus(SaveRequestInfo& info, const std::string& key, bool isImmediate, bool status);
    // Asks the batcher to run what is queued for the container, when there is a batcher.
    void RunBatched(const std::string& containerKey, bool isImmediate);
    // Without a batcher (its type could not be created) a request that needs one is refused
    // with a warning.
    bool HasBatcher(const std::string& operation, const std::string& key) const;

    std::shared_ptr<Properties> properties_;
    std::shared_ptr<DataContainerControllers> dataContainerControllers_;
    std::shared_ptr<SaveRequestBatcher> saveRequestBatcher_;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    std::unordered_map<std::string, SaveRequestInfo> containerSaveInfo_;
    std::unordered_map<std::string, Semaphore> propertiesInContainerSave_;
    std::unordered_map<const PropertyData*, SaveRequestInfo> propertiesSaveInfo_;
    std::string internalContainerKey_;
    Event<const std::string&> willSaveContainer_;
    Event<const std::string&> savingContainerSucceeded_;
    Event<const std::string&> savingContainerFailed_;
    Event<const std::string&> willSaveProperty_;
    Event<const std::string&> savingPropertySucceeded_;
    Event<const std::string&> savingPropertyFailed_;
    Event<const std::string&> dataSaveError_;
};

}  // namespace Halvoran::Data
