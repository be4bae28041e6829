// Bringing the stored records in: the load of the current definition or of the newest earlier
// one that holds data, the converters of older value formats, the registry update, and the
// records the provider reports as changed.

#include "data/controllers/DataContainerController.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "data/controllers/CallbackReport.h"
#include "data/controllers/ISmartPropertyConverter.h"
#include "data/providers/KeysStoringDictionaryDataProvider.h"
#include "framework/collections/InTurn.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/reflection/TypeOf.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data {

using Utility::ReflectionUtility;

namespace {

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

// The line of a load that found the container's stored data unreadable; the one-line form adds
// the damage and where the text was kept.
constexpr const char* UnableToLoadText = "Unable to load data from container '{0}'. Marking container as corrupted.";

bool HasRecords(const std::shared_ptr<PropertyDataMap>& records) { return records && !records->Empty(); }

}  // namespace

// ---- loading ----

void DataContainerController::LoadProperties(bool initialized, const Callback& callback) {
    isLoadingProperties_ = true;
    currentSerializationErrorResponse_ = {};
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
            Callbacks::Report(callback, false);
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
        currentSerializationErrorResponse_ = {};
        SetProperties(result.records);
    } else if (initialized) {
        // The storage answered with data nobody can read. The start goes on without it: the
        // registry keeps its defaults, and the corruption mark keeps every save off the stored
        // text, which a later version or a person may still read.
        MarkCorrupted(UnreadableDataLine());
    } else {
        if (auto signal = std::exchange(currentSerializationErrorResponse_, {})) signal(true);
        MarkCorrupted(Text::FormatWith(UnableToLoadText, Key()));
    }
    isLoadingProperties_ = false;
    if (!initialized) {
        FailInitialization(callback);
        return;
    }
    if (auto provider = std::dynamic_pointer_cast<IDataContainerControllerPropertiesLoadedCallback>(DataProvider())) {
        provider->OnPropertiesLoaded(*this, [weak = Weak(), callback](bool success) {
            const auto self = weak.lock();
            if (!self) {
                Callbacks::Report(callback, false);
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
    Callbacks::Report(callback, true);
}

void DataContainerController::FailInitialization(const Callback& callback) {
    Log::InfoFormat("Data container controller '{0}' initialization failed", Key());
    initializationFailed_.Invoke(*this);
    Callbacks::Report(callback, false);
}

std::string DataContainerController::UnreadableDataLine() {
    std::string line = Text::FormatWith(UnableToLoadText, Key());
    if (const auto signal = std::exchange(currentSerializationErrorResponse_, {})) {
        std::string damage = Utility::ExceptionText(signal.Error());
        // One line: the reader's message may span several.
        std::replace(damage.begin(), damage.end(), '\n', ' ');
        line += " " + damage;
        if (const std::string dump = signal.Dump(); !dump.empty())
            line += Text::FormatWith(" Saved invalid data dump at '{0}'.", dump);
    }
    return line + " The stored data is kept as it is and not saved over; the container starts empty.";
}

void DataContainerController::OnStoredTypeMismatch(const std::shared_ptr<PropertyData>& stored,
                                                   const std::string& askedTypeName) {
    const ISmartProperty& value = *stored->Property();
    const auto* storedType = Reflection::TypeInfo::FromCppType(typeid(value));
    std::string line = Text::FormatWith(
        "Property '{0}' of container '{1}' is stored as '{2}' where '{3}' is asked for. Marking container as "
        "corrupted.",
        stored->Key(), Key(), storedType ? storedType->FullName() : std::string(typeid(value).name()), askedTypeName);
    std::string text;
    try {
        text = Serialization::Json::Json::SerializeToString(*stored);
    } catch (...) {
        text = stored->Property()->ToString();
    }
    const std::string className = dataContainer_ ? dataContainer_->ClassName() : std::string("DataContainer");
    if (const std::string dump = DataContainer::DumpUnreadableText(className, text); !dump.empty())
        line += Text::FormatWith(" Saved invalid data dump at '{0}'.", dump);
    MarkCorrupted(line + " The stored data is kept as it is and not saved over; the property starts from its default.");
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

}  // namespace Halvoran::Data
