/*
 * Turns the presses, moves, lifts and keys reported between frames into one fixed picture per
 * frame. Reports wait in a queue for each finger until BeginFrame, hooked in ahead of Update, lets
 * Advance consume each queue up to the first lift and rebuilds the touch list. The mouse functions
 * read the primary finger's entry in that list, so they agree with the touch functions. Everything
 * lives in one state object, reached through Inputs, which also installs the hooks on first use.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <set>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

enum class Report { Begin, Move, End, Cancel };

struct Reported {
    Report kind;
    glm::vec2 position;
};

// Lives on between frames, and stays in the map after a lift so that the last position can still
// be read.
struct Finger {
    glm::vec2 position{0.0f};
    bool down = false;
    // Orders the frame's touches by when they went down.
    long long downSince = 0;
    // Kept in arrival order, since Advance stops at a lift and leaves the rest here.
    std::deque<Reported> pending;
};

struct InputState {
    std::map<int, Finger> fingers;
    // Counts presses of all fingers; each press takes the next number as its downSince.
    long long presses = 0;
    std::vector<Touch> touches;  // what this frame sees
    // Keys gathered for the next frame; a key reported twice before it counts once.
    std::set<KeyCode> pendingKeys;
    std::set<KeyCode> keys;
};

// Takes in what was reported for one finger up to its first lift: what the frame sees of it,
// when it sees it at all. Reports after a lift wait for the next frame.
bool Advance(InputState& state, int id, Finger& finger, Touch& touch) {
    auto& pending = finger.pending;
    if (!finger.down) {
        // Before a press, reports only move where the finger is.
        while (!pending.empty() && pending.front().kind != Report::Begin) {
            if (pending.front().kind != Report::Cancel) finger.position = pending.front().position;
            pending.pop_front();
        }
        // No press was waiting, so the frame has no touch for this finger, though its resting
        // position may have changed.
        if (pending.empty()) return false;
        finger.position = pending.front().position;
        finger.down = true;
        finger.downSince = ++state.presses;
        pending.pop_front();
        touch.pressedThisFrame = true;
    }
    // Read after a press has set the position, so the jump from where the finger last rested is
    // not counted as movement. A press at (10, 10) and a lift at (14, 10) in one frame give a
    // delta of (4, 0).
    const glm::vec2 before = finger.position;
    touch.fingerId = id;
    touch.phase = touch.pressedThisFrame ? TouchPhase::Began : TouchPhase::Stationary;
    while (!pending.empty()) {
        const Reported report = pending.front();
        pending.pop_front();
        if (report.kind == Report::Cancel) {
            touch.phase = TouchPhase::Canceled;
            finger.down = false;
            break;
        }
        // A press report for a finger already down also lands here and acts as a move;
        // pressedThisFrame is not set by it.
        finger.position = report.position;
        if (report.kind == Report::End) {
            touch.phase = TouchPhase::Ended;
            finger.down = false;
            break;
        }
    }
    touch.position = finger.position;
    touch.deltaPosition = finger.position - before;
    // Only a held finger becomes Moved: Began, Ended and Canceled keep their phase even with a
    // delta. The net movement decides, so a finger that moves away and back within one frame stays
    // Stationary.
    if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != glm::vec2(0.0f))
        touch.phase = TouchPhase::Moved;
    return true;
}

void BeginFrame(InputState& state) {
    state.keys = std::move(state.pendingKeys);
    // A moved-from set has no guaranteed content, so it is emptied explicitly; otherwise a key
    // could show in a second frame.
    state.pendingKeys.clear();
    std::vector<std::pair<long long, Touch>> seen;
    for (auto& [id, finger] : state.fingers) {
        Touch touch;
        if (!Advance(state, id, finger, touch)) continue;
        seen.emplace_back(finger.downSince, touch);
    }
    // The map yields fingers by id, but callers are promised press order. Press numbers are
    // unique, so there are no ties: if finger 3 went down as press 1 and finger 0 as press 2,
    // finger 3 comes first.
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    state.touches.clear();
    for (auto& [since, touch] : seen) state.touches.push_back(touch);
}

InputState& Inputs() {
    static InputState state;
    // A static initialiser runs once, so repeated calls do not add the hooks again.
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { state = InputState{}; });
        // First of everything before Update, so that UI event routing and every behaviour of
        // the frame read the same input.
        PlayerLoop::AddFrameHook(
            FramePhase::BeforeUpdate, [] { BeginFrame(state); }, std::numeric_limits<int>::min());
        return true;
    }();
    (void)hooked;
    return state;
}

// The pointer leads into the frame's touch list and must not be kept past the frame, as BeginFrame
// refills that list.
const Touch* Primary() {
    for (const auto& touch : Inputs().touches)
        if (touch.fingerId == Input::PrimaryFingerId) return &touch;
    return nullptr;
}

// A cancel takes the finger where it is: its position is not read.
void Queue(int fingerId, Report kind, const glm::vec2& position) {
    // Checked before the map is touched, so a refused id leaves no entry behind.
    if (fingerId < 0) throw Halvoran::ArgumentOutOfRangeException("fingerId", "Finger ids are 0 or more.");
    Inputs().fingers[fingerId].pending.push_back(Reported{kind, position});
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const Touch* primary = button == 0 ? Primary() : nullptr;
    return primary && primary->pressedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* primary = button == 0 ? Primary() : nullptr;
    return primary && primary->Lifted();
}

bool Input::GetMouseButton(int button) {
    const Touch* primary = button == 0 ? Primary() : nullptr;
    // A quick tap counts as held in its one frame although already lifted, so down, held and up
    // are all true together.
    return primary && (!primary->Lifted() || primary->pressedThisFrame);
}

glm::vec2 Input::MousePosition() {
    auto& fingers = Inputs().fingers;
    const auto primary = fingers.find(PrimaryFingerId);
    // Before the first report for the primary finger, the position reads as the origin.
    if (primary == fingers.end()) return glm::vec2(0.0f);
    // Where the frame saw it: reports still waiting belong to later frames.
    for (const auto& touch : Inputs().touches)
        if (touch.fingerId == PrimaryFingerId) return touch.position;
    return primary->second.position;
}

bool Input::GetKeyDown(KeyCode key) { return Inputs().keys.contains(key); }

int Input::TouchCount() { return static_cast<int>(Inputs().touches.size()); }

// Refers to the live list, whose contents change when the next frame begins; copy it to keep a
// frame's touches.
const std::vector<Touch>& Input::Touches() { return Inputs().touches; }

const Touch& Input::GetTouch(int index) {
    const auto& touches = Inputs().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw Halvoran::ArgumentOutOfRangeException("index", "There is no touch with this index in the frame.");
    return touches[static_cast<std::size_t>(index)];
}

void Input::BeginTouch(int fingerId, const glm::vec2& position) { Queue(fingerId, Report::Begin, position); }

void Input::MoveTouch(int fingerId, const glm::vec2& position) { Queue(fingerId, Report::Move, position); }

void Input::EndTouch(int fingerId, const glm::vec2& position) { Queue(fingerId, Report::End, position); }

void Input::CancelTouch(int fingerId) { Queue(fingerId, Report::Cancel, glm::vec2(0.0f)); }

void Input::PressPointer(const glm::vec2& position) { BeginTouch(PrimaryFingerId, position); }

void Input::ReleasePointer(const glm::vec2& position) { EndTouch(PrimaryFingerId, position); }

void Input::MovePointer(const glm::vec2& position) { MoveTouch(PrimaryFingerId, position); }

void Input::PressKey(KeyCode key) { Inputs().pendingKeys.insert(key); }

}  // namespace Engine
