#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "services/consent/ConsentTypes.h"
#include "services/consent/screens/ConsentScreenConfigNode.h"
#include "services/consent/screens/ConsentScreenNativeProxyWrapper.h"
#include "services/consent/screens/ConsentScreenRecords.h"

namespace Halvoran::Consent {

// A consent view drawn by the native consent-screen plug-in: the request is built from the given
// states and node "consentScreen", the plug-in shows it, and its response becomes one Granted or
// Denied state per given type. Every failure on the way (no bridge, a failing plug-in call, an
// answer that is no response) is an error result: nothing is decided then.
class ConsentScreenBase : public IConsentView, public std::enable_shared_from_this<ConsentScreenBase> {
public:
    // What the screen reads when it shows; the registration fills it from Core. Any of them may
    // find nothing.
    struct Environment {
        std::function<std::shared_ptr<Config::Config>()> config;
        std::function<std::shared_ptr<Localization::ILocalizationService>()> localization;
        std::function<std::shared_ptr<Metadata::IApplicationMetadataService>()> applicationMetadata;
        // The platform's bridge, made on the first show.
        std::function<std::shared_ptr<ConsentScreenNativeProxyWrapper>()> createBridge;
    };

    explicit ConsentScreenBase(Environment environment);

    Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) override;

    virtual bool SupportsConsentManagement() const = 0;
    // The view's name in log lines.
    virtual std::string ClassName() const = 0;

    // The request for these states, with the node's texts looked up (localized) or as written.
    ConsentRequest PrepareRequest(const ConsentScreenConfigNode& config, const std::vector<ConsentState>& consentsStates,
                                  bool localized) const;

    // One state per given state, in order: Granted when an entry of the response is granted and
    // decides every bit of the state's type, else Denied.
    static std::vector<ConsentState> MapResponse(const ConsentResponse& response,
                                                 const std::vector<ConsentState>& consentsStates);

protected:
    // The texts and addresses of one request.
    struct Texts {
        const ConsentScreenConfigNode& config;
        bool localized;
        std::shared_ptr<Localization::ILocalizationService> localization;
        std::string privacyPolicyUrl;
        std::string termsOfServiceUrl;

        // The key's text when localized, else the fixed text.
        std::string Get(const std::string& key, const std::string& text) const;
    };

    virtual ConsentRequest PrepareConsentRequest(const Texts& texts,
                                                 const std::vector<ConsentState>& consentsStates) const = 0;

    // The entries both screens show.
    static Consent ProfilingConsent(const Texts& texts, const std::vector<ConsentState>& consentsStates);
    static Consent AnalyticsConsent(const Texts& texts, const std::vector<ConsentState>& consentsStates);

    static bool Contains(const std::vector<ConsentState>& consentsStates, ConsentType type);
    // Whether the first state of one of the types is Granted.
    static bool IsGranted(const std::vector<ConsentState>& consentsStates, ConsentType types);

private:
    Environment environment_;
    std::shared_ptr<ConsentScreenNativeProxyWrapper> lazyNativeProxy_;
    std::optional<TaskCompletionSource<ConsentScreenAnswer>> taskCompletionSource_;
};

}  // namespace Halvoran::Consent
