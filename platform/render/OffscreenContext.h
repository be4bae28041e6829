#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlFunctions.h"
#include "platform/ui/CanvasSnapshot.h"

namespace Engine::Render {

// An OpenGL context without a display: OSMesa's software rasteriser (llvmpipe) drawing into a
// colour and depth buffer in memory. The core profile of OpenGL 4.5 is asked for, and 3.3 (what
// the drawing needs) taken when that is all the driver gives. Main thread only.
class OffscreenContext {
public:
    // A context current on this thread, or none with the reason in `error`.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);

    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    const GlFunctions& Gl() const { return gl_; }
    // "4.5 (Core Profile) Mesa … / llvmpipe …": what the driver gave.
    const std::string& Description() const { return description_; }

    // Draws into a buffer of that many pixels from now on (kept while the size stays); false
    // when the driver refuses the size.
    bool Bind(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Waits for the drawing and copies the buffer out: rows from the top, every pixel opaque.
    UI::SnapshotImage Read();

private:
    struct Handle;
    OffscreenContext() = default;

    std::unique_ptr<Handle> handle_;
    GlFunctions gl_;
    std::string description_;
    std::vector<std::uint8_t> buffer_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine::Render
