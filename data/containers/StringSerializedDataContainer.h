#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/containers/DataContainer.h"
#include "data/formatters/IFormatter.h"

namespace Halvoran::Data {

// A container that stores the whole set of its properties as one text, which its formatter cuts
// into pieces. Every save and delete writes the whole set again, from the cache: the last loaded
// or saved set of records, shared with whoever received it from TryLoadAll or handed it to
// SaveAll.
class StringSerializedDataContainer : public DataContainer {
public:
    StringSerializedDataContainer() = default;

    // Also empties the cache, so that a later save does not write the deleted records back.
    void DeleteAll(Callback callback) override;
    // Hands out the cache itself.
    bool TryLoadAll(std::shared_ptr<PropertyDataMap>& propertiesData,
                    const DeserializationExceptionHandler& deserializationExceptionHandler) override;
    bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) override;
    // The given map becomes the cache.
    void SaveAll(const std::shared_ptr<PropertyDataMap>& propertiesData, bool forceSynchronousSerialization,
                 SaveCallback callback) override;
    void SaveProperties(const PropertyDataMap& propertiesData, bool forceSynchronousSerialization,
                        SaveCallback callback) override;
    void SaveProperty(const std::shared_ptr<PropertyData>& propertyData, bool forceSynchronousSerialization,
                      SavePropertyCallback callback) override;
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, Callback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                          Callback callback) override;

    const std::shared_ptr<PropertyDataMap>& Cache() const { return cache_; }

protected:
    void OnFormatterCreated(const std::string& formatterTypeName) override;
    bool HasFormatterView() const override { return formatter_ != nullptr; }

private:
    // Reads the stored text into the cache. Unreadable text leaves no cache and gives false;
    // empty text keeps the cache as it is (an empty one when there was none).
    bool LoadCache(const DeserializationExceptionHandler& handler);
    // Loads the cache when it is missing or empty; false when the stored text is unreadable, so
    // that a partial set never replaces what is stored.
    bool EnsureCache();
    // Serializes the cache and stores it whole; error texts for a serialization failure.
    void StoreCache(bool force, const std::string& serializationErrorLog, SaveCallback callback);
    // Serializes the records and hands the text to the provider, which stores it. A text
    // serialized on a worker thread can come back after the text of a later save was handed
    // over; it is then dropped and reported as saved, since the later text holds what it held.
    // adopt runs just before the text is handed over.
    void SerializeAndStore(const PropertyDataMap& records, bool force, std::string serializationErrorLog,
                           std::function<void()> adopt, SaveCallback callback);
    void DeleteCached(const std::vector<std::string>& keys, bool force, const std::string& serializationErrorLog,
                      Callback callback);

    std::shared_ptr<IStringContainerFormatter> formatter_;
    std::shared_ptr<PropertyDataMap> cache_;
    // Serializations started, and the latest whose text was handed to the provider.
    std::uint64_t serializationsStarted_ = 0;
    std::uint64_t latestHandedOver_ = 0;
};

}  // namespace Halvoran::Data
