/*
 * Declares the service that serves the store identifier and the legal addresses. The constructor
 * only keeps the environment; OnInitialize turns it into the node and identifier that the const
 * getters read afterwards. Both address getters go through ChooseUrl.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "framework/metadata/configuration/ApplicationMetadataConfigNode.h"

namespace Halvoran::Metadata {

class ApplicationMetadataService : public CoreService, public IApplicationMetadataService {
public:
    static constexpr const char* MobileViewUrlSuffix = "?layout=mobile";

    // Where the service finds its configuration, read when it is initialized; the registration
    // gives Core's.
    struct Environment {
        // Without one the service fails to initialize.
        std::shared_ptr<Config::Config> config;
    };

    explicit ApplicationMetadataService(Environment environment) : environment_(std::move(environment)) {}

    std::string StoreApplicationIdentifier() const override { return applicationIdentifier_; }
    // Overriding this name hides the interface's overload without arguments, which the using
    // declarations below bring back.
    std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const override;
    std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const override;
    using IApplicationMetadataService::GetPrivacyPolicyUrl;
    using IApplicationMetadataService::GetTermsOfServiceUrl;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override {}

private:
    using UrlField = std::string Configuration::LocalizedPrivacyPolicyUrls::*;
    using NodeUrlField = std::string Configuration::ApplicationMetadataConfigNode::*;
    // Both pointers must name the same kind of address, because the localized field replaces the
    // node field when a language matches.
    std::string ChooseUrl(NodeUrlField nodeField, UrlField localizedField, bool shouldGetMobileView) const;

    Environment environment_;
    // Null until OnInitialize has run; ChooseUrl takes that as "not initialized".
    std::shared_ptr<Configuration::ApplicationMetadataConfigNode> node_;
    // Empty until OnInitialize has got past its configuration check.
    std::string applicationIdentifier_;
};

}  // namespace Halvoran::Metadata
