/*
 * Forwards both static calls straight to Mediation::AdQuality and keeps no state, so their order
 * is the caller's concern.
 */
#include "ads/mediation/IronSourceAdQuality.h"

#include "platform/mediation/IronSource.h"

namespace Tarvosk::Quillora {

void IronSourceAdQuality::Start(const std::string& appKey) { Mediation::AdQuality::Initialize(appKey); }

void IronSourceAdQuality::SetUserConsent(bool consent) { Mediation::AdQuality::SetUserConsent(consent); }

}  // namespace Tarvosk::Quillora
