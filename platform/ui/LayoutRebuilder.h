#pragma once

#include "platform/ui/RectTransform.h"

namespace Engine::UI {

// Runs the layout of a rectangle's subtree now: deepest rectangles first, each fitted to its
// content (ContentSizeFitter) before its layout group arranges its children.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

}  // namespace Engine::UI
