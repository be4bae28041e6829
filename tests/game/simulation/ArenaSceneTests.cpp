/*
 * Loads the first arena's scene into the physics world and checks its colliders, its drawn meshes
 * and how pins behave on it. SetUp gives each test a reset engine with the project's layers; a
 * test then calls LoadArena for the bare lane or StandRack for the lane with its pins. Ball adds a
 * rolling ball and Steps advances the physics by hand. Results are read from the rack, such as the
 * indexes of pins to collect, or compared as raw pose bits to show that equal input ends in an
 * equal outcome.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/AudioTypes.h"
#include "backend/login/LoginTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "game/GameTestSupport.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseNames.h"
#include "ui/UiTypes.h"
#include "game/ui/UiGameTypes.h"

namespace GameTests {
namespace {

using Engine::Physics;
using Engine::Ref;
using Game::PhysicsLayers;

// Used both as the engine's fixed step and as the step handed to Simulate, so 60 steps are one
// second.
constexpr float Step = 1.0f / 60.0f;
// Also the height of the ball's centre at the start, which makes it touch the lane surface at y 0
// without dropping.
constexpr float BallRadius = 0.108f;
constexpr const char* ArenaScene = "Arena_0";

using SimulationTests::RegisterSceneTypes;

// The first arena's lane with the rack stood on the shipped default layout by the pin rack,
// with the shipped pin physics of arena 0, in a fresh engine world.
class ArenaSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        Engine::PlayerLoop::Reset();
        Engine::Time::SetFixedDeltaTime(Step);
        PhysicsLayers::Apply();
        config = ShippedConfig();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    void LoadArena() { ASSERT_NE(Engine::SceneManager::LoadScene(ArenaScene), nullptr); }

    // A template that fails to load is recorded as a failure and gives an empty Ref. A fatal
    // assertion cannot be used in a function that returns a value, so callers test the Ref
    // themselves.
    static Ref<Engine::GameObject> Instantiate(const std::string& path, Engine::Transform* parent = nullptr) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value, parent) : Ref<Engine::GameObject>{};
    }

    // Builds what the game would otherwise assemble: the arena, the rack object, one pin per
    // layout entry as its child, and the data the rack works from. It may be called again after an
    // engine reset and then replaces rack and layout.
    void StandRack() {
        LoadArena();
        auto rackObject = Instantiate("Game/BowlingPinsController");
        ASSERT_TRUE(rackObject);
        rack = rackObject->GetComponent<Game::PinsController>();
        ASSERT_TRUE(rack);
        const auto layouts = Game::ReadConfigNode<Game::PinsLayoutConfig>(config);
        ASSERT_FALSE(layouts->pins.empty());
        // The tests rely on the first layout being the default one, so its type is checked instead
        // of searched for.
        layout = layouts->pins.front();
        ASSERT_EQ(layout.type, Game::LayoutType::Default);
        Game::PinsController::PinList pins;
        for (const auto& info : layout.pins) {
            const bool special = info.specialPin || allSpecial;
            auto pin = Instantiate(special ? "Bundles/Pins/DefaultSpecialPin" : "Bundles/Pins/DefaultPin",
                                   &rackObject->GetTransform());
            ASSERT_TRUE(pin);
            // Pins are added in layout order, so pin i of the rack belongs to layout.pins[i]; the
            // tests and the fallen indexes depend on this.
            pins.push_back(pin->GetComponent<Game::PinBase>());
            ASSERT_TRUE(pins.back());
        }
        rack->arenaDataHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        rack->arenaDataHolder->Data = Game::ReadConfigNode<Game::ArenasConfig>(config)->Arenas.at(0);
        rack->pinsConfig = Game::ReadConfigNode<Game::GameplayPinsConfig>(config);
        // The order counts: ResetPinsParams and PositionPins take no pins themselves and work on
        // those fed here.
        rack->FeedPins(pins);
        rack->ResetPinsParams();
        rack->PositionPins(layout);
    }

    // The object stays in the world even if the returned Ref is dropped, as the scripted roll
    // does.
    static Ref<Engine::GameObject> Ball(float x, float speed) {
        auto ball = Engine::GameObject::Create("Ball");
        ball->SetLayer(PhysicsLayers::Ball);
        ball->GetTransform().SetPosition({x, BallRadius, 0.0f});
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(BallRadius);
        auto body = ball->AddComponent<Engine::Rigidbody>();
        body->SetMass(6.0f);
        // At 14 m/s a ball moves about 0.23 m in one step, more than its own diameter of 0.216 m.
        // Continuous detection keeps it from jumping past a pin between two steps.
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        body->SetVelocity({0.0f, 0.0f, speed});
        return ball;
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Physics::Simulate(Step);
    }

    // Every position takes the special pin, whatever the layout says.
    bool allSpecial = false;
    std::shared_ptr<Halvoran::Config::Config> config;
    // Kept from StandRack so that tests can compare the pins with the entries they were made from.
    Game::PinsLayout layout;
    Ref<Game::PinsController> rack;
};

TEST_F(ArenaSceneTest, TheLaneHasItsSurfacesAndTheProjectLayersMeetAsConfigured) {
    LoadArena();
    // What a ray straight down meets, from above each part of the lane.
    struct Case {
        const char* name;
        float x;
        float z;
        std::int32_t mask;
        const char* hit;
        float y;
        float bounciness;
        float friction;
    };
    // Clears the one bit of the finish layer. Over the pit the finish trigger lies at 0.45 and the
    // floor at -0.25, so a ray from above with all layers meets the trigger first; the last case
    // uses exactly that.
    const std::int32_t solid = ~(1 << PhysicsLayers::SlideFinish);
    const Case cases[] = {
        {"lane at the foul line", 0.0f, 0.0f, solid, "Lane", 0.0f, 0.0f, 0.2f},
        {"lane's left edge", -0.49f, 10.0f, solid, "Lane", 0.0f, 0.0f, 0.2f},
        {"deck under the head pin", 0.0f, 18.0f, solid, "Deck", 0.0f, 0.0f, 0.2f},
        {"deck's wider edge", 0.52f, 19.0f, solid, "Deck", 0.0f, 0.0f, 0.2f},
        {"right gutter", 0.62f, 10.0f, solid, "RightGutter", -0.05f, 0.0f, 0.3f},
        {"left gutter", -0.62f, 10.0f, solid, "LeftGutter", -0.05f, 0.0f, 0.3f},
        {"pit", 0.0f, 20.0f, solid, "Pit", -0.25f, 0.0f, 0.8f},
        {"right kickback", 0.85f, 18.0f, solid, "RightKickback", 0.6f, 0.3f, 0.4f},
        {"finish trigger over the pit", 0.0f, 20.0f, Physics::AllLayers, "SlideFinish", 0.45f, 0.0f, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RaycastHit hit;
        // Starts at y 2, above the highest surface listed (0.6), and is long enough to reach the
        // pit.
        ASSERT_TRUE(Physics::Raycast({c.x, 2.0f, c.z}, {0.0f, -1.0f, 0.0f}, hit, 10.0f, c.mask));
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.hit);
        // A ray meets a box within a couple of millimetres of its face.
        EXPECT_NEAR(hit.point.y, c.y, 2e-3f);
        EXPECT_FLOAT_EQ(hit.collider->Material().bounciness, c.bounciness);
        EXPECT_FLOAT_EQ(hit.collider->Material().dynamicFriction, c.friction);
    }
    const auto finish = Engine::GameObject::FindWithTag(Game::PinBase::SlideFinishTag);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->Layer(), PhysicsLayers::SlideFinish);
    EXPECT_TRUE(finish->GetComponent<Engine::BoxCollider>()->IsTrigger());

    // The names and the matrix hold after an engine reset too, as project settings do.
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(Physics::NameToLayer("Ball"), 8);
    EXPECT_EQ(Physics::NameToLayer("Pin"), 9);
    EXPECT_EQ(Physics::NameToLayer("BallDrag"), 10);
    EXPECT_EQ(Physics::NameToLayer("SlideFinish"), 11);
    struct Pair {
        int a;
        int b;
        bool meet;
    };
    // Layer 10 meets none of the layers it is paired with here, and layer 11 meets the ball and
    // the pins but not layer 0, so the finish notices what rolls in without noticing the arena
    // itself.
    const Pair pairs[] = {{8, 9, true},   {9, 9, true},   {8, 8, false},  {8, 0, true},   {10, 0, false},
                          {10, 8, false}, {10, 9, false}, {10, 10, false}, {11, 8, true},  {11, 9, true},
                          {11, 0, false}, {11, 11, false}, {11, 10, false}, {9, 0, true}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair.a) + " with " + std::to_string(pair.b));
        // The engine stores which pairs are ignored, hence the negation. Both orders are asked
        // because the matrix must be symmetric.
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(pair.a, pair.b), pair.meet);
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(pair.b, pair.a), pair.meet);
    }
}

// The highest drawn point of a mesh over (x, z), from its triangles seen from above; none when no
// triangle covers the point.
std::optional<float> DrawnHeight(const Engine::Mesh& mesh, float x, float z) {
    std::optional<float> highest;
    // Three indexes make a triangle; the t + 2 bound stops before an incomplete one at the end.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const glm::vec3& a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
        const glm::vec3& b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
        const glm::vec3& c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
        // Twice the signed area of the triangle seen from above. An upright wall has none, so it
        // is skipped below, which also keeps the divisions from dividing by zero.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-12f) continue;
        // The weights of a, b and c at the point. For corners (0, 0), (1, 0) and (0, 1) in x and z
        // and the point (0.25, 0.25), area is 1, u 0.5, v 0.25 and w 0.25. Dividing by the signed
        // area makes the result the same for either winding.
        const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
        const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
        const float w = 1.0f - u - v;
        // A negative weight means the point is outside. Zero is let through, so a point on an edge
        // shared by two triangles is still found.
        if (u < 0.0f || v < 0.0f || w < 0.0f) continue;
        const float y = u * a.y + v * b.y + w * c.y;
        // Surfaces can lie over each other, such as marks on the wood, and from above the top one
        // is seen.
        if (!highest || y > *highest) highest = y;
    }
    return highest;
}

TEST_F(ArenaSceneTest, TheArenaIsDrawnOverItsCollidersUnderOneLightDownTheLane) {
    LoadArena();
    for (const char* name : {"Arena_0/LaneModel", "Arena_0/SurroundingsModel"}) {
        SCOPED_TRACE(name);
        const auto model = Engine::GameObject::Find(name);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->Layer(), 0);
        EXPECT_FALSE(model->GetComponent<Engine::Collider>()) << "looks only: the physics stays as it was";
        const auto filter = model->GetComponent<Engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->SharedMesh());
        const auto renderer = model->GetComponent<Engine::Renderer>();
        ASSERT_TRUE(renderer);
        ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
        EXPECT_TRUE(renderer->SharedMaterial());
    }
    const auto lights = Engine::Light::AllLights();
    // Exactly one light, so front is the light that the direction checks are about.
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights.front()->Type(), Engine::LightType::Directional);
    // The light shines along its forward axis: negative y points down and positive z points from
    // the foul line towards the pins.
    const glm::vec3 shines = lights.front()->GetTransform().Forward();
    EXPECT_LT(shines.y, -0.3f) << "from above";
    EXPECT_GT(shines.z, 0.5f) << "from behind the thrower, down the lane";

    // Where the ball rolls, the drawn lane lies on the colliders.
    const auto& lane = *Engine::GameObject::Find("Arena_0/LaneModel")->GetComponent<Engine::MeshFilter>()->SharedMesh();
    // The heights repeat those of the collider test where both look at the same place, so a
    // changed lane needs both tables changed.
    struct Case {
        const char* name;
        float x;
        float z;
        float y;
    };
    const Case cases[] = {
        {"approach", 0.2f, -2.0f, 0.0f},         {"lane past the foul line", -0.3f, 1.0f, 0.0f},
        {"lane's left edge", -0.49f, 10.0f, 0.0f}, {"deck under the head pin", 0.0f, 18.0f, 0.0f},
        {"deck's wider edge", 0.52f, 19.0f, 0.0f}, {"bottom of the right gutter", 0.625f, 10.0f, -0.05f},
        {"bottom of the left gutter", -0.625f, 3.0f, -0.05f}, {"pit", 0.0f, 20.0f, -0.25f},
        {"top of the right kickback", 0.85f, 18.0f, 0.6f}, {"top of the left gutter wall", -0.775f, 8.0f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = DrawnHeight(lane, c.x, c.z);
        ASSERT_TRUE(drawn);
        // The marks on the wood stand a couple of millimetres over it.
        EXPECT_NEAR(*drawn, c.y, 3e-3f);
    }
}

TEST_F(ArenaSceneTest, PinsAreDrawnByThePinMeshTheSpecialPinInAColourOfItsOwn) {
    StandRack();
    const auto& pin = rack->GetAllPins().front();
    // The mesh filter sits on the renderer's own object, not on the pin's root.
    const auto filter = pin->fullRend->GetGameObject().GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->MeshName(), "Meshes/Pin");
    ASSERT_TRUE(pin->fullRend->SharedMaterial());
    const Engine::Color plain = pin->fullRend->SharedMaterial()->Color();
    EXPECT_FALSE(pin->silhouetteRend->GetGameObject().GetComponent<Engine::MeshFilter>())
        << "the silhouette draws nothing of its own";

    auto special = Instantiate("Bundles/Pins/DefaultSpecialPin");
    ASSERT_TRUE(special);
    const auto specialPin = special->GetComponent<Game::PinBase>();
    ASSERT_TRUE(specialPin && specialPin->fullRend && specialPin->fullRend->SharedMaterial());
    // Both pins share one mesh, so only the material can tell them apart.
    EXPECT_EQ(specialPin->fullRend->GetGameObject().GetComponent<Engine::MeshFilter>()->SharedMesh(), filter->SharedMesh());
    EXPECT_NE(specialPin->fullRend->SharedMaterial()->Color(), plain);
}

TEST_F(ArenaSceneTest, PinsFromTheTemplatesStandOnTheDefaultLayoutWithTheArenasPhysics) {
    StandRack();
    ASSERT_EQ(rack->GetAllPins().size(), 10u);
    for (std::size_t i = 0; i < layout.pins.size(); ++i) {
        const auto& pin = rack->GetAllPins()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(pin->GetGameObject().Tag(), "Pin");
        EXPECT_EQ(pin->GetGameObject().Layer(), PhysicsLayers::Pin);
        EXPECT_EQ(pin->GetTransform().Position(), layout.pins[i].position);
        EXPECT_EQ(pin->GroupIndex, layout.pins[i].groupID);
        EXPECT_FLOAT_EQ(pin->disposeAngle, 30.0f);
        // The head is kept in a list apart from body and base because it gets a bounce of its own,
        // checked below.
        ASSERT_EQ(pin->colliders.size(), 2u);
        ASSERT_EQ(pin->headColliders.size(), 1u);
        EXPECT_EQ(pin->colliders[0]->GetGameObject().Name(), "Body");
        EXPECT_EQ(pin->colliders[1]->GetGameObject().Name(), "Base");
        EXPECT_EQ(pin->headColliders[0]->GetGameObject().Name(), "Head");
        EXPECT_TRUE(pin->fullRend && pin->silhouetteRend);
        EXPECT_EQ(pin->rb->CenterOfMass(), glm::vec3(0.0f, 0.15f, 0.0f));
        EXPECT_EQ(pin->rb->DetectionMode(), Engine::CollisionDetectionMode::Continuous);
        // The arena's pin physics: 1.5 kg, the body's bounce 0.4 and the head's 0.6.
        EXPECT_FLOAT_EQ(pin->rb->Mass(), 1.5f);
        EXPECT_FLOAT_EQ(pin->colliders[0]->Material().bounciness, 0.4f);
        EXPECT_FLOAT_EQ(pin->headColliders[0]->Material().bounciness, 0.6f);
        // Their surfaces make the regulation profile: the hull's margin is inside it.
        EXPECT_NEAR(pin->fullRend->LocalBounds().Size().y, 0.381f, 1e-4f);
    }
    Engine::RaycastHit hit;
    const glm::vec3 head = layout.pins[0].position;
    // From 1 m above the pin's foot straight down, the first thing met must be the top of the
    // head, 0.381 m up.
    ASSERT_TRUE(Physics::Raycast(head + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.381f, 1e-3f);
    // From the left at a height of 0.114 m the ray meets the pin's side 0.0605 m before its axis,
    // so the pin is 0.121 m wide there.
    ASSERT_TRUE(Physics::Raycast(head + glm::vec3(-0.4f, 0.114f, 0.0f), {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.x, head.x - 0.0605f, 2e-3f);
}

TEST_F(ArenaSceneTest, TenPinsOnTheDeckStayStandingAndStillForFiveSecondsWithoutABall) {
    StandRack();
    Steps(300);
    EXPECT_TRUE(rack->HavePinsStopped());
    // Stopped and unmoved are separate questions: fallen pins can have stopped too, so both are
    // asked.
    EXPECT_FALSE(rack->AnyPinMoved());
    EXPECT_TRUE(rack->GetMovedPins().empty());
    EXPECT_EQ(rack->GetIndexesToCollect(), std::vector<int>{});
    EXPECT_EQ(rack->GetPinsToStay().size(), 10u);
    // At rest, not rocking in place: every body has gone to sleep.
    for (const auto& pin : rack->GetAllPins()) EXPECT_TRUE(pin->rb->IsSleeping()) << pin->index;
}

TEST_F(ArenaSceneTest, APinPushedOffTheDeckMeetsTheFinishInThePit) {
    StandRack();
    // Index 9 is the last pin of the layout. It is pushed along z, away from the foul line,
    // towards the pit.
    const auto& pin = rack->GetAllPins()[9];
    pin->AddVelocity({0.0f, 0.0f, 2.0f});
    // Two seconds give the pin time to slide off the deck and drop.
    Steps(120);
    EXPECT_EQ(pin->currentGround, Game::PinBase::SlideEndGround);
    EXPECT_TRUE(pin->IsDisposable());
    // The push must not carry another pin along, so 9 stands alone in the list.
    EXPECT_EQ(rack->GetIndexesToCollect(), std::vector<int>{9});
}

// Both limits are inclusive. Equal limits demand an exact count, as the gutter balls do with 0 and
// 0.
struct RollCase {
    std::string name;
    float x;
    float speed;
    std::size_t fewestFallen;
    std::size_t mostFallen;
};

// Adds the case parameter to the arena fixture, so StandRack, Ball and Steps work as in the plain
// tests.
class ArenaRollTest : public ArenaSceneTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ArenaRollTest, ABallRolledFromTheFoulLineKnocksWhatItReaches) {
    StandRack();
    auto ball = Ball(GetParam().x, GetParam().speed);
    // Four seconds take the ball to the pit; fallen pins may roll on for a while after.
    Steps(240);
    // The wait cannot come first: the rack is at rest until the ball has covered some 18 m, about
    // 2.25 s at 8 m/s, and the loop would end at once. The limit is 1200 more steps, or 20 s, and
    // the check after it catches pins that still move.
    for (int step = 0; step < 1200 && !rack->HavePinsStopped(); ++step) Steps(1);
    const auto fallen = rack->GetIndexesToCollect();
    EXPECT_GE(fallen.size(), GetParam().fewestFallen);
    EXPECT_LE(fallen.size(), GetParam().mostFallen);
    EXPECT_TRUE(rack->HavePinsStopped());
    // The ball ends in the pit, past the finish.
    EXPECT_GT(ball->GetTransform().Position().z, 19.2f);
}

// The first two balls start a few centimetres right of the middle, and the last two start at the
// gutters' x. The range of 4 to 10 leaves the exact count open; the scripted roll pins that down.
INSTANTIATE_TEST_SUITE_P(Balls, ArenaRollTest,
                         ::testing::Values(RollCase{"DownTheMiddle", 0.05f, 8.0f, 4, 10},
                                           RollCase{"FastIntoThePocket", 0.06f, 14.0f, 4, 10},
                                           RollCase{"InTheRightGutter", 0.62f, 8.0f, 0, 0},
                                           RollCase{"InTheLeftGutter", -0.62f, 8.0f, 0, 0}),
                         TestSupport::NameField());

// Every pin's pose as bits after a scripted ball into the full rack.
std::vector<std::uint32_t> Poses(const Game::PinsController& rack) {
    // Seven values per pin, three for the position and four for the rotation, make 70 entries for
    // a full rack.
    std::vector<std::uint32_t> bits;
    for (const auto& pin : rack.GetAllPins()) {
        const glm::vec3 p = pin->GetTransform().Position();
        const glm::quat q = pin->GetTransform().Rotation();
        // Bits make the comparison exact: the smallest rounding difference shows, and even 0.0 and
        // -0.0 count as different.
        for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) bits.push_back(std::bit_cast<std::uint32_t>(value));
    }
    return bits;
}

TEST_F(ArenaSceneTest, AScriptedRollIntoTheRackEndsTheSameEveryTime) {
    StandRack();
    Ball(0.05f, 8.0f);
    Steps(300);
    // Taken as plain values, because the reset below ends this world and StandRack then points
    // rack at a new one.
    const auto first = Poses(*rack);
    const auto firstFallen = rack->GetIndexesToCollect();

    // A fresh world, which has already run a while empty before the rack stands in it.
    Engine::PlayerLoop::Reset();
    Engine::Time::SetFixedDeltaTime(Step);
    // An uneven count of empty steps shows that the result does not depend on how long the world
    // has already run.
    Steps(37);
    StandRack();
    Ball(0.05f, 8.0f);
    Steps(300);
    // Exact equality is meant here, with no tolerance. Anything that changes the order or size of
    // the steps, or the order in which bodies are created, can break it.
    EXPECT_EQ(Poses(*rack), first);
    EXPECT_EQ(rack->GetIndexesToCollect(), firstFallen);
    // Written down from the first run: a change here means the simulation changed.
    EXPECT_EQ(firstFallen, (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9}));

    // The special pin only looks different: a rack of them falls the same way.
    Engine::PlayerLoop::Reset();
    // Must be set before StandRack, which chooses the template for each pin as it creates it.
    allSpecial = true;
    StandRack();
    // Shows that the flag took effect; otherwise the comparison below would only repeat the run
    // with plain pins.
    EXPECT_EQ(rack->GetAllPins()[0]->GetGameObject().Name(), "DefaultSpecialPin");
    Ball(0.05f, 8.0f);
    Steps(300);
    EXPECT_EQ(Poses(*rack), first);
}

}  // namespace
}  // namespace GameTests
