#include "data/containers/DictionaryDataContainer.h"

#include <numeric>
#include <optional>
#include <vector>

#include "framework/collections/InTurn.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "base/text/Format.h"

namespace Halvoran::Data {

namespace {

void Report(const DataContainer::Callback& callback, bool success) {
    if (callback) callback(success);
}

using Serialize = std::function<void(const PropertyData&, const std::function<void(bool, const std::string&)>&)>;
using SerializedTexts = std::function<void(bool success, DataMap texts, const std::string& error)>;

// Serialization of a set of records, one at a time: the next starts when the previous result
// has arrived. The first result of a record counts; the first failure ends the walk.
void SerializeInTurn(PropertyDataMap records, Serialize serialize, SerializedTexts done) {
    struct Walk {
        PropertyDataMap records;
        std::vector<std::optional<std::string>> texts;
    };
    auto walk = std::make_shared<Walk>();
    walk->records = std::move(records);
    walk->texts.resize(walk->records.Count());
    std::vector<std::size_t> indices(walk->records.Count());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    auto fail = [done](const std::string& key, const std::string& error) {
        Log::ErrorFormat("Unable to serialize property '{0}'. Data save will fail.", key);
        done(false, {}, error);
    };
    InTurn<std::size_t>(
        std::move(indices),
        [walk, serialize = std::move(serialize), fail](const std::size_t& index, InTurnNext next) {
            const std::string key = walk->records.KeyAt(index);
            const auto& record = walk->records.ValueAt(index);
            if (!record) {
                next(false);
                fail(key, "Property data is missing.");
                return;
            }
            serialize(*record, [walk, index, key, fail, next](bool success, const std::string& text) {
                if (!success) {
                    if (next(false)) fail(key, text);
                    return;
                }
                if (!walk->texts[index]) walk->texts[index] = text;
                next(true);
            });
        },
        [walk, done] {
            DataMap texts;
            for (std::size_t i = 0; i < walk->texts.size(); ++i) texts.Set(walk->records.KeyAt(i), *walk->texts[i]);
            done(true, std::move(texts), {});
        });
}

}  // namespace

void DictionaryDataContainer::OnFormatterCreated(const std::string& formatterTypeName) {
    containerFormatter_ = std::dynamic_pointer_cast<IDictionaryContainerFormatter>(Provider()->FormatterObject());
    if (!containerFormatter_) {
        Exceptions::Throw(InvalidOperationException(Text::FormatWith(
            "Invalid Formatter type '{0}'. Formatter is required to implement IDictionaryFormatter interface. "
            "Possible invalid remote config manipulation.",
            formatterTypeName)));
    }
}

bool DictionaryDataContainer::TryLoadAll(std::shared_ptr<PropertyDataMap>& propertiesData,
                                         const DeserializationExceptionHandler& deserializationExceptionHandler) {
    propertiesData = std::make_shared<PropertyDataMap>();
    if (!CanServe("TryLoadAll", true)) return false;
    if (ReportUnreadableStorage(deserializationExceptionHandler)) return false;
    Provider()->LoadAll();
    bool allRead = true;
    for (const auto& [key, text] : containerFormatter_->PullAllData()) {
        std::shared_ptr<PropertyData> record;
        if (!TryDeserialize(text, record, deserializationExceptionHandler)) allRead = false;
        propertiesData->Set(key, record);
    }
    return allRead;
}

bool DictionaryDataContainer::TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) {
    propertyData = nullptr;
    if (!CanServe("TryLoad", true)) return false;
    Provider()->Load(key);
    return TryDeserialize(containerFormatter_->PullData(key).value_or(std::string()), propertyData, nullptr);
}

void DictionaryDataContainer::SerializeSequentially(const PropertyDataMap& records, bool force,
                                                    SerializedCallback callback) {
    auto serialize = [this, keepAlive = weak_from_this().lock(), force](
                         const PropertyData& record, const std::function<void(bool, const std::string&)>& done) {
        TrySerialize(record, force, done);
    };
    SerializeInTurn(records, std::move(serialize), std::move(callback));
}

