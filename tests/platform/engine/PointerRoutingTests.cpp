#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/IRaycaster.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEvents.h"
#include "support/CaseNames.h"

namespace {

using namespace Engine::UI;
using Log = std::vector<std::string>;

// Where a stand-in raycaster's one hit ranks: the camera it tests (none: it draws over every
// camera), its draw layer, and the hit's place in a canvas or the world.
struct Rank {
    // The cases fill these fields by position, so their order matters: {true, 1.0f, 0, 0, 0, 5.0f}
    // is a camera of depth 1 with a hit at distance 5, and {} is no camera with zeros.
    bool hasCamera = false;
    float cameraDepth = 0.0f;
    int drawLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0.0f;
};

// Reports its own object under any point, ranked as told; neither a canvas nor a camera's
// colliders, so only the engine's routing is under test.
class StandInRaycaster final : public Engine::Behaviour, public IRaycaster {
public:
    StandInRaycaster(Rank rank, std::shared_ptr<Log> log) : rank_(rank), log_(std::move(log)) {}

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        log_->push_back(Name() + ".raycast");
        RaycastResult hit;
        hit.gameObject = Engine::Ref<Engine::GameObject>::From(&GetGameObject());
        // Camera and draw layer are not filled into the hit here; the raycaster named by this
        // field answers for them through EventCamera and DrawLayer.
        hit.module = Engine::Ref<Engine::Behaviour>::From(this);
        hit.sortingOrder = rank_.sortingOrder;
        hit.depth = rank_.depth;
        hit.distance = rank_.distance;
        hit.screenPosition = eventData.position;
        results.push_back(std::move(hit));
    }
    Engine::Camera* EventCamera() const override { return camera.Get(); }
    int DrawLayer() const override { return rank_.drawLayer; }

    // Left unset for a rank without a camera. AddRaycaster assigns it once the component exists,
    // since the camera is added to the same object afterwards.
    Engine::Ref<Engine::Camera> camera;

protected:
    // Registration follows enabling, and hits of equal rank keep this order, so disabling and
    // enabling again moves a raycaster to the end.
    void OnEnable() override { PointerEvents::AddRaycaster(*this); }
    void OnDisable() override { PointerEvents::RemoveRaycaster(*this); }

private:
    Rank rank_;
    std::shared_ptr<Log> log_;
};

class PressRecorder final : public Engine::Behaviour, public IPointerDownHandler {
public:
    explicit PressRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(Name() + ".down"); }

private:
    std::shared_ptr<Log> log_;
};

class PointerRoutingTests : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    // Puts the raycaster, its optional camera and a press recorder on one object. The hit names
    // that object, so a press delivered to it is logged as its name plus ".down".
    Engine::Ref<StandInRaycaster> AddRaycaster(const std::string& name, const Rank& rank) {
        auto object = Engine::GameObject::Create(name);
        auto raycaster = object->AddComponent<StandInRaycaster>(rank, log);
        if (rank.hasCamera) {
            raycaster->camera = object->AddComponent<Engine::Camera>();
            raycaster->camera->SetDepth(rank.cameraDepth);
        }
        object->AddComponent<PressRecorder>(log);
        return raycaster;
    }

    static Log HitNames() {
        Log names;
        for (const auto& hit : PointerEvents::RaycastAll(PointerEventData{})) names.push_back(hit.gameObject->Name());
        return names;
    }

    // Shared with the components, so the log lives until the last holder lets go of it, whatever
    // the order of destruction.
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

struct OrderCase {
    std::string name;
    Rank first;   // started first
    Rank second;  // started after it
    Log hits;
};

class HitRankTests : public PointerRoutingTests, public ::testing::WithParamInterface<OrderCase> {};

// In all cases but the last two the second raycaster must come out in front, so returning hits in
// the order of registration would fail.
TEST_P(HitRankTests, HitsOfEveryRaycasterComeFrontFirst) {
    AddRaycaster("First", GetParam().first);
    AddRaycaster("Second", GetParam().second);
    EXPECT_EQ(HitNames(), GetParam().hits);
}

// The cases go down the ranking: each of the first six keeps the earlier criteria equal and
// differs in one. Higher values win except for distance, where 2 beats 5. The seventh sets two
// criteria against each other: camera depth 1 wins although its hit is farther away.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitRankTests,
    ::testing::Values(
        OrderCase{"WhatDrawsOverEveryCameraBeforeAnyCamera", {true, 9.0f}, {}, {"Second", "First"}},
        OrderCase{"ThenTheHigherCameraDepth", {true, 0.0f}, {true, 1.0f}, {"Second", "First"}},
        OrderCase{"ThenTheHigherDrawLayer", {true, 0.0f, 0}, {true, 0.0f, 1}, {"Second", "First"}},
        OrderCase{"ThenTheHigherSortingOrder", {false, 0.0f, 0, 0}, {false, 0.0f, 0, 3}, {"Second", "First"}},
        OrderCase{"ThenTheHigherDepthInTheCanvas", {false, 0.0f, 0, 0, 0}, {false, 0.0f, 0, 0, 2}, {"Second", "First"}},
        OrderCase{"ThenTheNearerWorldHit",
                  {true, 0.0f, 0, 0, 0, 5.0f},
                  {true, 0.0f, 0, 0, 0, 2.0f},
                  {"Second", "First"}},
        OrderCase{"TheCameraOutranksTheNearerHit",
                  {true, 1.0f, 0, 0, 0, 5.0f},
                  {true, 0.0f, 0, 0, 0, 2.0f},
                  {"First", "Second"}},
        OrderCase{"EqualHitsInTheOrderTheirRaycastersStarted", {}, {}, {"First", "Second"}}),
    TestSupport::NameField());

// Both raycasters are asked, in the order they registered, even though Back has already reported a
// hit; only then is the front one chosen, so "Back.down" must not appear.
TEST_F(PointerRoutingTests, APressGoesToTheFrontHitWithoutAnyCanvasAround) {
    AddRaycaster("Back", {true, 0.0f});
    AddRaycaster("Front", {true, 1.0f});
    const auto layout = PointerEvents::LayoutNeeded().Subscribe([this] { log->push_back("layout"); });
    Engine::Input::PressPointer({10.0f, 10.0f});
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(*log, (Log{"layout", "Back.raycast", "Front.raycast", "Front.down"}))
        << "the layout is brought up to date before the raycasters are asked";
}

TEST_F(PointerRoutingTests, ARaycasterIsAskedOnlyWhileItRuns) {
    auto stopped = AddRaycaster("Stopped", {});
    auto destroyed = AddRaycaster("Destroyed", {});
    AddRaycaster("Running", {});
    stopped->SetEnabled(false);
    Engine::Object::Destroy(&destroyed->GetGameObject());
    // Hits are checked after a full frame, so the test says nothing about a destroyed raycaster
    // within the frame of its Destroy.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(HitNames(), Log{"Running"});
    // The ranks are equal, so only registration order decides: "Stopped" was added first but now
    // follows "Running".
    stopped->SetEnabled(true);
    EXPECT_EQ(HitNames(), (Log{"Running", "Stopped"})) << "enabled again, it joins behind those running";
}

}  // namespace
