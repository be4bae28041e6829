#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataContainerConfiguration.h"
#include "data/config/DataContainerDefinition.h"
#include "data/containers/ConflictingDataContainers.h"
#include "data/containers/DataContainer.h"
#include "data/controllers/IDataContainerController.h"
#include "data/properties/Properties.h"
#include "data/properties/PropertyData.h"
#include "data/providers/IDataProvider.h"
#include "base/Event.h"

namespace Halvoran::Data {

// Keeps one configured data container: creates it and its provider (falling back to a
// device-local container when the configured provider is unavailable), loads the stored records
// into the property registry, taking over data stored under an earlier definition of the
// container and converting values of older formats, guards saves while that runs or after the
// data proved unreadable, and forwards deletions, profile questions and conflict events.
//
// Owned by std::shared_ptr: continuations of work in flight hold the controller weakly and
// end quietly when it is gone. Main thread only.
class DataContainerController : public IDataContainerController,
                                public std::enable_shared_from_this<DataContainerController> {
public:
    using DataContainerConfiguration = Configuration::DataContainerConfiguration;
    using DataContainerDefinition = Configuration::DataContainerDefinition;
    using Callback = std::function<void(bool success)>;
    using ProfileEmptyCallback = std::function<void(bool success, bool isEmpty)>;
    using SaveCallback = DataContainer::SaveCallback;
    using SavePropertyCallback = DataContainer::SavePropertyCallback;
    using Action = std::function<void()>;
    // (container key, container pair per profile, useCurrent, useAlternative, resolutionFailed)
    using DataContainerControllerConflict = std::function<void(const std::string& dataContainerKey,
                                                               const ConflictingDataContainersMap& conflictingDataContainers,
                                                               const Action& useCurrentDataContainer,
                                                               const Action& useAlternativeDataContainer,
                                                               const Action& conflictResolutionFailed)>;
    using DataContainerControllerConflictResolution =
        std::function<void(const std::string& dataContainerKey, bool requiresCoreRestart, const std::string& error)>;
    using ControllerEvent = Event<DataContainerController&>;
    using ConflictEvent = Event<const std::string&, const ConflictingDataContainersMap&, const Action&, const Action&,
                                const Action&>;
    using ConflictResolutionEvent = Event<const std::string&, bool, const std::string&>;

    // A missing configuration or registry goes to the error policy; such a controller refuses
    // to initialize.
    DataContainerController(std::shared_ptr<const DataContainerConfiguration> dataContainerConfiguration,
                            std::string profileIdentifier, std::shared_ptr<Properties> properties);
    ~DataContainerController() override;
    DataContainerController(const DataContainerController&) = delete;
    DataContainerController& operator=(const DataContainerController&) = delete;

    ControllerEvent& WillInitialize() { return willInitialize_; }
    ControllerEvent& InitializationSucceeded() { return initializationSucceeded_; }
    ControllerEvent& InitializationFailed() { return initializationFailed_; }
    // Raised with the container key when the container is marked corrupted.
    Event<const std::string&>& DataFormatError() { return dataFormatError_; }
    Event<>& WillCheckDataConflict() { return willCheckDataConflict_; }
    Event<>& DataConflictChecked() { return dataConflictChecked_; }
    ConflictEvent& DataConflict() { return dataConflict_; }
    ConflictResolutionEvent& DataConflictResolutionFinished() { return dataConflictResolutionFinished_; }

    const std::string& Key() const override;
    const std::shared_ptr<const DataContainerConfiguration>& Configuration() const { return dataContainerConfiguration_; }
    const std::shared_ptr<Properties>& PropertyRegistry() const override { return properties_; }
    const std::string& ProfileIdentifier() const { return profileIdentifier_; }
    const std::shared_ptr<DataContainer>& Container() const { return dataContainer_; }
    // The container's provider; null without a container.
    std::shared_ptr<IDataProvider> DataProvider() const;
    bool IsInitializing() const { return isInitializing_; }
    // The configured provider was unavailable and the default container serves instead; set
    // once, when the container is created.
    bool IsFallbackProvider() const { return isFallbackProvider_; }
    // The stored data proved unreadable; saving stays refused for the controller's life.
    bool IsDataCorrupted() const { return isDataCorrupted_; }
    // A container exists, is not loading, and reports itself initialized. A container whose
    // stored data proved unreadable counts as initialized too: it serves the registry's defaults
    // for the run, and only its saves are refused, so that a damaged record never stops a start.
    bool IsInitialized() const;

    // Creates the container on the first call, initializes it and loads its records. Refused
    // (false, no event) while an initialization or load runs and when already initialized.
    // Stored data that cannot be read (and no earlier definition's data) marks the container
    // corrupted, with one error line naming the container and the damage and the text kept in
    // a dump; the initialization then succeeds with no records. A corrupted controller stays
    // corrupted.
    void Initialize(Callback callback);
    // Returns an initialized controller to not initialized; the container is kept for the next
    // Initialize.
    void Deinitialize();

    // (true, true) when the current definition keeps no data per profile.
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback);
    void ClearProfileData(const std::string& profileIdentifier, Callback callback);
    void CanSave(Callback callback);

