/*
 * Creates one configured container, brings it through initialization and passes its events and
 * questions on. Initialize creates the container on first use, waits for its answer and hands over
 * to LoadProperties, which ends in success or FailInitialization. Two flags cover consecutive
 * stages, isInitializing_ for the container's own start and isLoadingProperties_ for the records,
 * and together they keep a second run out. Conflict subscriptions are made when the container is
 * created, data update subscriptions after a successful load. Deinitialize drops the latter but
 * keeps the container and its conflict subscriptions for the next Initialize.
 */
#include "data/controllers/DataContainerController.h"

#include <exception>
#include <utility>

#include "base/ExceptionTypes.h"
#include "data/containers/DataContainerUtility.h"
#include "data/controllers/CallbackReport.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

DataContainerController::DataContainerController(
    std::shared_ptr<const DataContainerConfiguration> dataContainerConfiguration, std::string profileIdentifier,
    std::shared_ptr<Properties> properties)
    : properties_(std::move(properties)),
      dataContainerConfiguration_(std::move(dataContainerConfiguration)),
      profileIdentifier_(std::move(profileIdentifier)) {
    if (!dataContainerConfiguration_) {
        // Throw may return, depending on the error policy, so the object can live on with a null
        // member. Key, CurrentDefinition and GetContainerProperties therefore test for null
        // themselves.
        Exceptions::Throw(ArgumentNullException("dataContainerConfiguration"));
    } else if (!properties_) {
        Exceptions::Throw(ArgumentNullException("properties"));
    } else {
        storedTypeMismatch_ = properties_->StoredTypeMismatch().Subscribe(
            [this](const std::shared_ptr<PropertyData>& stored, const std::string& askedTypeName) {
                // The registry can hold records of several containers, so the loading key picks
                // out those of this one. SetProperty rewrites that key when the configuration has
                // moved a property, and the mismatch then belongs to the container it moved to.
                if (stored && stored->LoadingDataContainerKey() == Key()) OnStoredTypeMismatch(stored, askedTypeName);
            });
    }
}

DataContainerController::~DataContainerController() = default;

const std::string& DataContainerController::Key() const {
    // The result is a reference, so the empty key needs storage that outlives the call.
    static const std::string none;
    return dataContainerConfiguration_ ? dataContainerConfiguration_->key : none;
}

std::shared_ptr<IDataProvider> DataContainerController::DataProvider() const {
    return dataContainer_ ? dataContainer_->Provider() : nullptr;
}

bool DataContainerController::IsInitialized() const {
    // The container may already report itself initialized while its records are still being
    // applied, so a running load counts as not initialized.
    return dataContainer_ && !isLoadingProperties_ && dataContainer_->IsInitialized();
}

const Configuration::DataContainerDefinition* DataContainerController::CurrentDefinition() const {
    return dataContainerConfiguration_ ? dataContainerConfiguration_->CurrentDataContainerDefinition() : nullptr;
}

// For a controller without a std::shared_ptr owner, weak_from_this gives an expired pointer
// instead of throwing; Initialize relies on that to detect it.
std::weak_ptr<DataContainerController> DataContainerController::Weak() { return weak_from_this(); }

// ---- initialization ----

