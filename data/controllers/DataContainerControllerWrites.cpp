// The guarded writes: saves, refused while the records load or are applied and after the data
// proved unreadable, and deletes, which take the keys out of the registry as well.

#include "data/controllers/DataContainerController.h"

#include <memory>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "data/controllers/CallbackReport.h"
#include "data/providers/KeysStoringDictionaryDataProvider.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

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
        Callbacks::Report(callback, false, error);
        return;
    }
    dataContainer_->SaveAll(std::make_shared<PropertyDataMap>(GetContainerProperties()), isImmediate,
                            [callback](bool success, const std::string& saveError) {
                                Callbacks::Report(callback, success, saveError);
                            });
}

void DataContainerController::SaveProperties(const std::vector<std::shared_ptr<PropertyData>>& records,
                                             bool forceSynchronousSerialization, SaveCallback callback) {
    std::string error;
    if (!CanSaveProperties(error)) {
        Callbacks::Report(callback, false, error);
        return;
    }
    PropertyDataMap keyed;
    for (const auto& record : records) {
        if (!record) continue;
        if (!keyed.TryAdd(record->Key(), record)) {
            const ArgumentException duplicate("An item with the same key has already been added. Key: " + record->Key(),
                                              "propertiesData");
            Exceptions::Throw(duplicate);
            Callbacks::Report(callback, false, duplicate.what());
            return;
        }
    }
    dataContainer_->SaveProperties(keyed, forceSynchronousSerialization,
                                   [callback](bool success, const std::string& saveError) {
                                       Callbacks::Report(callback, success, saveError);
                                   });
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
        Callbacks::Report(callback, false);
        return false;
    }
    if (!HasContainer("delete properties")) {
        Callbacks::Report(callback, false);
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
                                       Callbacks::Report(callback, success);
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
                                         Callbacks::Report(callback, success);
                                     });
}

void DataContainerController::DeleteAllProperties(Callback callback) {
    if (!CanDelete("Deleting properties is not possible while properties are being set up.", callback)) return;
    RemoveContainerRecords(true);
    dataContainer_->DeleteAll([weak = Weak(), callback](bool success) {
        const auto self = weak.lock();
        if (!self || !success) {
            Callbacks::Report(callback, success && self);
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
        Callbacks::Report(callback, true);
        return;
    }
    dataContainer_->SaveAll(
        std::make_shared<PropertyDataMap>(), true,
        [key = Key(), provider = DataProvider(), callback](bool success, const std::string& error) {
            if (!success) {
                Log::ErrorFormat("Unable to store the cleared data of container '{0}'. Error: {1}", key, error);
                Callbacks::Report(callback, false);
                return;
            }
            // A dictionary container saves an empty set as no entries at all, which would read
            // as never stored: its key list stays, empty.
            const auto keysStoring = std::dynamic_pointer_cast<KeysStoringDictionaryDataProvider>(provider);
            if (!keysStoring) {
                Callbacks::Report(callback, true);
                return;
            }
            keysStoring->StoreEmptyKeyList([key, callback](bool stored) {
                if (!stored) Log::ErrorFormat("Unable to store the cleared data of container '{0}'. Error: {1}", key,
                                              std::string(DataContainer::ProviderSaveError));
                Callbacks::Report(callback, stored);
            });
        });
}

}  // namespace Halvoran::Data
