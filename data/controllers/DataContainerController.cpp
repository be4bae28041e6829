#include "data/controllers/DataContainerController.h"

#include <exception>
#include <utility>

#include "data/containers/DataContainerUtility.h"
#include "data/providers/KeysStoringDictionaryDataProvider.h"
#include "data/controllers/ISmartPropertyConverter.h"
#include "framework/collections/InTurn.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeOf.h"
#include "base/text/Format.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::Data {

using Utility::ReflectionUtility;

namespace {

void Report(const std::function<void(bool)>& callback, bool success) {
    if (callback) callback(success);
}

void Report(const DataContainer::SaveCallback& callback, bool success, const std::string& error) {
    if (callback) callback(success, error);
}

// Keeps a flag raised for a scope, also when a handler called inside throws.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

std::shared_ptr<ISmartPropertyConverter> CreateConverter(const std::string& typeName) {
    try {
        const auto* type = ReflectionUtility::GetTypeIncludingFormerNames(typeName);
        const auto& expected = Reflection::TypeOf<ISmartPropertyConverter>();
        // Checked here rather than by the creation, which would report a wrong type as a
        // framework error: a converter that is not there only stops this one conversion.
        if (!type || !type->CanCreateInstance() || !ReflectionUtility::InheritsOrImplements(type, &expected)) {
            return nullptr;
        }
        return ReflectionUtility::CreateInstance<ISmartPropertyConverter>(type);
    } catch (const Exception&) {
        return nullptr;
    }
}

bool HasRecords(const std::shared_ptr<PropertyDataMap>& records) { return records && !records->Empty(); }

}  // namespace

DataContainerController::DataContainerController(
    std::shared_ptr<const DataContainerConfiguration> dataContainerConfiguration, std::string profileIdentifier,
    std::shared_ptr<Properties> properties)
    : properties_(std::move(properties)),
      dataContainerConfiguration_(std::move(dataContainerConfiguration)),
      profileIdentifier_(std::move(profileIdentifier)) {
    if (!dataContainerConfiguration_) {
        Exceptions::Throw(ArgumentNullException("dataContainerConfiguration"));
    } else if (!properties_) {
        Exceptions::Throw(ArgumentNullException("properties"));
    }
}

DataContainerController::~DataContainerController() = default;

const std::string& DataContainerController::Key() const {
    static const std::string none;
    return dataContainerConfiguration_ ? dataContainerConfiguration_->key : none;
}

std::shared_ptr<IDataProvider> DataContainerController::DataProvider() const {
    return dataContainer_ ? dataContainer_->Provider() : nullptr;
}

bool DataContainerController::IsInitialized() const {
    return dataContainer_ && !isDataCorrupted_ && !isLoadingProperties_ && dataContainer_->IsInitialized();
}

const Configuration::DataContainerDefinition* DataContainerController::CurrentDefinition() const {
    return dataContainerConfiguration_ ? dataContainerConfiguration_->CurrentDataContainerDefinition() : nullptr;
}

std::weak_ptr<DataContainerController> DataContainerController::Weak() { return weak_from_this(); }

// ---- initialization ----

