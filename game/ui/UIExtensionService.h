#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/config/Config.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/services/CoreService.h"
#include "game/ui/UIExtensionConfig.h"

namespace Game {

// Holds the "uiExtension" node for the window layer, the menu pages and the system dialogs.
// Before it is initialized (and after) its questions are answered from the node's defaults.
class UIExtensionService : public Halvoran::CoreService {
public:
    // Where the service finds its configuration, read when it is initialized.
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit UIExtensionService(Environment environment) : environment_(std::move(environment)) {}

    // The node read at initialization; none while the service is not initialized.
    const std::shared_ptr<UIExtensionConfig>& ExtensionConfig() const { return extensionConfig_; }

    // Whether a modal window gets the dark backdrop: every window but those the node lists.
    bool IsWindowWithFade(const Halvoran::UI::IWindow& window) const;
    // The menu page right of (or left of) the page with that key; empty at either end and for a
    // key that is not a menu page.
    std::string GetRightMenuPage(std::string_view windowKey) const;
    std::string GetLeftMenuPage(std::string_view windowKey) const;
    float GetScreenChangeSwipeThreshold() const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    const UIExtensionConfig& Node() const;

    Environment environment_;
    std::shared_ptr<UIExtensionConfig> extensionConfig_;
};

}  // namespace Game
