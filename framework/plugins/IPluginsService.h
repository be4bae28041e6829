#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/plugins/IConfig.h"
#include "framework/plugins/ISocial.h"
#include "framework/plugins/ISystem.h"
#include "framework/plugins/ITracking.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Plugins {

// The native plug-ins service (Core::Plugins).
class IPluginsService : public virtual ICoreService {
public:
    // Raised once at the end of the service's own initialization, after its configuration and
    // social plug-ins have started.
    virtual Event<>& Initialized() = 0;
    virtual std::shared_ptr<IConfig> Config() const = 0;
    // The analytics tracker; may be none.
    virtual std::shared_ptr<ITracking> Tracking() const = 0;
    virtual std::shared_ptr<ISystem> System() const = 0;
    // The social plug-ins; none where the plug-in set offers none (the in-memory test plug-ins).
    virtual std::shared_ptr<ISocial> Social() const { return nullptr; }
};

}  // namespace Halvoran::Plugins
