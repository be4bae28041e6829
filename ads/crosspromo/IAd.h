#pragma once

#include "base/Event.h"

namespace Halvoran::CrossPromo {

// The contract of every cross-promotion ad object. Interstitial and rewarded objects stand for one
// showing; a banner can be hidden and shown again until destroyed. Main thread only.
class IAd {
public:
    virtual ~IAd() = default;

    virtual Event<>& Shown() = 0;
    virtual Event<>& Hidden() = 0;
    virtual Event<>& ShowFailed() = 0;
    virtual Event<>& Clicked() = 0;

    // Returns at once; the outcome comes later as Shown or ShowFailed, then Hidden.
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
};

}  // namespace Halvoran::CrossPromo