    // Guarded saves: refused with the guard's text while loading, while records are applied,
    // before initialization and after the data proved unreadable. isImmediate serializes on the
    // calling thread.
    void SaveAllProperties(bool isImmediate, SaveCallback callback);
    // Two records of one key are an argument error.
    void SaveProperties(const std::vector<std::shared_ptr<PropertyData>>& records, bool forceSynchronousSerialization,
                        SaveCallback callback);
    void SaveProperty(const std::shared_ptr<PropertyData>& record, bool isImmediate, SavePropertyCallback callback);
    void SaveProperty(const std::string& propertyKey, IDataContainerController::SavePropertyCallback callback) override;

    // Deletes are refused while records are applied; a deleted key leaves the registry too.
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, Callback callback);
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization, Callback callback);
    void DeleteAllProperties(Callback callback);

    // Every registered record whose current container is this one.
    PropertyDataMap GetContainerProperties() const;

    // A container for the definition, its provider set up; null (logged) when the definition
    // names no formatter or the formatter gives no container.
    static std::shared_ptr<DataContainer> CreateDataContainer(const std::string& uniqueDataIdentifier,
                                                              const std::string& profileIdentifier,
                                                              const DataContainerDefinition* dataContainerDefinition);

private:
    // The answer of a load: the records, and whether they could be read.
    struct LoadResult {
        bool loaded = false;
        std::shared_ptr<PropertyDataMap> records;
    };

    const DataContainerDefinition* CurrentDefinition() const;
    void CreateContainer();
    void SubscribeToContainer();
    void UnsubscribeFromContainer();
    void SubscribeToDataUpdates();
    void UnsubscribeFromDataUpdates();

    void LoadProperties(bool initialized, const Callback& callback);
    // Reads the newest earlier definition that holds records, from index down to the first.
    void LoadEarlierDefinition(std::size_t index, std::function<void(LoadResult)> done);
    // Whether the current definition's storage holds anything: an empty stored set differs
    // from a container that was never stored.
    bool CurrentDefinitionWasStored() const;
    void FinishLoading(bool initialized, LoadResult result, const Callback& callback);
    void PropertiesLoaded(bool success, const Callback& callback);
    void FailInitialization(const Callback& callback);

    void SetProperties(const std::shared_ptr<PropertyDataMap>& records);
    void SetProperty(const std::string& key, const std::shared_ptr<PropertyData>& record);
    // Runs the converters the record's version has not seen yet; false (logged) leaves it as it was.
    bool ConvertRecord(const std::string& key, PropertyData& record,
                       const Configuration::PropertyDefinition& definition) const;
    void MarkCorrupted(std::string_view error);
    // The load found the stored data unreadable: the one line that says so, with the damage and
    // where the text was kept.
    std::string UnreadableDataLine();
    // A loaded record of this container holds a value of another type than the program asks
    // for: it is kept aside like unreadable data, and the container marked corrupted.
    void OnStoredTypeMismatch(const std::shared_ptr<PropertyData>& stored, const std::string& askedTypeName);
    void OnPropertyDataUpdated(const std::string& key);
    void OnDataUpdated();

    bool CanSaveProperties(std::string& error) const;
    // Refuses (logged, callback(false)) deletes while records are applied or without container.
    bool CanDelete(std::string_view refusal, const Callback& callback) const;
    bool HasContainer(std::string_view operation) const;
    void RemoveContainerRecords(bool log);
    // After a clear, an empty set is stored so that a later load sees cleared data rather than
    // a container that was never stored, and does not bring older data back.
    void StoreClearedState(const Callback& callback);
    std::weak_ptr<DataContainerController> Weak();

    std::shared_ptr<DataContainer> dataContainer_;
    std::shared_ptr<Properties> properties_;
    std::shared_ptr<const DataContainerConfiguration> dataContainerConfiguration_;
    bool isSettingProperties_ = false;
    bool isDataCorrupted_ = false;
    bool isLoadingProperties_ = false;
    DataContainer::SerializationErrorSignal currentSerializationErrorResponse_;
    ControllerEvent willInitialize_;
    ControllerEvent initializationSucceeded_;
    ControllerEvent initializationFailed_;
    Event<const std::string&> dataFormatError_;
    Event<> willCheckDataConflict_;
    Event<> dataConflictChecked_;
    ConflictEvent dataConflict_;
    ConflictResolutionEvent dataConflictResolutionFinished_;
    std::string profileIdentifier_;
    bool isInitializing_ = false;
    bool isFallbackProvider_ = false;

    // On the container and its provider; they end with this controller.
    ScopedSubscription dataUpdated_;
    ScopedSubscription propertyDataUpdated_;
    ScopedSubscription containerDataConflict_;
    ScopedSubscription providerWillCheckDataConflict_;
    ScopedSubscription providerDataConflictChecked_;
    ScopedSubscription providerDataConflictResolutionFinished_;
    ScopedSubscription storedTypeMismatch_;
};

}  // namespace Halvoran::Data