void DictionaryDataContainer::SaveAll(const std::shared_ptr<PropertyDataMap>& propertiesData,
                                      bool forceSynchronousSerialization, SaveCallback callback) {
    std::string refusal;
    if (!CanServe("SaveAll", true, &refusal)) {
        if (callback) callback(false, refusal);
        return;
    }
    const PropertyDataMap records = propertiesData ? *propertiesData : PropertyDataMap{};
    SerializeSequentially(records, forceSynchronousSerialization,
                          [this, callback](bool success, DataMap texts, const std::string& error) {
                              if (!success) {
                                  if (callback) callback(false, error);
                                  return;
                              }
                              containerFormatter_->PushAllData(std::move(texts));
                              Provider()->SaveAll([callback](bool saved) {
                                  if (callback) callback(saved, saved ? std::string() : std::string(ProviderSaveError));
                              });
                          });
}

void DictionaryDataContainer::SaveProperties(const PropertyDataMap& propertiesData, bool forceSynchronousSerialization,
                                             SaveCallback callback) {
    std::string refusal;
    if (!CanServe("SaveProperties", true, &refusal)) {
        if (callback) callback(false, refusal);
        return;
    }
    SerializeSequentially(propertiesData, forceSynchronousSerialization,
                          [this, callback](bool success, DataMap texts, const std::string& error) {
                              if (!success) {
                                  if (callback) callback(false, error);
                                  return;
                              }
                              std::vector<std::string> keys;
                              keys.reserve(texts.Count());
                              for (const auto& entry : texts) keys.push_back(entry.first);
                              containerFormatter_->PushSelectedData(texts);
                              Provider()->SaveProperties(keys, [callback](bool saved) {
                                  if (callback) callback(saved, saved ? std::string() : std::string(ProviderSaveError));
                              });
                          });
}

void DictionaryDataContainer::SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                                           bool forceSynchronousSerialization, SavePropertyCallback callback) {
    std::string error = "Property data is missing.";
    if (!CanServe("SaveProperty", true, &error) || !propertyData) {
        if (callback) callback(propertyData, false, error);
        return;
    }
    TrySerialize(*propertyData, forceSynchronousSerialization,
                 [this, keepAlive = weak_from_this().lock(), propertyData, callback](bool success,
                                                                                     const std::string& text) {
                     if (!success) {
                         Log::ErrorFormat("Unable to serialize property '{0}'. Data save will fail.",
                                          propertyData->Key());
                         if (callback) callback(propertyData, false, text);
                         return;
                     }
                     containerFormatter_->PushData(propertyData->Key(), text);
                     Provider()->SaveProperty(propertyData->Key(), [propertyData, callback](bool saved) {
                         if (callback)
                             callback(propertyData, saved, saved ? std::string() : "Data provider failed to save property.");
                     });
                 });
}

void DictionaryDataContainer::DeleteStored(const std::vector<std::string>& keys, Callback callback) {
    if (!CanServe(keys.size() == 1 ? "DeleteProperty" : "DeleteProperties", true)) {
        Report(callback, false);
        return;
    }
    DataMap remaining = containerFormatter_->PullAllData();
    for (const auto& key : keys) {
        if (!remaining.ContainsKey(key)) {
            Report(callback, false);
            return;
        }
    }
    for (const auto& key : keys) remaining.Remove(key);
    containerFormatter_->PushAllData(std::move(remaining));
    Provider()->SaveAll(std::move(callback));
}

void DictionaryDataContainer::DeleteProperty(const std::string& key, bool /*forceSynchronousSerialization*/,
                                             Callback callback) {
    DeleteStored({key}, std::move(callback));
}

void DictionaryDataContainer::DeleteProperties(const std::vector<std::string>& keys,
                                               bool /*forceSynchronousSerialization*/, Callback callback) {
    DeleteStored(keys, std::move(callback));
}

}  // namespace Halvoran::Data
