#pragma once

namespace Halvoran {

// Told when the object mapping has finished reading the object (configuration nodes complete
// themselves here). Known to the mapping from the type's registration.
class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;
    // sender: the object that finished the read, or null when the mapping has none to name.
    virtual void OnDeserialization(const void* sender) = 0;
};

}  // namespace Halvoran
