#pragma once

#include <vector>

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
    // The function keys, as the engine numbers them.
    F1 = 282,
    F2 = 283,
    F3 = 284,
    F4 = 285,
    F5 = 286,
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as a frame sees it.
struct Touch {
    int fingerId = 0;
    // Screen pixels from the lower left, and the movement since the frame before.
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // The finger went down since the frame before. A finger lifted again before this frame (a
    // quick tap) shows once, with phase Ended and this set.
    bool pressedThisFrame = false;

    bool Lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Per-frame input of the fingers and the keyboard. The platform (here the driver or a test)
// reports what happened between frames; the next frame sees it from its start to its end, and
// the frame after forgets the went-down and went-up flags again. A finger lifted and put down
// again between two frames ends in the first frame and begins anew in the next, so a frame
// never sees one finger twice.
class Input {
public:
    // The finger that the pointer functions report and read: the primary pointer.
    static constexpr int PrimaryFingerId = 0;

    // Button 0 is the primary pointer (the primary finger); other buttons never go down headless.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // In screen pixels from the lower left; where the pointer last was.
    static glm::vec2 MousePosition();
    static bool GetKeyDown(KeyCode key);

    // The fingers this frame sees (held, and lifted since the frame before), in the order they
    // went down.
    static int TouchCount();
    static const std::vector<Touch>& Touches();
    // Index out of range is refused.
    static const Touch& GetTouch(int index);

    // What the platform reports, seen by the next frame. Finger ids are 0 or more. A press of a
    // finger already down moves it; a move or a release of a finger that is not down only moves
    // where it is.
    static void BeginTouch(int fingerId, const glm::vec2& position);
    static void MoveTouch(int fingerId, const glm::vec2& position);
    static void EndTouch(int fingerId, const glm::vec2& position);
    // The system took the finger away (a call came in, a gesture of the system).
    static void CancelTouch(int fingerId);

    // The same for the primary finger. A press and a release before the same frame both show
    // in it, as a quick tap does.
    static void PressPointer(const glm::vec2& position);
    static void ReleasePointer(const glm::vec2& position);
    static void MovePointer(const glm::vec2& position);
    static void PressKey(KeyCode key);
};

}  // namespace Engine