void DataContainerController::Initialize(Callback callback) {
    // A load still under way counts as a running initialization: two loads would apply records
    // over each other.
    if (isInitializing_ || isLoadingProperties_ || IsInitialized()) {
        Callbacks::Report(callback, false);
        return;
    }
    if (!dataContainerConfiguration_ || !properties_) {
        Log::Warning("Cannot initialize a data container controller without configuration or property registry.");
        Callbacks::Report(callback, false);
        return;
    }
    const auto weak = Weak();
    // Without a shared owner the continuation below could never lock the controller and the load
    // would not run, so this is refused before any state changes.
    if (weak.expired()) {
        Exceptions::Throw(InvalidOperationException("A DataContainerController must be owned by std::shared_ptr."));
        Callbacks::Report(callback, false);
        return;
    }
    Log::InfoFormat("Initialize Data Container Controller for Data Container '{0}'", Key());
    // Raised first, so that a listener that asks again is refused.
    isInitializing_ = true;
    willInitialize_.Invoke(*this);
    if (!dataContainer_) {
        try {
            CreateContainer();
        } catch (...) {
            // A flag left raised would make each later Initialize answer false.
            isInitializing_ = false;
            throw;
        }
    }
    if (!dataContainer_) {
        // Lowered before the failure is reported, so a listener or callback may call Initialize
        // again. dataContainer_ is still null then, and creation is tried anew.
        isInitializing_ = false;
        FailInitialization(callback);
        return;
    }
    // The continuation may run after the controller is gone. It therefore holds a weak pointer,
    // and the caller still gets its answer, false.
    dataContainer_->Initialize(false, [weak, callback](bool initialized) {
        const auto self = weak.lock();
        if (!self) {
            Callbacks::Report(callback, false);
            return;
        }
        self->isInitializing_ = false;
        // Runs after a failed container start too: LoadProperties still tries to read, and
        // FinishLoading reports the failure. It raises isLoadingProperties_ first, so no second
        // Initialize slips in between the two flags.
        self->LoadProperties(initialized, callback);
    });
}

void DataContainerController::CreateContainer() {
    const auto& configuration = *dataContainerConfiguration_;
    const auto* definition = CurrentDefinition();
    auto container = CreateDataContainer(configuration.uniqueDataIdentifier, profileIdentifier_, definition);
    // A formatter that gives no container at all is served like an unavailable provider: the
    // player's data still has a place, and the error says which container lost its storage.
    if (!container || !container->IsAvailable()) {
        const DataContainerDefinition fallback{Configuration::PreferencesDataProviderTypeName,
                                               Configuration::StringContainerFormatterTypeName,
                                               SerializationFormat::Binary, true};
        // Keeps the same data identifier and profile; only the definition differs from the first
        // attempt. A missing current definition also ends up here, because CreateDataContainer
        // returns null for it.
        container = CreateDataContainer(configuration.uniqueDataIdentifier, profileIdentifier_, &fallback);
        isFallbackProvider_ = true;
        Log::ErrorFormat(
            "Data provider '{0}' is unavailable. Data dataContainerKey '{1}' will use default data dataContainerKey",
            definition ? definition->providerTypeName : std::string(), Key());
    }
    if (!container) return;
    container->SetSerializeOnThread(configuration.serializeOnThread);
    dataContainer_ = std::move(container);
    SubscribeToContainer();
}

// Static and without effect on dataContainer_, so LoadEarlierDefinition can use it to open
// containers of earlier definitions beside the current one.
std::shared_ptr<DataContainer> DataContainerController::CreateDataContainer(
    const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
    const DataContainerDefinition* dataContainerDefinition) {
    if (!dataContainerDefinition || dataContainerDefinition->formatterTypeName.empty()) {
        Log::Error(
            "Invalid formatter type. Check Data Config's Data Storing Config and Storing Config History of each "
            "provider.");
        return nullptr;
    }
    auto container = DataContainerUtility::CreateDataContainer(dataContainerDefinition->formatterTypeName);
    // The provider is set up before the container is returned, because callers ask IsAvailable
    // next.
    if (container) container->SetupProvider(uniqueDataIdentifier, profileIdentifier, dataContainerDefinition);
    return container;
}

