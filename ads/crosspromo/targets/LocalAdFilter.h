#pragma once

#include "ads/crosspromo/IAdFilter.h"

namespace Halvoran::CrossPromo {

// Hides the ads of apps the player has installed: an app is installed when the device's package
// manager has a launch intent for its package. Any failure of that question lets the ad through.
class LocalAdFilter final : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const AdFilterArgs& args) override;
};

// Lets every ad through; for editor builds, which have no package manager.
class EditorAdFilter final : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const AdFilterArgs&) override { return true; }
};

}  // namespace Halvoran::CrossPromo
