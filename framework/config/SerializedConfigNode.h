#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/config/ConfigNode.h"
#include "framework/serialization/json/IGenericDataProvider.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Config {

using Serialization::Json::IGenericDataProvider;

// A node that keeps part of its content as generic data: a property tree stored with the asset
// as JSON text (serializedGenericData), read into a tree on first use. Changes to the tree are
// written back into the text when the node is marked dirty and the engine stores the asset.
class SerializedConfigNode : public ConfigNode, public IGenericDataProvider {
public:
    ~SerializedConfigNode() override = default;

    // Throws InvalidJsonFormatException when the stored text is not valid JSON: the content is
    // the node's own, and an empty tree in its place would be written back over it.
    std::shared_ptr<PropertyTree> GenericData() override;
    std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) override;
    std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) override;
    // Also tells the editor that the node no longer shows the configuration's text.
    void MarkDirty() override;
    void UpdateIfDirty() override;

    // The engine's storage hooks of the asset: before it stores the node, the tree is written
    // back; after it loaded one, the tree is read on first use.
    void OnBeforeSerialize() { UpdateIfDirty(); }
    void OnAfterDeserialize() {}

    const std::string& SerializedGenericData() const { return serializedGenericData; }
    bool IsDirty() const { return isDirty; }

protected:
    explicit SerializedConfigNode(std::string name = {}) : ConfigNode(std::move(name)) {}

private:
    std::shared_ptr<PropertyTree> Walk(std::string_view path, bool create);

    std::string serializedGenericData;
    std::shared_ptr<PropertyTree> genericData;
    bool isDirty = false;

public:
    HALVORAN_FIELDS(SerializedConfigNode) {
        HALVORAN_FIELD(serializedGenericData).NonPublic().Mark<SerializeFieldAttribute>();
    }
};

}  // namespace Halvoran::Config