void DataContainerController::Initialize(Callback callback) {
    // A load still under way counts as a running initialization: two loads would apply records
    // over each other.
    if (isInitializing_ || isLoadingProperties_ || IsInitialized()) {
        Report(callback, false);
        return;
    }
    if (!dataContainerConfiguration_ || !properties_) {
        Log::Warning("Cannot initialize a data container controller without configuration or property registry.");
        Report(callback, false);
        return;
    }
    const auto weak = Weak();
    if (weak.expired()) {
        Exceptions::Throw(InvalidOperationException("A DataContainerController must be owned by std::shared_ptr."));
        Report(callback, false);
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
            isInitializing_ = false;
            throw;
        }
    }
    if (!dataContainer_) {
        isInitializing_ = false;
        FailInitialization(callback);
        return;
    }
    dataContainer_->Initialize(false, [weak, callback](bool initialized) {
        const auto self = weak.lock();
        if (!self) {
            Report(callback, false);
            return;
        }
        self->isInitializing_ = false;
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
    if (container) container->SetupProvider(uniqueDataIdentifier, profileIdentifier, dataContainerDefinition);
    return container;
}

void DataContainerController::SubscribeToContainer() {
    UnsubscribeFromContainer();
    containerDataConflict_ = dataContainer_->DataConflict().Subscribe(
        [this](const ConflictingDataContainersMap& containers, const Action& useCurrent, const Action& useAlternative,
               const Action& resolutionFailed) {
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
    dataUpdated_ = provider->DataUpdated().Subscribe([this] { OnDataUpdated(); });
    propertyDataUpdated_ =
        provider->PropertyDataUpdated().Subscribe([this](const std::string& key) { OnPropertyDataUpdated(key); });
}

void DataContainerController::UnsubscribeFromDataUpdates() {
    dataUpdated_.Reset();
    propertyDataUpdated_.Reset();
}

// ---- loading ----

void DataContainerController::LoadProperties(bool initialized, const Callback& callback) {
    isLoadingProperties_ = true;
    currentSerializationErrorResponse_ = nullptr;
    LoadResult current;
    // The error is only signalled (logged and dumped) when no earlier definition has the data.
    current.loaded = dataContainer_->TryLoadAll(
        current.records, [this](const std::exception_ptr&, const DataContainer::SerializationErrorSignal& signal) {
            currentSerializationErrorResponse_ = signal;
        });

    const auto& history = dataContainerConfiguration_->dataContainerDefinitionHistory;
    bool readEarlier = !(current.loaded && HasRecords(current.records)) && history.size() > 1;
    if (readEarlier && !initialized) {
        // Nothing may be written into a container that could not be initialized: its real data
        // may simply not have arrived.
        readEarlier = false;
    }
    if (readEarlier && current.loaded && CurrentDefinitionWasStored()) {
        // An empty stored set is data too (cleared, or another account's empty data): taking
        // over an earlier definition's data would bring back what was cleared.
        Log::InfoFormat("Data container '{0}' holds an empty data set; earlier definitions are not read.", Key());
        readEarlier = false;
    }
    if (!readEarlier) {
        FinishLoading(initialized, std::move(current), callback);
        return;
    }
    LoadEarlierDefinition(history.size() - 2, [weak = Weak(), initialized, callback, current](LoadResult earlier) {
        const auto self = weak.lock();
        if (!self) {
            Report(callback, false);
            return;
        }
        if (!earlier.loaded) {
            self->FinishLoading(initialized, current, callback);
            return;
        }
        // From now on the current definition holds the data.
        self->dataContainer_->SaveAll(earlier.records, true, nullptr);
        self->FinishLoading(initialized, std::move(earlier), callback);
    });
}

bool DataContainerController::CurrentDefinitionWasStored() const {
    const auto provider = DataProvider();
    const auto formatter =
        provider ? std::dynamic_pointer_cast<IDictionaryProviderFormatter>(provider->FormatterObject()) : nullptr;
    if (formatter && !formatter->GetAllData().Empty()) return true;
    // A cleared dictionary container stores no entry but keeps its key list, written empty.
    const auto keysStoring = std::dynamic_pointer_cast<KeysStoringDictionaryDataProvider>(provider);
    return keysStoring && keysStoring->IsKeyListStored();
}

void DataContainerController::LoadEarlierDefinition(std::size_t index, std::function<void(LoadResult)> done) {
    const auto& history = dataContainerConfiguration_->dataContainerDefinitionHistory;
    std::vector<DataContainerDefinition> earlier;
    for (std::size_t i = index + 1; i-- > 0;) earlier.push_back(history[i]);
    const std::string uniqueDataIdentifier = dataContainerConfiguration_->uniqueDataIdentifier;
    const std::string profileIdentifier = profileIdentifier_;
    InTurn<DataContainerDefinition>(
        std::move(earlier),
        [uniqueDataIdentifier, profileIdentifier, done](const DataContainerDefinition& definition,
                                                         InTurnNext next) {
            auto container = CreateDataContainer(uniqueDataIdentifier, profileIdentifier, &definition);
            if (!container || !container->IsAvailable()) {
                next(true);
                return;
            }
            container->Initialize(true, [container, done, next](bool initialized) {
                if (!initialized) {
                    next(true);
                    return;
                }
                LoadResult result;
                // Unreadable earlier data is no error of this container: nothing is logged or dumped.
                result.loaded = container->TryLoadAll(
                    result.records, [](const std::exception_ptr&, const DataContainer::SerializationErrorSignal& signal) {
                        signal(false);
                    });
                if (!result.loaded || !HasRecords(result.records)) {
                    next(true);
                    return;
                }
                if (next(false)) done(std::move(result));
            });
        },
        [done] { done(LoadResult{}); });
}

void DataContainerController::FinishLoading(bool initialized, LoadResult result, const Callback& callback) {
    const bool loaded = result.loaded;
    if (loaded) {
        currentSerializationErrorResponse_ = nullptr;
        SetProperties(result.records);
    } else {
        if (auto signal = std::exchange(currentSerializationErrorResponse_, nullptr)) signal(true);
        MarkCorrupted(Text::FormatWith("Unable to load data from container '{0}'. Marking container as corrupted.", Key()));
    }
    isLoadingProperties_ = false;
    if (!loaded || !initialized) {
        FailInitialization(callback);
        return;
    }
    if (auto provider = std::dynamic_pointer_cast<IDataContainerControllerPropertiesLoadedCallback>(DataProvider())) {
        provider->OnPropertiesLoaded(*this, [weak = Weak(), callback](bool success) {
            const auto self = weak.lock();
            if (!self) {
                Report(callback, false);
                return;
            }
            self->PropertiesLoaded(success, callback);
        });
        return;
    }
    PropertiesLoaded(true, callback);
}

void DataContainerController::PropertiesLoaded(bool success, const Callback& callback) {
    if (!success) {
        FailInitialization(callback);
        return;
    }
    SubscribeToDataUpdates();
    Log::InfoFormat("Data container controller '{0}' initialization succeeded", Key());
    initializationSucceeded_.Invoke(*this);
    Report(callback, true);
}

void DataContainerController::FailInitialization(const Callback& callback) {
    Log::InfoFormat("Data container controller '{0}' initialization failed", Key());
    initializationFailed_.Invoke(*this);
    Report(callback, false);
}

void DataContainerController::MarkCorrupted(std::string_view error) {
    isDataCorrupted_ = true;
    Log::Error(std::string(error));
    dataFormatError_.Invoke(Key());
}

// ---- applying records ----

void DataContainerController::SetProperties(const std::shared_ptr<PropertyDataMap>& records) {
    if (!records) return;
    RaisedFlag settingProperties(isSettingProperties_);
    std::string text = "SetProperties in container '" + Key() + "':";
    for (const auto& [key, record] : *records) {
        text += "\n'" + key + "' : '" + (record && record->Property() ? record->Property()->ToString() : "") + "'";
    }
    Log::Info(std::move(text));
    // The map may be the container's own cache; the walk keeps to the records it started with.
    const PropertyDataMap snapshot = *records;
    for (const auto& [key, record] : snapshot) {
        if (record) SetProperty(key, record);
    }
}

void DataContainerController::SetProperty(const std::string& key, const std::shared_ptr<PropertyData>& record) {
    record->SetKey(key);
    record->SetLoadingDataContainerKey(Key());
    const Configuration::PropertyDefinition* definition = nullptr;
    const auto* configured = properties_->TryGetPropertyConfig(key, definition);
    if (configured && configured->key != Key()) {
        record->SetRequestDataContainerKey(configured->key);
        record->SetLoadingDataContainerKey(configured->key);
        Log::InfoFormat("Changing dataContainerKey for Property '{0}' from '{1}' to '{2}' based on change in config.",
                        key, Key(), configured->key);
    }
    if (definition && record->Version() < definition->converters.size()) ConvertRecord(key, *record, *definition);
    properties_->SetPropertyData(record);
}

bool DataContainerController::ConvertRecord(const std::string& key, PropertyData& record,
                                            const Configuration::PropertyDefinition& definition) const {
    const auto& converters = definition.converters;
    auto value = record.Property();
    for (std::size_t i = record.Version(); i < converters.size(); ++i) {
        const auto converter = CreateConverter(converters[i]);
        if (!converter) {
            Log::ErrorFormat("Unable to create converter '{0}'. Data of property '{1}' will not be updated",
                             converters[i], key);
            return false;
        }
        std::shared_ptr<ISmartProperty> converted;
        std::string failure;
        try {
            converted = converter->ConvertSmartProperty(value);
        } catch (...) {
            failure = Utility::ExceptionText(std::current_exception());
        }
        if (!converted) {
            // Half a conversion would store a value whose version says otherwise.
            Log::ErrorFormat("Converter '{0}' failed on property '{1}'. Data of property '{1}' will not be updated. {2}",
                             converters[i], key, failure);
            return false;
        }
        value = std::move(converted);
    }
    record.SetProperty(std::move(value));
    record.SetVersion(static_cast<std::uint32_t>(converters.size()));
    return true;
}

// ---- changes reported by the provider ----

void DataContainerController::OnPropertyDataUpdated(const std::string& key) {
    std::shared_ptr<PropertyData> record;
    if (dataContainer_ && dataContainer_->TryLoad(key, record) && record) {
        Log::InfoFormat("Set Property data '{0}' in Data Container '{1}'", key, Key());
        SetProperty(key, record);
        return;
    }
    MarkCorrupted(Text::FormatWith(
        "Unable to load data of property '{0}' from container '{1}'. Marking container as corrupted.", key, Key()));
}

void DataContainerController::OnDataUpdated() {
    std::shared_ptr<PropertyDataMap> records;
    if (dataContainer_ && dataContainer_->TryLoadAll(records, nullptr)) {
        SetProperties(records);
        return;
    }
    MarkCorrupted(
        Text::FormatWith("Unable to load data from container '{0}' on data update. Marking container as corrupted.", Key()));
}

// ---- questions forwarded to the container ----

bool DataContainerController::HasContainer(std::string_view operation) const {
    if (dataContainer_) return true;
    Log::WarningFormat("Cannot {0} of data container '{1}' before it is initialized.", operation, Key());
    return false;
}

void DataContainerController::IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) {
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
        Report(callback, false);
        return;
    }
    dataContainer_->ClearProfileData(profileIdentifier, std::move(callback));
}

void DataContainerController::CanSave(Callback callback) {
    if (!HasContainer("check saving")) {
        Report(callback, false);
        return;
    }
    dataContainer_->CanSave(std::move(callback));
}

// ---- saving ----

bool DataContainerController::CanSaveProperties(std::string& error) const {
    if (isDataCorrupted_) {
        error = "Trying to save properties of data container '" + Key() +
                "'. Saving is not possible after data has been corrupted.";
        Log::Error(error);
        return false;
    }
    if (!dataContainer_ || isLoadingProperties_ || !dataContainer_->IsInitialized()) {
        error = "Trying to save data container '" + Key() + "' before it is initialized.";
        Log::Warning(error);
        return false;
    }
    if (isSettingProperties_) {
        error = "Trying to save properties of data container '" + Key() +
                "'. Saving is not possible while properties are being set up.";
        Log::Warning(error);
        return false;
    }
    return true;
}

void DataContainerController::SaveAllProperties(bool isImmediate, SaveCallback callback) {
    Log::InfoFormat("Saving data container '{0}'", Key());
    std::string error;
    if (!CanSaveProperties(error)) {
        Report(callback, false, error);
        return;
    }
    dataContainer_->SaveAll(std::make_shared<PropertyDataMap>(GetContainerProperties()), isImmediate,
                            [callback](bool success, const std::string& saveError) { Report(callback, success, saveError); });
}

void DataContainerController::SaveProperties(const std::vector<std::shared_ptr<PropertyData>>& records,
                                             bool forceSynchronousSerialization, SaveCallback callback) {
    std::string error;
    if (!CanSaveProperties(error)) {
        Report(callback, false, error);
        return;
    }
    PropertyDataMap keyed;
    for (const auto& record : records) {
        if (!record) continue;
        if (!keyed.TryAdd(record->Key(), record)) {
            const ArgumentException duplicate("An item with the same key has already been added. Key: " + record->Key(),
                                              "propertiesData");
            Exceptions::Throw(duplicate);
            Report(callback, false, duplicate.what());
            return;
        }
    }
    dataContainer_->SaveProperties(keyed, forceSynchronousSerialization,
                                   [callback](bool success, const std::string& saveError) { Report(callback, success, saveError); });
}

void DataContainerController::SaveProperty(const std::shared_ptr<PropertyData>& record, bool isImmediate,
                                           SavePropertyCallback callback) {
    if (!record) {
        const ArgumentNullException missing("propertyData");
        Exceptions::Throw(missing);
        if (callback) callback(record, false, missing.what());
        return;
    }
    Log::InfoFormat("Saving property '{0}' in data container '{1}'", record->Key(), Key());
    std::string error;
    if (!CanSaveProperties(error)) {
        if (callback) callback(record, false, error);
        return;
    }
    dataContainer_->SaveProperty(record, isImmediate,
                                 [callback](const std::shared_ptr<PropertyData>& saved, bool success,
                                            const std::string& saveError) {
                                     if (callback) callback(saved, success, saveError);
                                 });
}

void DataContainerController::SaveProperty(const std::string& propertyKey,
                                           IDataContainerController::SavePropertyCallback callback) {
    const auto record = properties_ ? properties_->GetPropertyData(propertyKey) : nullptr;
    if (!record) {
        if (callback) callback(propertyKey, false);
        return;
    }
    SaveProperty(record, true, [record, callback](const std::shared_ptr<PropertyData>&, bool success, const std::string& error) {
        if (!success) Log::ErrorFormat("Failed to save property. Error: {0}", error);
        if (callback) callback(record->Key(), success);
    });
}

// ---- deleting ----

bool DataContainerController::CanDelete(std::string_view refusal, const Callback& callback) const {
    if (isSettingProperties_) {
        Log::Warning(std::string(refusal));
        Report(callback, false);
        return false;
    }
    if (!HasContainer("delete properties")) {
        Report(callback, false);
        return false;
    }
    return true;
}

void DataContainerController::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                             Callback callback) {
    if (!CanDelete(Text::FormatWith("Deleting property '{0}' is not possible while properties are being set up.", key),
                   callback)) {
        return;
    }
    dataContainer_->DeleteProperty(key, forceSynchronousSerialization,
                                   [properties = properties_, key, callback](bool success) {
                                       if (success) properties->RemoveProperty(key);
                                       Report(callback, success);
                                   });
}

