/*
 * Keeps one process-wide screen size and safe area, which the static accessors read and write. The
 * first use builds the state and registers a player loop hook that puts the defaults back. A new
 * resolution replaces the safe area too, so a custom area has to be set after the resolution it
 * belongs to.
 */
#include "platform/engine/Screen.h"

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    // With the defaults this is 1080 by 2244 from y 0: the 96 pixels come off the top, as y grows
    // upwards.
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::DefaultWidth),
                  static_cast<float>(Screen::DefaultHeight - Screen::DefaultTopInset)};
};

ScreenState& Screens() {
    static ScreenState state;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { state = ScreenState{}; });
        return true;
    }();
    (void)resettable;
    return state;
}

}  // namespace

int Screen::Width() { return Screens().width; }

int Screen::Height() { return Screens().height; }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1)
        throw Halvoran::ArgumentOutOfRangeException("width", "The screen needs at least one pixel on each side.");
    auto& s = Screens();
    s.width = width;
    s.height = height;
    s.safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

Rect Screen::SafeArea() { return Screens().safeArea; }

void Screen::SetSafeArea(const Rect& area) {
    const auto& s = Screens();
    // A NaN in any of the four values fails its comparison, so it is refused as well, and the old
    // area stays.
    const bool inside = area.width >= 0.0f && area.height >= 0.0f && area.x >= 0.0f && area.y >= 0.0f &&
                        area.XMax() <= static_cast<float>(s.width) && area.YMax() <= static_cast<float>(s.height);
    if (!inside)
        throw Halvoran::ArgumentOutOfRangeException("area", "The safe area must lie inside the screen.");
    Screens().safeArea = area;
}

}  // namespace Engine
