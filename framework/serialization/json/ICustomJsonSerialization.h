#pragma once

#include <memory>

#include "framework/properties/PropertyTree.h"

namespace Halvoran::Serialization::Json {

// A type that maps itself: the object mapping writes the tree that Serialize returns and reads
// through Deserialize, and looks at none of the type's fields. The mapping knows that a type
// implements it from the type's registration (Implements<ICustomJsonSerialization>()).
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    virtual void Deserialize(const std::shared_ptr<PropertyTree>& tree) = 0;
};

}  // namespace Halvoran::Serialization::Json
