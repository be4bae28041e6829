/*
 * Hands out audio settings as shared properties, each request logging the key and the current
 * value. Persistent requests go to the data service and fall back to a property kept in memory.
 * Temporary requests go through process-wide tables, one per value type, where the first request
 * for a key creates the property and later ones get the same object.
 */
#include "audio/service/AudioProperties.h"

#include <unordered_map>

#include "framework/facade/data/IDataService.h"
#include "framework/logging/Log.h"

namespace Halvoran::Audio {

namespace {

// The fallback covers both a missing data service and a service that returns no property, so
// callers always get an object. Each fallback is a new one: two requests for the same key then do
// not see each other's changes.
template <typename T>
std::shared_ptr<SmartProperty<T>> Persistent(const std::shared_ptr<Data::IDataService>& data, const std::string& key,
                                             const T& defaultValue) {
    if (data) {
        if (auto property = data->GetProperty<T>(key, defaultValue, data->DefaultLocalContainerKey())) return property;
    }
    return std::make_shared<SmartProperty<T>>(defaultValue);
}

template <typename T>
std::shared_ptr<SmartProperty<T>> Temporary(std::unordered_map<std::string, std::shared_ptr<SmartProperty<T>>>& table,
                                            const std::string& key, const T& defaultValue) {
    // Indexing adds an empty pointer for a new key, and the reference lets the next line fill that
    // same entry.
    auto& property = table[key];
    if (!property) property = std::make_shared<SmartProperty<T>>(defaultValue);
    return property;
}

// Never cleared: the fade factors and running fades outlive a restart of the audio service.
std::unordered_map<std::string, std::shared_ptr<SmartProperty<float>>>& FloatTemporaryProperties() {
    // Built on first use, so a request made during static initialization finds a ready table.
    static std::unordered_map<std::string, std::shared_ptr<SmartProperty<float>>> table;
    return table;
}
// Kept apart from the float table, so the same key can name a fade factor here and a routine there
// without a clash.
std::unordered_map<std::string, std::shared_ptr<SmartProperty<Routine>>>& IEnumeratorTemporaryProperties() {
    static std::unordered_map<std::string, std::shared_ptr<SmartProperty<Routine>>> table;
    return table;
}

// The log shows only whether a routine is held.
std::string Describe(const Routine& routine) { return routine ? "routine" : "null"; }

}  // namespace

std::shared_ptr<SmartProperty<float>> AudioProperties::GetPersistentFloatProperty(
    const std::shared_ptr<Data::IDataService>& data, const std::string& key, float defaultValue) {
    auto property = Persistent<float>(data, key, defaultValue);
    // The value is read from the property, so the line shows a stored setting rather than the
    // default passed in.
    Log::InfoFormat("Audio Properties got persistent float property with a key: '{0}' and a value: '{1}'.", key,
                    property->Value());
    return property;
}

std::shared_ptr<SmartProperty<int>> AudioProperties::GetPersistentIntProperty(
    const std::shared_ptr<Data::IDataService>& data, const std::string& key, int defaultValue) {
    auto property = Persistent<int>(data, key, defaultValue);
    Log::InfoFormat("Audio Properties got persistent int property with a key: '{0}' and a value: '{1}'.", key,
                    property->Value());
    return property;
}

std::shared_ptr<SmartProperty<bool>> AudioProperties::GetPersistentBoolProperty(
    const std::shared_ptr<Data::IDataService>& data, const std::string& key, bool defaultValue) {
    auto property = Persistent<bool>(data, key, defaultValue);
    Log::InfoFormat("Audio Properties got persistent bool property with a key: '{0}' and a value: '{1}'.", key,
                    property->Value());
    return property;
}

// A key first requested with 1 and later with 0.5 still gives the first object, with whatever
// value it holds by then.
std::shared_ptr<SmartProperty<float>> AudioProperties::GetTemporaryFloatProperty(const std::string& key,
                                                                                 float defaultValue) {
    auto property = Temporary(FloatTemporaryProperties(), key, defaultValue);
    Log::InfoFormat("Audio Properties got temporary float property with a key: '{0}' and a value: '{1}'.", key,
                    property->Value());
    return property;
}

std::shared_ptr<SmartProperty<Routine>> AudioProperties::GetTemporaryIEnumeratorProperty(const std::string& key,
                                                                                         Routine defaultValue) {
    auto property = Temporary(IEnumeratorTemporaryProperties(), key, defaultValue);
    Log::InfoFormat("Audio Properties got temporary iEnumerator property with a key: '{0}' and a value: '{1}'.", key,
                    Describe(property->Value()));
    return property;
}

// Properties already handed out stay alive with their holders, but the next request for the key
// makes a separate object.
void AudioProperties::ClearTemporaryProperties() {
    FloatTemporaryProperties().clear();
    IEnumeratorTemporaryProperties().clear();
}

}  // namespace Halvoran::Audio
