#pragma once

#include <string>

#include "base/Event.h"

namespace Halvoran::Plugins {

// The native plug-ins' configuration: remote parameters over local ones.
class IConfig {
public:
    virtual ~IConfig() = default;
    // The remote parameter of that name when it is not empty, else the local one when that is
    // not empty, else defaultValue.
    virtual std::string GetParameter(const std::string& key, const std::string& defaultValue) = 0;
    virtual Event<>& NewConfigDownloaded() = 0;
    // Whether this build is in store review; a plug-in set that cannot tell answers false.
    virtual bool IsInReview() { return false; }
};

}  // namespace Halvoran::Plugins
