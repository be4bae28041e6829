#pragma once

namespace Tarvosk::Quillora {

// The ad kinds as the ad analytics reports them; the numbers are part of the reports.
enum class AdType {
    interstitial = 0,
    rewarded = 1,
    banner = 2,
};

}  // namespace Tarvosk::Quillora
