#pragma once

#include <memory>

#include "framework/properties/SmartProperty.h"

namespace Halvoran::Data {

// Brings a stored value one format version forward. Converters are named by full type name in a
// property's definition, created with no arguments, and run in list order from the version the
// value was stored with; each gets the previous one's result.
class ISmartPropertyConverter {
public:
    virtual ~ISmartPropertyConverter() = default;
    // The converted value object; null when the value cannot be converted.
    virtual std::shared_ptr<ISmartProperty> ConvertSmartProperty(const std::shared_ptr<ISmartProperty>& smartProperty) = 0;
};

}  // namespace Halvoran::Data
