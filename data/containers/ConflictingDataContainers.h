#pragma once

#include <memory>
#include <string>

#include "base/OrderedMap.h"

namespace Halvoran::Data {

class DataContainer;

// The container as loaded now and the competing copy of its data.
struct ConflictingDataContainers {
    std::shared_ptr<DataContainer> CurrentDataContainer;
    std::shared_ptr<DataContainer> AlternativeDataContainer;
};

// Profile unique identifier -> the conflicting pair of that profile.
using ConflictingDataContainersMap = OrderedMap<std::string, ConflictingDataContainers>;

}  // namespace Halvoran::Data
