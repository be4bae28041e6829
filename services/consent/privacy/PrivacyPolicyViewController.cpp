/*
 * Carries the popup's close message from the plug-in to the PopupClosed event on the main thread.
 * Awake starts listening under the object's own name, and OnDestroy ends it.
 */
#include "services/consent/privacy/PrivacyPolicyViewController.h"

#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/NativeMessages.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::Consent {

void PrivacyPolicyViewController::Awake() {
    messages_ = ::Android::NativeMessages::Listen(
        GetGameObject().Name(), [alive = lifetime_.Token(), self = this](const std::string& method,
                                                                          const std::string& argument) {
            // The token is tested on the main thread, because the component may have been
            // destroyed since the message was posted; self is used only after that test.
            Utility::ThreadUtility::ExecuteOnMainThread([alive, self, method, argument] {
                if (alive && method == "NativePopupClosed") self->NativePopupClosed(argument);
            });
        });
}

void PrivacyPolicyViewController::OnDestroy() {
    messages_.Reset();
    lifetime_.Revoke();
}

void PrivacyPolicyViewController::NativePopupClosed(const std::string&) { popupClosed_.Invoke(); }

}  // namespace Halvoran::Consent
