#pragma once

#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "platform/engine/Component.h"

namespace Halvoran::Consent {

// The receiver of the privacy popup's close message, on the object the popup addresses by
// name. The message arrives on the plug-in's thread and is handled on the main thread.
class PrivacyPolicyViewController : public ::Engine::Component {
public:
    Event<>& PopupClosed() { return popupClosed_; }

    // The popup's message; its argument carries nothing.
    void NativePopupClosed(const std::string& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<> popupClosed_;
    ScopedSubscription messages_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Consent
