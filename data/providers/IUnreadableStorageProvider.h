#pragma once

#include <exception>
#include <string>

namespace Halvoran::Data {

// A provider whose storage holds its entries inside one record of its own format (an envelope,
// a file): when that record cannot be read there are no entries to hand to the container, yet
// the storage is reachable and must not be taken for empty. Such a provider initializes, holds
// nothing, refuses every save, and tells the container's load what it found, so that the
// container reports it like an unreadable entry (logged, kept aside in a dump).
class IUnreadableStorageProvider {
public:
    virtual ~IUnreadableStorageProvider() = default;
    // Whether the last read found a record it could not read.
    virtual bool IsDataUnreadable() const = 0;
    // Why, and the record as it was stored; meaningful only while IsDataUnreadable.
    virtual std::exception_ptr UnreadableDataError() const = 0;
    virtual const std::string& UnreadableStoredText() const = 0;
};

}  // namespace Halvoran::Data
