#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Serialization::Json {

// A child reference of a node of the older generic-data form.
struct GenericObjectNodeChild {
    std::string name;
    std::string propertyGuid;

    HALVORAN_FIELDS(GenericObjectNodeChild) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(propertyGuid);
    }
};

// One node of the older generic-data form: a flat list of nodes that refer to their children
// by identifier.
struct GenericObjectNode {
    std::string propertyGuid;
    std::string path;
    std::string value;
    std::string type;
    std::vector<GenericObjectNodeChild> children;

    HALVORAN_FIELDS(GenericObjectNode) {
        HALVORAN_FIELD(propertyGuid);
        HALVORAN_FIELD(path);
        HALVORAN_FIELD(value);
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(children);
    }
};

// An object that still holds generic data in the older form.
class ILegacyGenericDataProvider {
public:
    virtual ~ILegacyGenericDataProvider() = default;
    // The nodes at the top, each placed at its path.
    virtual const std::vector<GenericObjectNode>& RootGenericObjects() const = 0;
    // Every node that a child reference may name.
    virtual const std::vector<GenericObjectNode>& GenericObjects() const = 0;
};

class LegacyGenericDataConverter {
public:
    // The generic-data tree of the older node list: each root node under the sub-trees its path
    // names, its type as "core_InstanceType", its value read as JSON when it is an object or
    // array and as "core_InstanceValue" otherwise, and each child under its name. A child
    // reference to an unknown node is skipped with a warning, and a node met again on its own
    // descent is not entered twice.
    static std::shared_ptr<PropertyTree> ConvertLegacyGenericDataToContainer(const ILegacyGenericDataProvider& provider);
};

}  // namespace Halvoran::Serialization::Json
