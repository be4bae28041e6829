#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.h"
#include "framework/config/Config.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// The simplest consent view: the system popup with the legal links and one acknowledge button.
// Acknowledging is acceptance, so every asked type comes back Granted. The popup tells its close
// to the receiver object "core_default_pp_tos_view", which lives only while a popup is open.
class PrivacyPolicyView : public IConsentView {
public:
    static constexpr const char* ProxyObjectName = "core_default_pp_tos_view";
    static constexpr const char* PopupClassName = "com.tarvosk.privacy.PrivacyPopup";

    // What the view reads when it shows; the registration fills it from Core. The localization
    // and metadata lookups may find nothing.
    struct Environment {
        std::function<std::shared_ptr<Config::Config>()> config;
        std::function<std::shared_ptr<Localization::ILocalizationService>()> localization;
        std::function<std::shared_ptr<Metadata::IApplicationMetadataService>()> applicationMetadata;
    };

    explicit PrivacyPolicyView(Environment environment);
    ~PrivacyPolicyView() override;

    ConsentType SupportedConsentTypes() const override {
        return ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling |
               ConsentType::Over16YearsOld;
    }
    Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) override;

private:
    void OnPopupClosed();

    Environment environment_;
    std::optional<TaskCompletionSource<bool>> taskCompletionSource_;
    ScopedSubscription popupClosed_;
};

}  // namespace Halvoran::Consent
