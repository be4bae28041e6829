#pragma once

#include <string>

namespace Tarvosk::Quillora {

// Starts the mediation service's ad-quality module and passes the player's consent on to it.
class IronSourceAdQuality {
public:
    static void Start(const std::string& appKey);
    static void SetUserConsent(bool consent);
};

}  // namespace Tarvosk::Quillora
