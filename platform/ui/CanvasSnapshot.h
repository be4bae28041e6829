#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {

class Canvas;

// A drawn screen: RGBA pixels, 8 bits a channel, rows from the top, every pixel opaque.
struct SnapshotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA; out of range is an
    // ArgumentOutOfRangeException.
    std::uint32_t GetPixel(int x, int y) const;
};

// Draws UI canvases into a picture so that a person can look at a screen; nothing checks
// pixels against a reference. Root canvases in a screen-space mode are drawn (a world-space
// canvas has no place on the screen), each with the canvases nested in it, in ascending
// sorting order; a nested canvas that overrides sorting is placed by its own order, any other
// draws with its parent. Within a canvas the graphics draw depth first, later ones over earlier
// ones, each blended with its colour's alpha times the alpha its canvas groups leave it:
// images fill their rectangle (a sprite as a hatched placeholder with its name), raw images show
// their texture tinted by their colour, labels write their text upper-left aligned and word-
// wrapped in the built-in dot font, a line as high as the font size. Inactive objects, disabled
// graphics and the content of a disabled canvas are not drawn. The screen starts black, or as a
// picture handed in shows it (the 3D world drawn under the UI).
//
// Colours are written as they are held, a channel of 1 as 255, without gamma.
class CanvasSnapshot {
public:
    static constexpr Engine::Color Background = Engine::Color::Black();

    // Every running root canvas, in the order they started running, once the canvases have been
    // fitted to the screen: over a black picture at the screen's size, or over the background
    // given, whatever its size (its lower-left corner is the screen's origin).
    static SnapshotImage DrawScreen(SnapshotImage background = {});
    // These root canvases (nested ones are taken from their roots), a picture of that many
    // pixels whose lower-left corner is the screen's origin. Sizes below 1 count as 1.
    static SnapshotImage Draw(const std::vector<Ref<Canvas>>& canvases, int width, int height);
    // The same over a picture already made; one whose pixels do not match its size is an
    // ArgumentException.
    static SnapshotImage DrawOver(const std::vector<Ref<Canvas>>& canvases, SnapshotImage background);

    // Writes the picture to the file as PNG (8-bit RGBA, deflated fast: a screen is written for
    // a person to look at, often every few frames, so the time counts more than the bytes),
    // replacing it; false with the reason in `error` when it cannot be written.
    static bool WritePng(const SnapshotImage& image, const std::string& path, std::string& error);
};

}  // namespace Engine::UI
