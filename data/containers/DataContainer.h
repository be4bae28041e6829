#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/config/DataContainerDefinition.h"
#include "data/containers/ConflictingDataContainers.h"
#include "data/containers/IReadonlyDataContainer.h"
#include "data/properties/PropertyData.h"
#include "data/providers/IDataProvider.h"
#include "base/Event.h"
#include "base/ExceptionTypes.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/json/Json.h"

namespace Halvoran::Data {

// The storage unit behind a group of player properties: turns property records into text for
// its provider (through the formatter they share) and the provider's text back into records.
// Created without a provider (DataContainerUtility), given one by SetupProvider, and driven by
// its container controller. Main thread only; binary serialization may run on a worker thread
// (SerializeOnThread), and its result comes back on the main thread before any callback here.
//
// Containers are owned by std::shared_ptr: work in flight keeps its container alive.
class DataContainer : public IReadonlyDataContainer, public std::enable_shared_from_this<DataContainer> {
public:
    using Callback = std::function<void(bool success)>;
    using ProfileEmptyCallback = std::function<void(bool success, bool isEmpty)>;
    using SaveCallback = std::function<void(bool success, const std::string& error)>;
    using SavePropertyCallback =
        std::function<void(const std::shared_ptr<PropertyData>& propertyData, bool success, const std::string& error)>;
    // What a load hands its handler for each text it could not read: called with true, it
    // signals the error (logs it and dumps the text), with false it drops it; Dump keeps the text
    // aside without logging, for a caller that says so in a line of its own. Empty when default
    // made.
    class SerializationErrorSignal {
    public:
        SerializationErrorSignal() = default;
        SerializationErrorSignal(std::string className, std::exception_ptr error, std::string serializedData)
            : className_(std::move(className)), error_(std::move(error)), serializedData_(std::move(serializedData)),
              set_(true) {}

        explicit operator bool() const { return set_; }
        void operator()(bool signal) const;
        // The dump's full path; empty (the failure logged) when it could not be written.
        std::string Dump() const;
        const std::exception_ptr& Error() const { return error_; }

    private:
        std::string className_;
        std::exception_ptr error_;
        std::string serializedData_;
        bool set_ = false;
    };
    // Told of each text that could not be read; decides when and whether to signal it.
    using DeserializationExceptionHandler =
        std::function<void(const std::exception_ptr& error, const SerializationErrorSignal& signal)>;
    using Action = std::function<void()>;
    // (containers per profile, useCurrent, useAlternative, resolutionFailed)
    using DataConflictEvent = Event<const ConflictingDataContainersMap&, const Action&, const Action&, const Action&>;

    // The error a save reports when the provider failed ("becase" is spelled so).
    static constexpr std::string_view ProviderSaveError = "Save failed becase of provider error.";
    static constexpr std::string_view DumpDirectory = "DataContainerDump/";

    ~DataContainer() override;

    // Raised when the provider reports conflicting data, with one container pair per profile.
    DataConflictEvent& DataConflict() { return dataConflict_; }

    // Writes the text under the dump directory, in a file named after the class; the full path,
    // or empty (logged) on failure. A text already dumped under that name is not written twice:
    // a record that stays damaged is found on every start, and one copy of it is enough.
    static std::string DumpUnreadableText(const std::string& className, const std::string& serializedData);
    // The container's class name without namespace, as dump files are named.
    std::string ClassName() const;

    // The provider's other events are the provider's own (Provider()->DataUpdated() ...).
    const std::shared_ptr<IDataProvider>& Provider() const { return provider_; }
    bool SerializeOnThread() const { return serializeOnThread_; }
    void SetSerializeOnThread(bool value) { serializeOnThread_ = value; }

    bool IsInitialized() const override { return provider_ && provider_->IsInitialized(); }
    bool IsAvailable() const { return provider_ && provider_->IsAvailable(); }

    // Creates the definition's provider and sets it up. A missing definition or a provider type
    // that gives no IDataProvider goes to the error policy; the container then has no provider
    // and reports itself unavailable.
    void SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                       const Configuration::DataContainerDefinition* dataContainerDefinition);
    // Takes an existing provider with a new formatter of the given type. An empty formatter type
    // name goes to the error policy and the provider is not taken.
    virtual void SetupProvider(const std::shared_ptr<IDataProvider>& providerInstance,
                               const std::string& formatterTypeName, SerializationFormat serializationFormat);

    // The provider's initialization; the read-only form is the one IReadonlyDataContainer offers.
    void Initialize(bool readOnly, Callback callback);
    void Initialize(Callback callback) override { Initialize(true, std::move(callback)); }
    void Deinitialize();

    // Forwarded to the provider; without a provider they report failure.
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback);
    void ClearProfileData(const std::string& profileIdentifier, Callback callback);
    void CanSave(Callback callback);
    // Deletes every stored entry of the provider's profile. What the container still holds of
    // the deleted data is dropped as well, so that a later save does not write it back.
    virtual void DeleteAll(Callback callback);

    // Every stored record; false when any stored text could not be read (such an entry has no
    // record). The handler hears of each unreadable text; without one the error is signalled at
    // once.
    virtual bool TryLoadAll(std::shared_ptr<PropertyDataMap>& propertiesData,
                            const DeserializationExceptionHandler& deserializationExceptionHandler) = 0;
    bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) override = 0;

    // Stores exactly the given set: entries stored before and absent from it are removed.
    // forceSynchronousSerialization: an immediate save, serialized on the calling thread.
    virtual void SaveAll(const std::shared_ptr<PropertyDataMap>& propertiesData, bool forceSynchronousSerialization,
                         SaveCallback callback) = 0;
    // Stores the given records and leaves the other stored ones as they are.
    virtual void SaveProperties(const PropertyDataMap& propertiesData, bool forceSynchronousSerialization,
                                SaveCallback callback) = 0;
    virtual void SaveProperty(const std::shared_ptr<PropertyData>& propertyData, bool forceSynchronousSerialization,
                              SavePropertyCallback callback) = 0;
    // False, with nothing deleted, when a key is not stored.
    virtual void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, Callback callback) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                                  Callback callback) = 0;

