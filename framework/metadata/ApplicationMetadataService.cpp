/*
 * Answers the interface's queries from a configuration node and a store identifier that
 * OnInitialize reads once. Both address getters hand ChooseUrl a pair of member pointers, one into
 * the node and one into its localized entries, so a single routine serves both addresses.
 * ChooseUrl starts from the node's general address, lets an entry for the device language replace
 * it, and appends the mobile suffix last. OnInitialize has to run first, since ChooseUrl throws
 * without a node.
 */
#include "framework/metadata/ApplicationMetadataService.h"

#include <algorithm>
#include <cctype>

#include "base/ExceptionTypes.h"
#include "framework/metadata/SystemLocaleProvider.h"
#include "platform/engine/Runtime.h"

namespace Halvoran::Metadata {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal gets no end for b and would read past a shorter
    // one. The characters are unsigned because tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

void ApplicationMetadataService::OnInitialize() {
    const auto& config = environment_.config;
    if (!config) throw InvalidOperationException("The application metadata service needs a configuration.");
    node_ = config->GetDeserializedPropertyTree<Configuration::ApplicationMetadataConfigNode>(
        Configuration::ApplicationMetadataConfigNode::ConfigKey);
    // A default node stands in for an absent one, so node_ is never null after a successful
    // initialization.
    if (!node_) node_ = std::make_shared<Configuration::ApplicationMetadataConfigNode>();
    applicationIdentifier_ = ::Engine::Runtime::Identifier();
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const {
    return ChooseUrl(&Configuration::ApplicationMetadataConfigNode::privacyPolicyUrl,
                     &Configuration::LocalizedPrivacyPolicyUrls::privacyPolicyUrl, shouldGetMobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const {
    return ChooseUrl(&Configuration::ApplicationMetadataConfigNode::termsOfServiceUrl,
                     &Configuration::LocalizedPrivacyPolicyUrls::termsOfServiceUrl, shouldGetMobileView);
}

std::string ApplicationMetadataService::ChooseUrl(NodeUrlField nodeField, UrlField localizedField,
                                                  bool shouldGetMobileView) const {
    if (!node_) throw InvalidOperationException("The application metadata service is not initialized.");
    std::string url = (*node_).*nodeField;
    if (!node_->localizedUrls.empty()) {
        // The language is asked for on each call, so a locale stored later takes effect at once.
        // Until one is stored it is "iv", the invariant culture's code.
        const auto language = SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName();
        const auto& entries = node_->localizedUrls;
        // The first matching entry wins when a language is listed twice; "DE" in the configuration
        // matches the device's "de".
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return EqualsIgnoringCase(entry.isoLanguageCode, language);
        });
        if (match != entries.end()) url = (*match).*localizedField;
    }
    if (shouldGetMobileView) url += MobileViewUrlSuffix;
    return url;
}

}  // namespace Halvoran::Metadata
