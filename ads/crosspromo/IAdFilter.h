#pragma once

#include <string>

namespace Halvoran::CrossPromo {

// What the filter is asked about an ad. The queues set bundleId and numericId to the promoted
// app's identifier and name to its display name; the two device identifiers stay empty.
struct AdFilterArgs {
    std::string bundleId;
    std::string numericId;
    std::string advertisingIdentifier;
    std::string idfv;
    std::string name;

    bool operator==(const AdFilterArgs&) const = default;
};

// Decides whether an ad may be shown (for example: not for an app that is installed already).
class IAdFilter {
public:
    virtual ~IAdFilter() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanShowAd(const AdFilterArgs& args) = 0;
};

}  // namespace Halvoran::CrossPromo
