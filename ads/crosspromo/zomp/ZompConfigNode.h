#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::CrossPromo::Zomp {

// Node "CrossPromo.Zomp": where the Zomp service is, which ad units are asked of it and the page
// that shows a banner image. The queue connector and the Zomp impression target read it.
class ZompConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr const char* ConfigKey = "CrossPromo.Zomp";
    static constexpr const char* DefaultNodeFileName = "Zomp Config Node";
    static constexpr const char* DevelopmentServiceUrl = "https://zomp-dev.tarvosk.invalid/";
    // The development host as it was first configured, without encryption (see UpgradeVersion).
    static constexpr const char* UnencryptedDevelopmentServiceUrl = "http://zomp-dev.tarvosk.invalid/";
    static constexpr const char* DefaultBannerHtmlContainer = "https://content.tarvosk.invalid/crosspromo/banner.html";
    static constexpr const char* DefaultEditorIdfa = "11122233-0000-0000-0000-000000000000";

    ZompConfigNode() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

    // Moves the development host to its encrypted address; true when it did.
    bool UpgradeVersion() override;

    std::string serviceUrl = DevelopmentServiceUrl;
    // No longer read: the application's identifier comes from the application metadata.
    std::string appStoreId;
    // The three below are for editor builds only.
    bool useDifferentAppIdInEditor = false;
    std::string applicationIdentifier;
    std::string editorIdfa = DefaultEditorIdfa;
    // The page every banner is shown in; it displays the banner image.
    std::string bannerHtmlContainer = DefaultBannerHtmlContainer;
    bool queryForBanners = true;
    bool queryForEmbeddedSquare = true;
    bool queryForInterstitials = true;
    bool queryForRewarded = true;

    HALVORAN_FIELDS(ZompConfigNode) {
        HALVORAN_FIELD(serviceUrl);
        HALVORAN_FIELD(appStoreId);
        HALVORAN_FIELD(useDifferentAppIdInEditor);
        HALVORAN_FIELD(applicationIdentifier);
        HALVORAN_FIELD(editorIdfa);
        HALVORAN_FIELD(bannerHtmlContainer);
        HALVORAN_FIELD(queryForBanners);
        HALVORAN_FIELD(queryForEmbeddedSquare);
        HALVORAN_FIELD(queryForInterstitials);
        HALVORAN_FIELD(queryForRewarded);
    }
};

}  // namespace Halvoran::CrossPromo::Zomp
