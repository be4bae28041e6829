#pragma once

#include <memory>
#include <string>

#include "data/providers/IDataProvider.h"

namespace Halvoran::Data {

// The data service's second interface: the storage end behind a container, for code that
// works with a provider directly.
//
// The class shares its name with the namespace; inside namespace Halvoran::Data, a TU that
// includes this header must write Halvoran::Data::X rather than Data::X.
class Data {
public:
    virtual ~Data() = default;
    // Null for an unknown container key.
    virtual std::shared_ptr<IDataProvider> GetDataProvider(const std::string& containerKey) = 0;
};

}  // namespace Halvoran::Data
