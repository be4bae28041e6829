/*
 * Drives simulated presses, touches and drags through the event system and checks which scene
 * object hears them when a camera's raycaster picks colliders. The fixture builds one fixed scene;
 * objects made by Handled carry a recorder, and the recorders append to one shared log, so the log
 * also shows the order of calls across objects. Input set by a test takes effect when the next
 * frame runs, which is why a RunFrame follows each step of a gesture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "support/CaseNames.h"
#include "support/RectFixtures.h"

namespace {

using namespace Engine::UI;
using glm::vec2;
using Log = std::vector<std::string>;

// Records the pointer calls its object receives: "<object>.<call>", presses with the finger
// ("@<id>"), drag movements with their delta.
class TouchRecorder final : public Engine::Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    explicit TouchRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void OnPointerDown(PointerEventData& data) override {
        // A copy, so a test can still read the press, with the raycast hit inside it, after the
        // frame that delivered it has ended.
        lastPress = data;
        Note(".down@" + std::to_string(data.pointerId));
    }
    void OnPointerUp(PointerEventData&) override { Note(".up"); }
    void OnPointerEnter(PointerEventData&) override { Note(".enter"); }
    void OnPointerExit(PointerEventData&) override { Note(".exit"); }
    void OnBeginDrag(PointerEventData&) override { Note(".beginDrag"); }
    void OnDrag(PointerEventData& data) override {
        Note(".drag " + std::to_string(int(data.delta.x)) + "," + std::to_string(int(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Note(".endDrag"); }

    PointerEventData lastPress;

private:
    void Note(const std::string& what) { log_->push_back(Name() + what); }
    std::shared_ptr<Log> log_;
};

// A 1000 x 1000 screen and a camera at (0, 0, -10) looking along +z with 90 degrees of view, so a
// point (x, y, z) shows at 500 + 500 (x, y) / (z + 10) pixels. In view: the ball at the centre
// (radius 0.5, 25 pixels), a pin whose collider is a child without handler at x -2 (400 pixels),
// a pane of glass without handler at x 2 (600 pixels), a low block at y -2 (400 pixels up from
// the bottom), and a wall behind them all that fills the screen.
class PhysicsRaycasterTests : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pixel positions in the tests hold only for this resolution together with the 90
        // degree view: tan 45 is 1, so half the screen, 500 pixels, covers as many units as the
        // point is deep.
        Engine::Screen::SetResolution(1000, 1000);
        auto events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::StandaloneInputModule>();

        auto cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);
        raycaster = cameraObject->AddComponent<Engine::PhysicsRaycaster>();

        ball = Handled("Ball", {0.0f, 0.0f, 0.0f});
        ball->SetLayer(BallLayer);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        auto pin = Handled("Pin", {-2.0f, 0.0f, 0.0f});
        // The collider sits on the child while the recorder sits on the pin, so a press here
        // reaches a handler only by climbing from the hit object to its parent.
        Box(*CreateChild(pin, "PinBody"), glm::vec3(1.0f));
        // Box returns the collider, through which the object's transform is then moved. The pane
        // has no recorder: a press on it must leave no entry instead of falling through to the
        // wall.
        Box(*Engine::GameObject::Create("Glass"), glm::vec3(1.0f)).GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        Box(*Handled("Low", {0.0f, -2.0f, 0.0f}), glm::vec3(1.0f));
        // The front face is 19.5 units from the camera, where the half width of 20 shows as 500 *
        // 20 / 19.5, about 513 pixels. That is more than the 500 from centre to edge, so the wall
        // reaches past the screen.
        Box(*Handled("Wall", {0.0f, 0.0f, 10.0f}), {40.0f, 40.0f, 1.0f});
    }

    Engine::Ref<Engine::GameObject> Handled(const std::string& name, const glm::vec3& at) {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<TouchRecorder>(log);
        return object;
    }

    static Engine::BoxCollider& Box(Engine::GameObject& object, const glm::vec3& size) {
        auto box = object.AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return *box;
    }

    // The objects whose handlers took a press at the point.
    Log PressedAt(vec2 at) {
        // Entries of an earlier press are dropped, so a test may call this several times and
        // compare each result alone.
        log->clear();
        Engine::Input::PressPointer(at);
        Engine::PlayerLoop::RunFrame();
        Engine::Input::ReleasePointer(at);
        Engine::PlayerLoop::RunFrame();
        Log pressed;
        for (const auto& entry : *log)
            if (entry.find(".down") != std::string::npos) pressed.push_back(entry);
        return pressed;
    }

    static constexpr int BallLayer = 8;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::PhysicsRaycaster> raycaster;
    Engine::Ref<Engine::GameObject> ball;
};

struct PickCase {
    std::string name;
    vec2 at;
    Log pressed;
};

class PhysicsPickTests : public PhysicsRaycasterTests, public ::testing::WithParamInterface<PickCase> {};

// The nearest collider decides alone: the search for a handler goes up its ancestors and not on to
// the next collider along the ray. At (600, 500) the glass is hit and has no handler, so the wall
// behind it stays silent.
TEST_P(PhysicsPickTests, APressGoesToTheNearestColliderOrItsAncestorsHandler) {
    EXPECT_EQ(PressedAt(GetParam().at), GetParam().pressed);
}

// The low block's front face spans y -2.5 to -1.5 at depth 9.5, about 368 to 421 pixels, so (500,
// 400) meets it. The mirrored point (500, 600) would meet it if y were counted from the top, but
// reaches the wall.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPickTests,
    ::testing::Values(PickCase{"TheNearerOfTwo", {500, 500}, {"Ball.down@0"}},
                      PickCase{"AnAncestorHandlesItsChildsCollider", {400, 500}, {"Pin.down@0"}},
                      PickCase{"AColliderWithoutHandlerHidesWhatIsBehind", {600, 500}, {}},
                      PickCase{"OnlyTheWallBehind", {800, 800}, {"Wall.down@0"}},
                      PickCase{"TheOriginIsTheLowerLeft", {500, 400}, {"Low.down@0"}},
                      PickCase{"AboveTheCentreIsNotTheLowBlock", {500, 600}, {"Wall.down@0"}}),
    TestSupport::NameField());

TEST_F(PhysicsRaycasterTests, TheHandlerHearsWhereTheRayMetTheCollider) {
    Engine::Input::PressPointer({500, 500});
    Engine::PlayerLoop::RunFrame();
    const RaycastResult& hit = ball->GetComponent<TouchRecorder>()->lastPress.pointerPressRaycast;
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_EQ(hit.module, Engine::Ref<Engine::Behaviour>(raycaster));
    // The ray runs along z through the centre of the ball and meets it at z -0.5, where the
    // surface faces back to the camera. From the camera at z -10 that is 9.5 units, less the near
    // plane's distance.
    EXPECT_NEAR(hit.worldPosition.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.worldNormal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f - camera->NearClipPlane(), 1e-3f) << "measured from the near plane";
}

struct MaskCase {
    std::string name;
    std::int32_t eventMask;
    std::int32_t cullingMask;
    Log pressed;
};

class PhysicsMaskTests : public PhysicsRaycasterTests, public ::testing::WithParamInterface<MaskCase> {};

// A layer has to be in both masks to be picked. If one of them lacks bit 8, the ray passes through
// the ball to the wall; in the last case the masks share no bit, so not even the wall is hit.
TEST_P(PhysicsMaskTests, OnlyLayersInTheMaskThatTheCameraDrawsArePicked) {
    raycaster->SetEventMask({GetParam().eventMask});
    camera->SetCullingMask({GetParam().cullingMask});
    EXPECT_EQ(PressedAt({500, 500}), GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsMaskTests,
    ::testing::Values(MaskCase{"Everything", -1, -1, {"Ball.down@0"}},
                      MaskCase{"TheMaskLeavesTheBallOut", ~(1 << 8), -1, {"Wall.down@0"}},
                      MaskCase{"TheCameraDoesNotDrawTheBall", -1, ~(1 << 8), {"Wall.down@0"}},
                      MaskCase{"NothingLeft", 1 << 8, ~(1 << 8), {}}),
    TestSupport::NameField());

TEST_F(PhysicsRaycasterTests, TheViewportRectDecidesWhereTheCameraPicks) {
    // The view now covers pixels 500 to 1000 across, so its centre, where the ball is seen, moves
    // to x 750, and x 250 lies outside it.
    camera->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(PressedAt({750, 500}), Log{"Ball.down@0"}) << "the middle of the right half";
    EXPECT_EQ(PressedAt({250, 500}), Log{}) << "outside the camera's view";
    raycaster->SetEnabled(false);
    EXPECT_EQ(PressedAt({750, 500}), Log{});
}

struct DragCase {
    std::string name;
    vec2 move;
    Log heard;
};

class PhysicsDragTests : public PhysicsRaycasterTests, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsDragTests, ADragBeginsOnceThePointerHasMovedTenPixels) {
    const vec2 press{500, 500};
    Engine::Input::PressPointer(press);
    Engine::PlayerLoop::RunFrame();
    Engine::Input::MovePointer(press + GetParam().move);
    Engine::PlayerLoop::RunFrame();
    Engine::Input::ReleasePointer(press + GetParam().move);
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(*log, GetParam().heard);
}

// The distance is the straight line, not the sum of the axes: (7, 7) is sqrt(98), about 9.9, and
// starts nothing. Exactly 10 is enough. The first drag call carries the whole way from the press,
// not just the part past the threshold.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsDragTests,
    ::testing::Values(
        DragCase{"NinePixelsIsStillAPress", {9, 0}, {"Ball.enter", "Ball.down@0", "Ball.up", "Ball.exit"}},
        DragCase{"TenPixelsBeginsTheDrag",
                 {10, 0},
                 {"Ball.enter", "Ball.down@0", "Ball.beginDrag", "Ball.drag 10,0", "Ball.up", "Ball.endDrag",
                  "Ball.exit"}},
        DragCase{"DiagonalJustUnderTen", {7, 7}, {"Ball.enter", "Ball.down@0", "Ball.up", "Ball.exit"}},
        DragCase{"DownwardsPastTen",
                 {0, -12},
                 {"Ball.enter", "Ball.down@0", "Ball.beginDrag", "Ball.drag 0,-12", "Ball.up", "Ball.endDrag",
                  "Ball.exit"}}),
    TestSupport::NameField());

TEST_F(PhysicsRaycasterTests, TheDragKeepsItsObjectWhenThePointerLeavesIt) {
    Engine::Input::PressPointer({500, 500});
    Engine::PlayerLoop::RunFrame();
    Engine::Input::MovePointer({500, 300});  // off the ball, over the wall
    Engine::PlayerLoop::RunFrame();
    Engine::Input::MovePointer({500, 250});
    Engine::PlayerLoop::RunFrame();
    Engine::Input::ReleasePointer({500, 250});
    Engine::PlayerLoop::RunFrame();
    // Enter and exit follow what is under the pointer, so the wall is entered, while drag, up and
    // endDrag stay with the ball that took the press. Each delta is counted from the previous
    // frame: 300 - 500 is -200, then 250 - 300 is -50.
    EXPECT_EQ(*log, (Log{"Ball.enter", "Ball.down@0", "Ball.exit", "Wall.enter", "Ball.beginDrag",
                         "Ball.drag 0,-200", "Ball.drag 0,-50", "Ball.up", "Ball.endDrag", "Wall.exit"}));
}

TEST_F(PhysicsRaycasterTests, TwoFingersPressAndDragApart) {
    Engine::Input::BeginTouch(0, {500, 500});
    Engine::Input::BeginTouch(1, {800, 800});
    Engine::PlayerLoop::RunFrame();
    Engine::Input::EndTouch(0, {500, 500});
    Engine::Input::MoveTouch(1, {820, 800});
    Engine::PlayerLoop::RunFrame();
    Engine::Input::EndTouch(1, {820, 800});
    Engine::PlayerLoop::RunFrame();
    // Each finger has its own press and drag state. Finger 0 lifts without having moved and ends
    // as a plain press, while finger 1 moves 20 pixels in that same frame and begins a drag on the
    // wall.
    EXPECT_EQ(*log, (Log{"Ball.enter", "Ball.down@0", "Wall.enter", "Wall.down@1", "Ball.up", "Ball.exit",
                         "Wall.beginDrag", "Wall.drag 20,0", "Wall.up", "Wall.endDrag", "Wall.exit"}));
}

enum class CanvasKind { Overlay, SameCamera, CameraDrawnBefore };

struct CanvasCase {
    std::string name;
    CanvasKind kind;
    Log pressed;
};

class PhysicsUnderCanvasTests : public PhysicsRaycasterTests, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(PhysicsUnderCanvasTests, AnImageInFrontOfTheBallTakesThePress) {
    auto canvasObject = Engine::GameObject::Create("Canvas");
    auto canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    if (GetParam().kind != CanvasKind::Overlay) {
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        Engine::Ref<Engine::Camera> drawing = camera;
        if (GetParam().kind == CanvasKind::CameraDrawnBefore) {
            drawing = Engine::GameObject::Create("UI Camera")->AddComponent<Engine::Camera>();
            // A lower depth means drawn earlier, so the main camera paints the world over this
            // canvas, and the ball rather than the image takes the press.
            drawing->SetDepth(camera->Depth() - 1.0f);
        }
        canvas->SetWorldCamera(drawing);
    }
    // The image spans 450 to 550 pixels both ways, so it covers the ball at the centre but not the
    // pin at x 400.
    auto& cover = TestSupport::AddRect("Cover", canvas->GetRectTransform(), vec2(0.0f), vec2(0.0f), vec2(0.0f),
                                       {100.0f, 100.0f}, {450.0f, 450.0f});
    cover.GetGameObject().AddComponent<Image>();
    cover.GetGameObject().AddComponent<TouchRecorder>(log);

    EXPECT_EQ(PressedAt({500, 500}), GetParam().pressed);
    EXPECT_EQ(PressedAt({400, 500}), Log{"Pin.down@0"}) << "beside the image the world is picked";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsUnderCanvasTests,
                         ::testing::Values(CanvasCase{"OverlayCanvas", CanvasKind::Overlay, {"Cover.down@0"}},
                                           CanvasCase{"CanvasOfTheSameCamera", CanvasKind::SameCamera, {"Cover.down@0"}},
                                           CanvasCase{"CanvasOfACameraDrawnBefore", CanvasKind::CameraDrawnBefore,
                                                      {"Ball.down@0"}}),
                         TestSupport::NameField());

}  // namespace
