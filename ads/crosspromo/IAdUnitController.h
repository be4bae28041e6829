#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Halvoran::CrossPromo {

class IAd;
struct WaterfallEntry;

// The contract the cross-promotion service uses for each of its four ad unit controllers: one ad
// queue per placement built from the waterfall, and a fresh ad object per hand-out.
class IAdUnitController {
public:
    virtual ~IAdUnitController() = default;

    // False until a waterfall has been set once.
    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // A new ad for the next ready element of the placement's queue, or none.
    virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
    // Replaces every queue by those of the entries and starts their first downloads.
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
    // Moves the placement's queue to its next ad (called at every executed impression).
    virtual void AdvanceQueue(const std::string& placement) = 0;
};

}  // namespace Halvoran::CrossPromo