void DataContainerController::DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                                               Callback callback) {
    if (!CanDelete("Deleting properties is not possible while properties are being set up.", callback)) return;
    dataContainer_->DeleteProperties(keys, forceSynchronousSerialization,
                                     [properties = properties_, keys, callback](bool success) {
                                         if (success) {
                                             for (const auto& key : keys) properties->RemoveProperty(key);
                                         }
                                         Report(callback, success);
                                     });
}

void DataContainerController::DeleteAllProperties(Callback callback) {
    if (!CanDelete("Deleting properties is not possible while properties are being set up.", callback)) return;
    RemoveContainerRecords(true);
    dataContainer_->DeleteAll([weak = Weak(), callback](bool success) {
        const auto self = weak.lock();
        if (!self || !success) {
            Report(callback, success && self);
            return;
        }
        // Properties asked for while the delete ran belong to the cleared data as well.
        self->RemoveContainerRecords(true);
        self->StoreClearedState(callback);
    });
}

void DataContainerController::RemoveContainerRecords(bool log) {
    std::vector<std::string> keys;
    for (const auto& [key, record] : properties_->AllPropertyData()) {
        if (record && record->CurrentDataContainerKey() == Key()) keys.push_back(key);
    }
    for (const auto& key : keys) {
        if (log) Log::InfoFormat("Remove property '{0}' of container '{1}'.", key, Key());
        properties_->RemoveProperty(key);
    }
}

