#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/containers/DataContainer.h"
#include "data/formatters/IFormatter.h"

namespace Halvoran::Data {

// A container that stores every property as its own text under the property's key, so that its
// provider keeps one entry per property and a save writes only the entries it names.
class DictionaryDataContainer : public DataContainer {
public:
    DictionaryDataContainer() = default;

    bool TryLoadAll(std::shared_ptr<PropertyDataMap>& propertiesData,
                    const DeserializationExceptionHandler& deserializationExceptionHandler) override;
    bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) override;
    void SaveAll(const std::shared_ptr<PropertyDataMap>& propertiesData, bool forceSynchronousSerialization,
                 SaveCallback callback) override;
    void SaveProperties(const PropertyDataMap& propertiesData, bool forceSynchronousSerialization,
                        SaveCallback callback) override;
    void SaveProperty(const std::shared_ptr<PropertyData>& propertyData, bool forceSynchronousSerialization,
                      SavePropertyCallback callback) override;
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, Callback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                          Callback callback) override;

protected:
    void OnFormatterCreated(const std::string& formatterTypeName) override;
    bool HasFormatterView() const override { return containerFormatter_ != nullptr; }

private:
    using SerializedCallback = std::function<void(bool success, DataMap texts, const std::string& error)>;

    // Serializes the records one after another (the next starts when the previous result has
    // arrived), collecting key -> text; stops at the first failure, which it logs.
    void SerializeSequentially(const PropertyDataMap& records, bool force, SerializedCallback callback);
    // Stores the formatter's entries without the given keys; false when one is not stored.
    void DeleteStored(const std::vector<std::string>& keys, Callback callback);

    std::shared_ptr<IDictionaryContainerFormatter> containerFormatter_;
};

}  // namespace Halvoran::Data
