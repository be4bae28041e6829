/*
 * Registers one impression target and two click targets with the factories, each under a name
 * written out as a string, so renaming a class leaves its registered name unchanged until the
 * string is edited too.
 */
#include "ads/crosspromo/targets/TargetsTypes.h"

#include "ads/crosspromo/targets/DefaultClickTarget.h"
#include "ads/crosspromo/targets/DefaultImpressionTarget.h"
#include "ads/crosspromo/targets/RedirectAndOpenStoreClickTarget.h"

namespace Halvoran::CrossPromo {

void AddDefaultTargets(CrossPromoFactories& factories) {
    factories.AddImpressionTarget<DefaultImpressionTarget>("Halvoran.CrossPromo.DefaultImpressionTarget");
    factories.AddClickTarget<RedirectAndOpenStoreClickTarget>("Halvoran.CrossPromo.RedirectAndOpenStoreClickTarget");
    factories.AddClickTarget<DefaultClickTarget>("Halvoran.CrossPromo.DefaultClickTarget");
}

}  // namespace Halvoran::CrossPromo
