#pragma once

#include <glm/glm.hpp>

namespace Engine {

// Key codes by their ASCII values where they have one.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
};

// Per-frame input of the primary pointer and the keyboard. The platform (here the driver or a
// test) reports what happened between frames; the next frame sees it from its start to its end,
// and the frame after forgets the went-down and went-up flags again.
class Input {
public:
    // Button 0 is the primary pointer (the first touch); other buttons never go down headless.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // In screen pixels from the lower left; where the pointer last was.
    static glm::vec2 MousePosition();
    static bool GetKeyDown(KeyCode key);

    // What the platform reports, seen by the next frame. A press and a release before the same
    // frame both show in it, as a quick tap does.
    static void PressPointer(const glm::vec2& position);
    static void ReleasePointer(const glm::vec2& position);
    static void MovePointer(const glm::vec2& position);
    static void PressKey(KeyCode key);
};

}  // namespace Engine
