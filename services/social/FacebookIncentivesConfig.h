#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::SocialIncentive {

// One incentive's settings: a reward that may be paid once per player.
struct IncentiveData {
    bool isEnabled = false;
    int rewardCount = 0;
    std::string rewardCurrency;
    // {0} receives rewardCount.
    std::string rewardDisplayFormat = "+{0}";

    HALVORAN_FIELDS(IncentiveData) {
        HALVORAN_FIELD(isEnabled);
        HALVORAN_FIELD(rewardCount);
        HALVORAN_FIELD(rewardCurrency);
        HALVORAN_FIELD(rewardDisplayFormat);
    }
};

// Node "facebookIncentives": the like and login rewards and the page a like opens. The title
// pays from the same node, so what the client shows is what the title grants.
class FacebookIncentivesConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "facebookIncentives";
    static constexpr const char* DefaultNodeFileName = "FacebookIncentivesConfig";

    FacebookIncentivesConfig() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

    std::string webpageUrl;
    // The login reward is paid also for a login this service did not start.
    bool rewardExternalLogin = true;
    IncentiveData likeIncentiveData;
    IncentiveData loginIncentiveData;

    HALVORAN_FIELDS(FacebookIncentivesConfig) {
        HALVORAN_FIELD(webpageUrl);
        HALVORAN_FIELD(rewardExternalLogin);
        HALVORAN_FIELD(likeIncentiveData);
        HALVORAN_FIELD(loginIncentiveData);
    }
};

}  // namespace Halvoran::SocialIncentive
