/*
 * Shows the Android legal popup and turns its close into a consent result. Show creates a named
 * receiver object, subscribes to its close event, gathers texts and links from the environment,
 * and then makes the static Java calls. When the receiver reports the close, OnPopupClosed drops
 * the receiver and completes an inner bool task, whose continuation builds the result the caller
 * is waiting for. The optional completion source doubles as the busy flag, so a second Show is
 * refused while one is pending.
 */
#include "services/consent/privacy/PrivacyPolicyView.h"

#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/native/NativeProxyUtility.h"
#include "platform/android/JavaObject.h"
#include "services/consent/privacy/PrivacyPolicyViewConfigNode.h"
#include "services/consent/privacy/PrivacyPolicyViewController.h"

namespace Halvoran::Consent {

using Native::NativeProxyUtility;

PrivacyPolicyView::PrivacyPolicyView(Environment environment) : environment_(std::move(environment)) {}

// The subscription is held from Show until the close or a failed popup call, so it tells whether
// there is a receiver to remove.
PrivacyPolicyView::~PrivacyPolicyView() {
    // A view that goes while its popup is open takes its receiver along.
    if (popupClosed_) {
        popupClosed_.Reset();
        NativeProxyUtility::RemoveNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
    }
}

Task<ConsentViewResult> PrivacyPolicyView::Show(const std::vector<ConsentState>& consentsStates) {
    if (taskCompletionSource_)
        return Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("Can't show multiple consent screens at once"));

    taskCompletionSource_.emplace();
    auto closed = taskCompletionSource_->GetTask();
    // The receiver and its subscription come before the popup calls, so a close message has
    // somewhere to go from the start.
    const auto receiver = NativeProxyUtility::GetOrAddNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
    popupClosed_ = receiver->PopupClosed().Subscribe([this] { OnPopupClosed(); });

    const auto metadata = environment_.applicationMetadata ? environment_.applicationMetadata() : nullptr;
    const std::string privacyPolicyUrl = metadata ? metadata->GetPrivacyPolicyUrl(false) : std::string();
    const std::string termsOfServiceUrl = metadata ? metadata->GetTermsOfServiceUrl(false) : std::string();

    const auto config = environment_.config ? environment_.config() : nullptr;
    auto node = config ? config->GetDeserializedPropertyTree<PrivacyPolicyViewConfigNode>(
                             PrivacyPolicyViewConfigNode::ConfigKey)
                       : nullptr;
    // A default node still asks for localization: with a service its keys are looked up, without
    // one the fixed texts stay.
    if (!node) node = std::make_shared<PrivacyPolicyViewConfigNode>();

    try {
        const ::Android::JavaClass popup(PopupClassName);
        popup.CallStatic<void>("ConfigureTosAndPrivacyPolicyPopup", node->pauseEngineWhenDisplayingPopup);

        std::string title = node->popupTitleText;
        std::string content = node->popupContentText;
        std::string privacyPolicyLabel = node->privacyPolicyButtonLabelText;
        std::string termsOfServiceLabel = node->termsOfServiceButtonLabelText;
        std::string acknowledgeLabel = node->acknowledgeButtonLabelText;
        std::string cancelMessage = node->cancelMessageText;
        const auto localization = environment_.localization ? environment_.localization() : nullptr;
        if (!localization) {
            if (node->useLocalizationModule)
                Log::Error("There is no Localization module in the project. Check your Privacy Policy View Config Node.");
        } else if (node->useLocalizationModule) {
            title = localization->GetString(node->popupTitleKey);
            content = localization->GetString(node->popupContentKey);
            privacyPolicyLabel = localization->GetString(node->privacyPolicyButtonLabelKey);
            termsOfServiceLabel = localization->GetString(node->termsOfServiceButtonLabelKey);
            acknowledgeLabel = localization->GetString(node->acknowledgeButtonLabelKey);
            cancelMessage = localization->GetString(node->cancelMessageKey);
        }
        // Eight strings in a row, so the compiler can't catch a swap. Terms come before privacy in
        // both the label pair and the URL pair.
        popup.CallStatic<void>("ShowTosAndPrivacyPolicyPopup", title, content, termsOfServiceLabel, privacyPolicyLabel,
                               acknowledgeLabel, termsOfServiceUrl, privacyPolicyUrl, cancelMessage);
    } catch (...) {
        // No popup came up: nothing will close it, so the receiver goes and the view is free again.
        popupClosed_.Reset();
        NativeProxyUtility::RemoveNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
        taskCompletionSource_.reset();
        throw;
    }

    TaskCompletionSource<ConsentViewResult> result;
    auto task = result.GetTask();
    // The states are copied because the caller's vector may be gone by the time of the close.
    // Earlier statuses are ignored: PrivacyPolicy Denied and Analytics Denied go in, both come out
    // Granted.
    closed.Then([this, consentsStates, result](bool) mutable {
        // Freed before the result is set, so a caller that shows again from its own continuation
        // is not refused.
        taskCompletionSource_.reset();
        std::vector<ConsentState> granted;
        granted.reserve(consentsStates.size());
        for (const auto& state : consentsStates) granted.emplace_back(state.consentType, ConsentStatus::Granted);
        result.TrySetResult(ConsentViewResult(std::move(granted)));
    });
    return task;
}

void PrivacyPolicyView::OnPopupClosed() {
    popupClosed_.Reset();
    NativeProxyUtility::RemoveNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
    if (taskCompletionSource_) {
        // Completing the task may run the continuation from Show, which resets the member; the
        // local copy keeps the source alive through the call.
        auto source = *taskCompletionSource_;
        source.TrySetResult(true);
    }
}

}  // namespace Halvoran::Consent
