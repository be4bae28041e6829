#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"

namespace Android::Plugins {

// Stand-in of the native privacy popup, reached through the Android bridge as static calls on
// its class:
//   ConfigureTosAndPrivacyPolicyPopup(bool pauseEngine)
//   ShowTosAndPrivacyPolicyPopup(title, description, termsOfServiceButtonLabel,
//       privacyPolicyButtonLabel, acknowledgeButtonLabel, termsOfServiceUrl, privacyPolicyUrl,
//       cancelMessage)
// When the player acknowledges, the popup sends "NativePopupClosed" to the engine object
// "core_default_pp_tos_view" (NativeMessages), on the plug-in's own thread. Tests (and the
// driver) play the player with Close, or let each popup close by itself.
class PrivacyPopupPlugin : public std::enable_shared_from_this<PrivacyPopupPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.tarvosk.privacy.PrivacyPopup";
    static constexpr std::string_view ConfigureMethod = "ConfigureTosAndPrivacyPolicyPopup";
    static constexpr std::string_view ShowMethod = "ShowTosAndPrivacyPolicyPopup";
    static constexpr std::string_view ReceiverObjectName = "core_default_pp_tos_view";
    static constexpr std::string_view PopupClosedMessage = "NativePopupClosed";

    // The eight texts of one shown popup, in call order.
    struct Popup {
        std::string title;
        std::string description;
        std::string termsOfServiceButtonLabel;
        std::string privacyPolicyButtonLabel;
        std::string acknowledgeButtonLabel;
        std::string termsOfServiceUrl;
        std::string privacyPolicyUrl;
        std::string cancelMessage;
    };

    // Puts a new plug-in under its class, replacing one installed before.
    static std::shared_ptr<PrivacyPopupPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<PrivacyPopupPlugin> Installed();

    ~PrivacyPopupPlugin();

    // Acknowledges the open popup: its close message goes out on the plug-in thread. False when
    // no popup is open.
    bool Close();
    // Each popup shown from now on is acknowledged at once (on the plug-in thread).
    void SetCloseAutomatically(bool closeAutomatically);

    // The last pause flag configured; none before the first configuration.
    std::optional<bool> PauseEngine() const;
    // Every popup shown, in order.
    std::vector<Popup> Shown() const;
    bool IsOpen() const;
    // Every call with its arguments as text ("ConfigureTosAndPrivacyPolicyPopup true").
    std::vector<std::string> Calls() const;

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

private:
    PrivacyPopupPlugin();
    void DefineClass();
    void PostClose();

    mutable std::mutex mutex_;
    std::optional<bool> pauseEngine_;
    std::vector<Popup> shown_;
    std::vector<std::string> calls_;
    bool open_ = false;
    bool closeAutomatically_ = false;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
