#pragma once

#include <string>

namespace Halvoran::Data {

// A data profile: the key code uses, and the identifier its data is stored under.
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual const std::string& Key() const = 0;
    virtual const std::string& UniqueIdentifier() const = 0;
};

}  // namespace Halvoran::Data
