#include "ui/config/UIConfigNode.h"

#include <algorithm>

namespace Halvoran::UI {

PredefinedWindowsConfiguration::PredefinedWindowsConfiguration()
    : loadingWindow(std::string{}),
      activityWindow(std::string{}),
      preloadedWindowsTemplatesPaths{"UI/PredefinedWindows/ActivityWindow", "UI/PredefinedWindows/LoadingWindow",
                                     "UI/PredefinedWindows/MessageDialog"} {}

UIConfigNode::UIConfigNode()
    : ConfigNode(DefaultNodeFileName),
      safeAreaHorizontalBottomOffsetDevices{"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                            "iPhone11,4", "iPhone11,6", "iPhone11,8"} {}

void UIConfigNode::OnDeserialization(const void* sender) {
    // The configuration upgrades and validates the node once it is read.
    ConfigNode::OnDeserialization(sender);
}

bool UIConfigNode::Validate() {
    bool changed = ConfigNode::Validate();
    if (mainCanvas.name != MainCanvasName) {
        mainCanvas.name = MainCanvasName;
        changed = true;
    }
    return changed;
}

bool UIConfigNode::UpgradeVersion() {
    if (version >= CurrentVersion) return false;
    version = CurrentVersion;
    auto& predefined = predefinedWindowsConfiguration;
    auto& preloaded = predefined.preloadedWindowsTemplatesPaths;
    for (std::string* path : {&predefined.activityWindow.windowTemplatePath,
                              &predefined.loadingWindow.windowTemplatePath, &predefined.messageDialogTemplatePath}) {
        if (path->empty()) continue;
        if (std::find(preloaded.begin(), preloaded.end(), *path) == preloaded.end()) preloaded.push_back(*path);
        path->clear();
    }
    return true;
}

}  // namespace Halvoran::UI
