#include "data/containers/StringSerializedDataContainer.h"

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "base/text/Format.h"

namespace Halvoran::Data {

namespace {

constexpr const char* UnreadableStoredDataError =
    "The stored data of the container could not be read; saving a part of it would replace it.";
constexpr const char* SerializationError = "Unable to serialize data.";

}  // namespace

void StringSerializedDataContainer::OnFormatterCreated(const std::string& formatterTypeName) {
    formatter_ = std::dynamic_pointer_cast<IStringContainerFormatter>(Provider()->FormatterObject());
    if (!formatter_) {
        Exceptions::Throw(InvalidOperationException(
            Text::FormatWith("Invalid Formatter type '{0}'. Possible invalid config manipulation.", formatterTypeName)));
    }
}

void StringSerializedDataContainer::DeleteAll(Callback callback) {
    DataContainer::DeleteAll([this, keepAlive = weak_from_this().lock(), callback](bool success) {
        // A new map rather than a cleared one: the old set may still be held by whoever loaded
        // it. The next save loads the (now empty) stored set first.
        if (success) cache_ = std::make_shared<PropertyDataMap>();
        if (callback) callback(success);
    });
}

bool StringSerializedDataContainer::LoadCache(const DeserializationExceptionHandler& handler) {
    if (!CanServe("LoadAll", true)) return false;
    if (ReportUnreadableStorage(handler)) {
        cache_ = nullptr;
        return false;
    }
    Provider()->LoadAll();
    const std::string text = formatter_->PullData();
    if (!text.empty()) {
        std::shared_ptr<PropertyDataMap> loaded;
        if (!TryDeserialize(text, loaded, handler)) {
            cache_ = nullptr;
            return false;
        }
        cache_ = std::move(loaded);
    }
    if (!cache_) cache_ = std::make_shared<PropertyDataMap>();
    return true;
}

bool StringSerializedDataContainer::EnsureCache() {
    if (!cache_ || cache_->Empty()) LoadCache(nullptr);
    return cache_ != nullptr;
}

bool StringSerializedDataContainer::TryLoadAll(std::shared_ptr<PropertyDataMap>& propertiesData,
                                               const DeserializationExceptionHandler& deserializationExceptionHandler) {
    const bool loaded = LoadCache(deserializationExceptionHandler);
    propertiesData = cache_;
    return loaded;
}

bool StringSerializedDataContainer::TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) {
    propertyData = nullptr;
    if ((cache_ && !cache_->Empty()) || LoadCache(nullptr)) {
        if (const auto* record = cache_->Find(key)) propertyData = *record;
    }
    return propertyData != nullptr;
}

void StringSerializedDataContainer::SerializeAndStore(const PropertyDataMap& records, bool force,
                                                      std::string serializationErrorLog, std::function<void()> adopt,
                                                      SaveCallback callback) {
    const std::uint64_t serialization = ++serializationsStarted_;
    TrySerialize(records, force,
                 [this, keepAlive = weak_from_this().lock(), serialization, serializationErrorLog = std::move(serializationErrorLog),
                  adopt = std::move(adopt), callback = std::move(callback)](bool success, const std::string& text) {
                     if (!success) {
                         Log::Error(serializationErrorLog);
                         if (callback) callback(false, text);
                         return;
                     }
                     if (serialization < latestHandedOver_) {
                         if (callback) callback(true, std::string());
                         return;
                     }
                     latestHandedOver_ = serialization;
                     if (adopt) adopt();
                     formatter_->PushData(text, Provider()->DataIdentifier());
                     Provider()->SaveAll([callback](bool saved) {
                         if (callback) callback(saved, saved ? std::string() : std::string(ProviderSaveError));
                     });
                 });
}

void StringSerializedDataContainer::StoreCache(bool force, const std::string& serializationErrorLog,
                                               SaveCallback callback) {
    std::string refusal;
    if (!CanServe("Save", true, &refusal)) {
        if (callback) callback(false, refusal);
        return;
    }
    SerializeAndStore(*cache_, force, serializationErrorLog, {}, std::move(callback));
}

void StringSerializedDataContainer::SaveAll(const std::shared_ptr<PropertyDataMap>& propertiesData,
                                            bool forceSynchronousSerialization, SaveCallback callback) {
    std::string refusal;
    if (!CanServe("SaveAll", true, &refusal)) {
        if (callback) callback(false, refusal);
        return;
    }
    auto records = propertiesData ? propertiesData : std::make_shared<PropertyDataMap>();
    SerializeAndStore(*records, forceSynchronousSerialization, SerializationError,
                      [this, records] { cache_ = records; }, std::move(callback));
}

void StringSerializedDataContainer::SaveProperties(const PropertyDataMap& propertiesData,
                                                   bool forceSynchronousSerialization, SaveCallback callback) {
    std::string refusal = UnreadableStoredDataError;
    if (!CanServe("SaveProperties", true, &refusal) || !EnsureCache()) {
        if (callback) callback(false, refusal);
        return;
    }
    for (const auto& [key, record] : propertiesData) cache_->Set(key, record);
    StoreCache(forceSynchronousSerialization, SerializationError, std::move(callback));
}

void StringSerializedDataContainer::SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                                                 bool forceSynchronousSerialization, SavePropertyCallback callback) {
    std::string refusal = propertyData ? UnreadableStoredDataError : "Property data is missing.";
    if (!CanServe("SaveProperty", true, &refusal) || !propertyData || !EnsureCache()) {
        if (callback) callback(propertyData, false, refusal);
        return;
    }
    cache_->Set(propertyData->Key(), propertyData);
    StoreCache(forceSynchronousSerialization, SerializationError,
               [propertyData, callback](bool success, const std::string& error) {
                   if (callback) callback(propertyData, success, error);
               });
}

void StringSerializedDataContainer::DeleteCached(const std::vector<std::string>& keys, bool force,
                                                 const std::string& serializationErrorLog, Callback callback) {
    if (!CanServe(keys.size() == 1 ? "DeleteProperty" : "DeleteProperties", true) || !EnsureCache()) {
        if (callback) callback(false);
        return;
    }
    for (const auto& key : keys) {
        if (!cache_->ContainsKey(key)) {
            if (callback) callback(false);
            return;
        }
    }
    for (const auto& key : keys) cache_->Remove(key);
    StoreCache(force, serializationErrorLog, [callback](bool success, const std::string&) {
        if (callback) callback(success);
    });
}

void StringSerializedDataContainer::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                                   Callback callback) {
    DeleteCached({key}, forceSynchronousSerialization, "StringSerializedDataContainer DeleteProperty Unable to serialize data.",
                 std::move(callback));
}

void StringSerializedDataContainer::DeleteProperties(const std::vector<std::string>& keys,
                                                     bool forceSynchronousSerialization, Callback callback) {
    DeleteCached(keys, forceSynchronousSerialization,
                 "StringSerializedDataContainer DeleteProperties Unable to serialize data.", std::move(callback));
}

}  // namespace Halvoran::Data