void DataContainerController::SubscribeToContainer() {
    UnsubscribeFromContainer();
    containerDataConflict_ = dataContainer_->DataConflict().Subscribe(
        [this](const ConflictingDataContainersMap& containers, const Action& useCurrent, const Action& useAlternative,
               const Action& resolutionFailed) {
            // The container's event carries no key, so it is added here for listeners that follow
            // several controllers. The two check events below are passed on without one.
            dataConflict_.Invoke(Key(), containers, useCurrent, useAlternative, resolutionFailed);
        });
    // Without a provider there is nothing else to hear.
    const auto& provider = dataContainer_->Provider();
    if (!provider) return;
    providerWillCheckDataConflict_ =
        provider->WillCheckDataConflict().Subscribe([this] { willCheckDataConflict_.Invoke(); });
    providerDataConflictChecked_ = provider->DataConflictChecked().Subscribe([this] { dataConflictChecked_.Invoke(); });
    providerDataConflictResolutionFinished_ = provider->DataConflictResolutionFinished().Subscribe(
        [this](bool requiresCoreRestart, const std::string& error) {
            dataConflictResolutionFinished_.Invoke(Key(), requiresCoreRestart, error);
        });
}

void DataContainerController::UnsubscribeFromContainer() {
    containerDataConflict_.Reset();
    providerWillCheckDataConflict_.Reset();
    providerDataConflictChecked_.Reset();
    providerDataConflictResolutionFinished_.Reset();
}

void DataContainerController::SubscribeToDataUpdates() {
    // A controller initialized again after its data turned unreadable is still subscribed.
    UnsubscribeFromDataUpdates();
    const auto& provider = dataContainer_->Provider();
    if (!provider) return;
    // PropertiesLoaded subscribes after the records are applied, so a change reported during the
    // load is not applied in the middle of it.
    dataUpdated_ = provider->DataUpdated().Subscribe([this] { OnDataUpdated(); });
    propertyDataUpdated_ =
        provider->PropertyDataUpdated().Subscribe([this](const std::string& key) { OnPropertyDataUpdated(key); });
}

void DataContainerController::UnsubscribeFromDataUpdates() {
    dataUpdated_.Reset();
    propertyDataUpdated_.Reset();
}

// ---- questions forwarded to the container ----

bool DataContainerController::HasContainer(std::string_view operation) const {
    // Tests existence, not initialization: it also passes during a load and after Deinitialize.
    // The operation completes the sentence, so "check saving" logs "Cannot check saving of data
    // container ...".
    if (dataContainer_) return true;
    Log::WarningFormat("Cannot {0} of data container '{1}' before it is initialized.", operation, Key());
    return false;
}

void DataContainerController::IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) {
    // The configured definition decides, even while the fallback container serves.
    const auto* definition = CurrentDefinition();
    if (definition && !definition->enableProfileSupport) {
        Log::InfoFormat("Is Profile Empty Profile support disabled for container '{0}'.", Key());
        if (callback) callback(true, true);
        return;
    }
    // Not knowing is not "empty": a walk over the containers must not take it for an answer.
    if (!HasContainer("check the profile data")) {
        if (callback) callback(false, false);
        return;
    }
    dataContainer_->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainerController::ClearProfileData(const std::string& profileIdentifier, Callback callback) {
    if (!HasContainer("clear the profile data")) {
        Callbacks::Report(callback, false);
        return;
    }
    dataContainer_->ClearProfileData(profileIdentifier, std::move(callback));
}

void DataContainerController::CanSave(Callback callback) {
    if (!HasContainer("check saving")) {
        Callbacks::Report(callback, false);
        return;
    }
    dataContainer_->CanSave(std::move(callback));
}

// ---- the rest ----

void DataContainerController::Deinitialize() {
    // IsInitialized is false during a load, so a running load is not cut short either.
    if (isInitializing_ || !IsInitialized()) return;
    // Dropped first, so that updates the provider raises while shutting down do not reach the
    // registry. The corruption mark is not cleared.
    UnsubscribeFromDataUpdates();
    dataContainer_->Deinitialize();
}

PropertyDataMap DataContainerController::GetContainerProperties() const {
    PropertyDataMap records;
    if (!properties_) return records;
    for (const auto& [key, record] : properties_->AllPropertyData()) {
        // Compares the current container key, not the loading key that the mismatch filter in the
        // constructor uses. Null records are skipped, and without a registry the result is empty.
        if (record && record->CurrentDataContainerKey() == Key()) records.Set(key, record);
    }
    return records;
}

}  // namespace Halvoran::Data