protected:
    using SerializeCallback = std::function<void(bool success, const std::string& textOrError)>;

    DataContainer() = default;

    // Called by SetupProvider once the provider holds its new formatter: the subclass takes its
    // own view of the formatter.
    virtual void OnFormatterCreated(const std::string& formatterTypeName) = 0;

    // The value as text in the provider's format: JSON always on the calling thread, binary on a
    // worker thread when SerializeOnThread is set and the call is not forced (the callback then
    // runs at a later pump on the main thread). An error of the serializer is reported as
    // failure with its text. A missing callback or an unknown format throws.
    template <typename T>
    void TrySerialize(const T& value, bool forceSynchronousSerialization, SerializeCallback callback) {
        if (!callback) throw ArgumentNullException("callback");
        if (!provider_) {
            callback(false, "Data container has no provider.");
            return;
        }
        const auto format = provider_->SerializationFormat();
        if (format != SerializationFormat::Json && format != SerializationFormat::Binary) {
            throw ArgumentOutOfRangeException("SerializationFormat");
        }
        std::string text;
        try {
            if (format == SerializationFormat::Json) {
                if (serializeOnThread_ && !forceSynchronousSerialization) WarnJsonOnThread();
                text = Serialization::Json::Json::SerializeToString(value);
            } else if (serializeOnThread_ && !forceSynchronousSerialization) {
                Serialization::BinarySerializer::SerializeToStringAsync(
                    value, [keepAlive = weak_from_this().lock(), callback](bool success, const std::string& result) {
                        callback(success, result);
                    });
                return;
            } else {
                text = Serialization::BinarySerializer::SerializeToString(value);
            }
        } catch (...) {
            callback(false, ErrorText(std::current_exception()));
            return;
        }
        callback(true, text);
    }

    // When the provider found its whole stored record unreadable (IUnreadableStorageProvider):
    // reports that record to the handler like an unreadable text, and true; the load is then
    // false.
    bool ReportUnreadableStorage(const DeserializationExceptionHandler& handler) const;

    // Reads one stored text. Empty text: false, with no error and no dump. Text that cannot be
    // read (also text that reads as nothing) is reported to the handler, or signalled at once.
    template <typename T>
    bool TryDeserialize(const std::string& serializedData, std::shared_ptr<T>& result,
                        const DeserializationExceptionHandler& handler) {
        result = nullptr;
        if (serializedData.empty()) return false;
        std::exception_ptr error;
        try {
            const auto format = provider_ ? provider_->SerializationFormat() : static_cast<SerializationFormat>(-1);
            if (format == SerializationFormat::Json) {
                result = Serialization::Json::Json::DeserializeFromString<T>(serializedData);
            } else if (format == SerializationFormat::Binary) {
                result = Serialization::BinarySerializer::Deserialize<T>(serializedData);
            } else {
                throw ArgumentOutOfRangeException("SerializationFormat");
            }
            // Nothing read from a non-empty text is as unreadable as a parse error: taking it as
            // "no data" would let the next save overwrite what is stored.
            if (!result) throw FormatException("The stored data holds no readable value.");
            return true;
        } catch (...) {
            error = std::current_exception();
        }
        result = nullptr;
        ReportDeserializationError(error, serializedData, handler);
        return false;
    }

    // After a successful DeleteAll: the formatter's entries are emptied as storage was.
    void ForgetDeletedEntries();

    // Whether the container can serve the operation: every operation needs a provider, loads
    // and saves also the subclass's view of the formatter. A refusal is logged as a warning that
    // names the operation; error receives the text a save reports.
    bool CanServe(std::string_view operation, bool needsFormatter, std::string* error = nullptr) const;
    virtual bool HasFormatterView() const = 0;

private:
    void ReportDeserializationError(const std::exception_ptr& error, const std::string& serializedData,
                                    const DeserializationExceptionHandler& handler) const;
    static void SignalSerializationError(const std::string& className, const std::exception_ptr& error,
                                         const std::string& serializedData);
    static void WarnJsonOnThread();
    static std::string ErrorText(const std::exception_ptr& error);
    void OnProviderDataUpdateConflict(const ConflictingDataProvidersMap& conflicts, const Action& useCurrentProvider,
                                      const Action& useAlternativeProvider, const Action& conflictResolutionFailed);
    // A container of this class for another provider, with this container's formatter type
    // and format; null (logged) when the class cannot be instantiated.
    std::shared_ptr<DataContainer> CreateContainerFor(const std::shared_ptr<IDataProvider>& provider) const;

    DataConflictEvent dataConflict_;
    std::shared_ptr<IDataProvider> provider_;
    bool serializeOnThread_ = false;
    ScopedSubscription providerConflict_;
};

}  // namespace Halvoran::Data
