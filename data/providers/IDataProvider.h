#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/formatters/IFormatter.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Data {

// How a container turns its property records into stored text.
enum class SerializationFormat : std::int32_t { Binary = 0, Json = 1 };
HALVORAN_ENUM(SerializationFormat, Binary, Json)

class IDataProvider;

// Two providers whose data disagree: the one in use and the competing copy.
class IConflictingDataProviders {
public:
    virtual ~IConflictingDataProviders() = default;
    virtual std::shared_ptr<IDataProvider> CurrentDataProvider() const = 0;
    virtual std::shared_ptr<IDataProvider> AlternativeDataProvider() const = 0;
};

// Profile unique identifier -> the conflicting pair of that profile.
using ConflictingDataProvidersMap = OrderedMap<std::string, std::shared_ptr<IConflictingDataProviders>>;

// The storage end of a data container: named text entries kept somewhere (the preference store,
// backend user data, backend files), moved between that storage and the formatter's entries.
// Set up by the container (identifiers, format, formatter, in that order), then initialized;
// loads and saves always follow the container's changes to the formatter. Main thread only.
// Completion callbacks may be empty.
class IDataProvider {
public:
    using Callback = std::function<void(bool success)>;
    using ProfileEmptyCallback = std::function<void(bool success, bool isEmpty)>;
    // (conflicts, useCurrentProvider, useAlternativeProvider, conflictResolutionFailed)
    using DataUpdateConflictEvent = Event<const ConflictingDataProvidersMap&, const std::function<void()>&,
                                          const std::function<void()>&, const std::function<void()>&>;
    // (requiresCoreRestart, error)
    using DataConflictResolutionFinishedEvent = Event<bool, const std::string&>;

    virtual ~IDataProvider() = default;

    // Events. A provider gives out every event, also those it never raises.
    virtual Event<>& DataUpdated() = 0;
    // With the key of the property whose stored data changed.
    virtual Event<const std::string&>& PropertyDataUpdated() = 0;
    virtual Event<>& WillCheckDataConflict() = 0;
    virtual Event<>& DataConflictChecked() = 0;
    virtual DataUpdateConflictEvent& DataUpdateConflict() = 0;
    virtual DataConflictResolutionFinishedEvent& DataConflictResolutionFinished() = 0;

    virtual bool IsInitialized() const = 0;
    // Whether the storage can be used on this device in this run.
    virtual bool IsAvailable() const = 0;

    // The formatter, untyped.
    virtual std::shared_ptr<IFormatter> FormatterObject() const = 0;
    virtual void SetFormatterObject(std::shared_ptr<IFormatter> formatter) = 0;
    virtual const std::string& DataIdentifier() const = 0;
    virtual void SetDataIdentifier(std::string dataIdentifier) = 0;
    // The profile whose entries are read and written; empty for none.
    virtual const std::string& ProfileIdentifier() const = 0;
    virtual void SetProfileIdentifier(std::string profileIdentifier) = 0;
    virtual Data::SerializationFormat SerializationFormat() const = 0;
    virtual void SetSerializationFormat(Data::SerializationFormat format) = 0;

    virtual void Initialize(Callback callback) = 0;
    // The same for a container opened only to be read.
    virtual void Initialize(bool readOnly, Callback callback) = 0;
    virtual void Deinitialize() = 0;

    virtual void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) = 0;
    virtual void DeleteProfileData(const std::string& profileIdentifier, Callback callback) = 0;

    // Refills the formatter's entries from storage.
    virtual void LoadAll() = 0;
    // Refreshes one entry of the formatter from storage.
    virtual void Load(const std::string& key) = 0;

    virtual void CanSave(Callback callback) = 0;
    // Writes every entry of the formatter and deletes the entries marked for removal.
    virtual void SaveAll(Callback callback) = 0;
    virtual void SaveProperties(const std::vector<std::string>& keys, Callback callback) = 0;
    virtual void SaveProperty(const std::string& key, Callback callback) = 0;
    // Deletes every entry of the provider's profile; the formatter keeps its entries.
    virtual void DeleteAll(Callback callback) = 0;
};

// A provider with a typed formatter.
template <typename T>
class IDataProviderOf : public IDataProvider {
public:
    virtual const std::shared_ptr<T>& Formatter() const = 0;
    virtual void SetFormatter(std::shared_ptr<T> formatter) = 0;
};

}  // namespace Halvoran::Data
