#pragma once

#include "platform/engine/Rect.h"

namespace Engine {

// The device's screen in pixels, origin at the lower left. Headless, the driver or a test sets
// it; a fresh process (and PlayerLoop::Reset) starts from a portrait phone with a notch.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2340;
    // The notch takes the top of the default screen.
    static constexpr int DefaultTopInset = 96;

    static int Width();
    static int Height();
    // Both sides 1 or more; anything else is refused. The safe area goes back to the whole
    // screen, as a device without cut-outs reports it.
    static void SetResolution(int width, int height);

    // The part of the screen that no notch or rounded corner covers.
    static Rect SafeArea();
    // Refused unless it lies inside the screen with no negative size.
    static void SetSafeArea(const Rect& area);
};

}  // namespace Engine
