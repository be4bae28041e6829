#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/plugins/PluginResult.h"
#include "framework/plugins/IFacebook.h"

namespace Halvoran::Plugins {

// The native social plug-ins. Only Facebook is offered; the other networks are none.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // None when the platform offers no Facebook plug-in.
    virtual std::shared_ptr<Social::IFacebook> Facebook() const = 0;
    virtual PluginResult OpenSharePanel(const std::vector<std::string>& messages, const std::string& mailTitle,
                                        float screenX, float screenY) = 0;
    virtual PluginResult OpenSharePanel(const std::string& message, const std::string& pictureUrl,
                                        const std::string& mailTitle) = 0;
};

}  // namespace Halvoran::Plugins
