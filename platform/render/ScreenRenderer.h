#pragma once

#include <string>

#include "platform/ui/CanvasSnapshot.h"

namespace Engine::Render {

// Pictures of the screen as the device would show it: the 3D world the running cameras see
// (WorldPass), with the UI canvases drawn over it as CanvasSnapshot draws them. The drawing goes
// through one offscreen OpenGL context, made on the first picture and kept for the process; a
// run that asks for no picture makes none. Where the machine cannot make one, that is said once
// in the engine's log (a warning with the reason) and the pictures show the canvases alone.
// Main thread only.
class ScreenRenderer {
public:
    // Whether the world can be drawn; the first ask makes the context.
    static bool IsAvailable();
    // What the driver gave ("4.5 (Core Profile) Mesa … / llvmpipe …"), or why there is none.
    static std::string Description();

    // The world and the canvases over it at the screen's size; the canvases alone on black
    // without a context.
    static UI::SnapshotImage DrawScreen();
    // The world alone at the screen's size, black where no camera draws (and all black without
    // a context).
    static UI::SnapshotImage DrawWorld();

    // For tests of the canvases-only path: while refused, no context is made (one made before
    // is let go); allowing again lets the next picture make a fresh one, and say again if it
    // cannot.
    static void SetRefusedForTesting(bool refused);
};

}  // namespace Engine::Render
