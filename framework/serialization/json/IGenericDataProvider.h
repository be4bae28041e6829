#pragma once

#include <memory>
#include <string_view>

#include "framework/properties/PropertyTree.h"

namespace Halvoran::Serialization::Json {

// An object that keeps, beside its fields, content the engine's asset storage cannot hold, as
// a property tree ("generic data") addressed by "/" paths.
class IGenericDataProvider {
public:
    virtual ~IGenericDataProvider() = default;
    virtual std::shared_ptr<PropertyTree> GenericData() = 0;
    virtual void MarkDirty() = 0;
    virtual void UpdateIfDirty() = 0;
    // The sub-tree at the path, or null as soon as a level is missing.
    virtual std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) = 0;
    // The same, creating each missing level as an empty sub-tree.
    virtual std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) = 0;
};

}  // namespace Halvoran::Serialization::Json
