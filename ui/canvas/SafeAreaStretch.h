#pragma once

#include <utility>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/windows/ISafeAreaStretch.h"

namespace Halvoran::UI {

// Lets a part of a window reach past the canvas's safe-area inset to the screen edges: its
// rectangle covers its parent and is pushed outward by the paddings of the window's canvas.
class SafeAreaStretch : public ::Engine::Behaviour, public ISafeAreaStretch {
public:
    // The window service says whether the canvases are shrunk to the safe area; the
    // configuration holds the canvases.
    explicit SafeAreaStretch(Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    // Called when the window is bound to the hierarchy, for inactive components too.
    void Apply(const Window& window) override;

    bool alwaysAddSmallPadding = true;
    float smallPadding = 2.0f;
    bool stretchToTheRight = true;
    bool stretchToTheLeft = true;
    bool stretchToTheTop = true;
    bool stretchToTheBottom = true;

    HALVORAN_FIELDS(SafeAreaStretch) {
        HALVORAN_FIELD(alwaysAddSmallPadding);
        HALVORAN_FIELD(smallPadding);
        HALVORAN_FIELD(stretchToTheRight);
        HALVORAN_FIELD(stretchToTheLeft);
        HALVORAN_FIELD(stretchToTheTop);
        HALVORAN_FIELD(stretchToTheBottom);
    }

private:
    Widgets::WidgetEnvironment environment_;
};

}  // namespace Halvoran::UI
