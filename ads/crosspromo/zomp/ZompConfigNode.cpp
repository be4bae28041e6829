/*
 * Replaces only a service address exactly equal to the old development one; others stay, and a
 * second call returns false.
 */
#include "ads/crosspromo/zomp/ZompConfigNode.h"

namespace Halvoran::CrossPromo::Zomp {

bool ZompConfigNode::UpgradeVersion() {
    if (serviceUrl != UnencryptedDevelopmentServiceUrl) return false;
    serviceUrl = DevelopmentServiceUrl;
    return true;
}

}  // namespace Halvoran::CrossPromo::Zomp