void DataContainerController::StoreClearedState(const Callback& callback) {
    // Only a container with earlier definitions could have data brought back into it.
    if (dataContainerConfiguration_->dataContainerDefinitionHistory.size() < 2) {
        Report(callback, true);
        return;
    }
    dataContainer_->SaveAll(
        std::make_shared<PropertyDataMap>(), true,
        [key = Key(), provider = DataProvider(), callback](bool success, const std::string& error) {
            if (!success) {
                Log::ErrorFormat("Unable to store the cleared data of container '{0}'. Error: {1}", key, error);
                Report(callback, false);
                return;
            }
            // A dictionary container saves an empty set as no entries at all, which would read
            // as never stored: its key list stays, empty.
            const auto keysStoring = std::dynamic_pointer_cast<KeysStoringDictionaryDataProvider>(provider);
            if (!keysStoring) {
                Report(callback, true);
                return;
            }
            keysStoring->StoreEmptyKeyList([key, callback](bool stored) {
                if (!stored) Log::ErrorFormat("Unable to store the cleared data of container '{0}'. Error: {1}", key,
                                              std::string(DataContainer::ProviderSaveError));
                Report(callback, stored);
            });
        });
}

// ---- the rest ----

void DataContainerController::Deinitialize() {
    if (isInitializing_ || !IsInitialized()) return;
    UnsubscribeFromDataUpdates();
    dataContainer_->Deinitialize();
}

PropertyDataMap DataContainerController::GetContainerProperties() const {
    PropertyDataMap records;
    if (!properties_) return records;
    for (const auto& [key, record] : properties_->AllPropertyData()) {
        if (record && record->CurrentDataContainerKey() == Key()) records.Set(key, record);
    }
    return records;
}

}  // namespace Halvoran::Data
