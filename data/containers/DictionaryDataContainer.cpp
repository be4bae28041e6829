#include "data/containers/DictionaryDataContainer.h"

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "base/text/Format.h"

namespace Halvoran::Data {

namespace {

void Report(const DataContainer::Callback& callback, bool success) {
    if (callback) callback(success);
}

// Serialization of a set of records, one at a time: the next starts when the previous result
// has arrived. Results that arrive within the call continue the loop, a result from the worker
// resumes it, so the walk never nests deeper than one record. Lives until the last result.
class SequentialSerialization : public std::enable_shared_from_this<SequentialSerialization> {
public:
    using Serialize = std::function<void(const PropertyData&, const std::function<void(bool, const std::string&)>&)>;
    using Done = std::function<void(bool success, DataMap texts, const std::string& error)>;

    SequentialSerialization(PropertyDataMap records, Serialize serialize, Done done)
        : records_(std::move(records)), serialize_(std::move(serialize)), done_(std::move(done)) {}

    void Run() {
        auto self = shared_from_this();
        while (index_ < records_.Count()) {
            const auto& record = records_.ValueAt(index_);
            if (!record) {
                succeeded_ = false;
                result_ = "Property data is missing.";
                Accept();
                return;
            }
            inCall_ = true;
            answered_ = false;
            serialize_(*record, [self](bool success, const std::string& text) {
                self->succeeded_ = success;
                self->result_ = text;
                self->answered_ = true;
                if (!self->inCall_ && self->Accept()) self->Run();
            });
            inCall_ = false;
            if (!answered_ || !Accept()) return;
        }
        done_(true, std::move(texts_), {});
    }

private:
    // Takes the result of the record in flight; false when the walk ended with it.
    bool Accept() {
        const auto& key = records_.KeyAt(index_);
        if (!succeeded_) {
            Log::ErrorFormat("Unable to serialize property '{0}'. Data save will fail.", key);
            done_(false, {}, result_);
            return false;
        }
        texts_.Set(key, std::move(result_));
        ++index_;
        return true;
    }

    PropertyDataMap records_;
    Serialize serialize_;
    Done done_;
    std::size_t index_ = 0;
    DataMap texts_;
    bool inCall_ = false;
    bool answered_ = false;
    bool succeeded_ = false;
    std::string result_;
};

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
    std::make_shared<SequentialSerialization>(records, std::move(serialize), std::move(callback))->Run();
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
