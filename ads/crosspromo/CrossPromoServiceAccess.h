#pragma once

#include <functional>
#include <memory>

namespace Halvoran::CrossPromo {

class CrossPromoService;

// How the controllers and the ad objects reach the cross-promotion service: the running one
// (Core::GetService) in the program, a service of their own in tests. May answer none.
using CrossPromoServiceAccess = std::function<std::shared_ptr<CrossPromoService>()>;

// The service the framework runs now.
CrossPromoServiceAccess RunningCrossPromoService();

}  // namespace Halvoran::CrossPromo
