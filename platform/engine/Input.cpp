#include "platform/engine/Input.h"

#include <limits>
#include <set>

#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

struct FrameInput {
    bool pointerDown = false;
    bool pointerUp = false;
    std::set<KeyCode> keysDown;
};

struct InputState {
    FrameInput pending;  // reported since the last frame began
    FrameInput current;  // what this frame sees
    glm::vec2 pendingPosition{0.0f};
    glm::vec2 position{0.0f};
    bool pendingHeld = false;
    bool held = false;
};

InputState& State() {
    static InputState state;
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { state = InputState{}; });
        // First of everything before Update, so that UI event routing and every behaviour of
        // the frame read the same input.
        PlayerLoop::AddFrameHook(
            FramePhase::BeforeUpdate,
            [] {
                state.current = std::move(state.pending);
                state.pending = FrameInput{};
                state.position = state.pendingPosition;
                state.held = state.pendingHeld;
            },
            std::numeric_limits<int>::min());
        return true;
    }();
    (void)hooked;
    return state;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().current.pointerDown; }

bool Input::GetMouseButtonUp(int button) { return button == 0 && State().current.pointerUp; }

bool Input::GetMouseButton(int button) {
    const auto& s = State();
    return button == 0 && (s.held || s.current.pointerDown);
}

glm::vec2 Input::MousePosition() { return State().position; }

bool Input::GetKeyDown(KeyCode key) { return State().current.keysDown.contains(key); }

void Input::PressPointer(const glm::vec2& position) {
    auto& s = State();
    s.pending.pointerDown = true;
    s.pendingPosition = position;
    s.pendingHeld = true;
}

void Input::ReleasePointer(const glm::vec2& position) {
    auto& s = State();
    s.pending.pointerUp = true;
    s.pendingPosition = position;
    s.pendingHeld = false;
}

void Input::MovePointer(const glm::vec2& position) { State().pendingPosition = position; }

void Input::PressKey(KeyCode key) { State().pending.keysDown.insert(key); }

}  // namespace Engine
