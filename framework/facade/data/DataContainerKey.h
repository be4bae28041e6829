#pragma once

#include <string>
#include <utility>

namespace Halvoran::Data {

// The key of a data container, where a text value could be mistaken for it:
// GetProperty<std::string>(key, DataContainerKey("Local")).
struct DataContainerKey {
    explicit DataContainerKey(std::string key) : value(std::move(key)) {}
    std::string value;
};

}  // namespace Halvoran::Data
