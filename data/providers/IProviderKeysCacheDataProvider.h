#pragma once

#include <memory>
#include <string>

#include "data/formatters/IFormatter.h"

namespace Halvoran::Data {

// What the key cache needs of its provider: the identifiers that name the stored key list, the
// formatter's removal list, and text access by full storage key.
class IProviderKeysCacheDataProvider {
public:
    virtual ~IProviderKeysCacheDataProvider() = default;
    virtual const std::string& DataIdentifier() const = 0;
    virtual void SetDataIdentifier(std::string dataIdentifier) = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
    virtual void SetProfileIdentifier(std::string profileIdentifier) = 0;
    virtual const std::shared_ptr<IDictionaryProviderFormatter>& Formatter() const = 0;
    virtual void SetFormatter(std::shared_ptr<IDictionaryProviderFormatter> formatter) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace Halvoran::Data
