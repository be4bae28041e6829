/*
 * Checks which enter and exit events colliding objects hear, in what order and in which step.
 * Listeners write to a shared journal, and the tests compare its entries with an expected list.
 * The table-driven scenes also bound the step of each event and can run an action between steps,
 * such as switching a collider off. The remaining tests look at several pairs changing in one
 * step, child colliders, and a handler that destroys an object while events are being told.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

namespace PhysicsTests {
namespace {

using Engine::Physics;

// A pair event expected within a range of steps.
struct Expected {
    std::string receiver;
    std::string what;
    std::string other;
    // Both ends of the range are included. It leaves room for small differences in when surfaces
    // meet; equal ends demand one exact step.
    int firstStep;
    int lastStep;
};

// One scripted scene. The actions returned by build are keyed by step number, counted from 1, and
// run just before that step; an empty map leaves the scene to itself.
struct SceneCase {
    std::string name;
    // Builds the scene; returns what to do before given steps.
    std::function<std::map<int, std::function<void()>>(PhysicsTest&)> build;
    int steps;
    std::vector<Expected> expected;  // everything heard, in order
};

class ContactSceneTest : public PhysicsTest, public ::testing::WithParamInterface<SceneCase> {
public:
};

constexpr int BallLayer = 8;
constexpr int PinLayer = 9;

// A fixed floor with its top at y = 0, so a ball of radius 0.108 rests on it at y = 0.108.
Engine::Ref<Engine::GameObject> Deck(PhysicsTest& test) {
    auto& t = test;
    auto deck = t.Object("Deck", {0.0f, -0.05f, 0.0f});
    t.Box(*deck, {1.0f, 0.1f, 4.0f});
    return deck;
}

// A pin on PinLayer. It falls unless the caller switches gravity off, as BallOntoPin does to keep
// it hanging at 1 m.
Engine::Ref<Engine::GameObject> Pin(PhysicsTest& test, const glm::vec3& at) {
    auto& t = test;
    auto pin = t.Object("Pin", at, PinLayer);
    pin->AddComponent<Engine::ConvexHullCollider>()->SetPoints(PinPoints());
    auto body = t.Body(*pin, 1.5f);
    body->SetCenterOfMass({0.0f, 0.15f, 0.0f});
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    return pin;
}

Engine::Ref<Engine::GameObject> Ball(PhysicsTest& test, const glm::vec3& at, const glm::vec3& velocity, bool gravity) {
    auto& t = test;
    auto ball = t.Object("Ball", at, BallLayer);
    t.Sphere(*ball, 0.108f);
    auto body = t.Body(*ball, 6.0f);
    body->SetUseGravity(gravity);
    body->SetVelocity(velocity);
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    return ball;
}

// The expected lists are complete and ordered. In these scenes the object built first is also the
// first to hear of a pair, so the order of the build calls matters.
const SceneCase Scenes[] = {
    {"BallOntoPin",
     [](PhysicsTest& t) {
         Pin(t, {0.0f, 1.0f, 0.0f})->GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
         // Surfaces 1 m apart at 4 m/s: they meet in the 15th step.
         Ball(t, {0.0f, 1.15f, -1.0f - 0.108f - 0.0605f}, {0.0f, 0.0f, 4.0f}, false);
         return std::map<int, std::function<void()>>{};
     },
     30,
     {{"Pin", "enter", "Ball", 14, 16}, {"Ball", "enter", "Pin", 14, 16}}},
    {"PinOntoDeck",
     [](PhysicsTest& t) {
         // The fall takes sqrt(2 * 0.1 / 9.81) = 0.143 s, or 8.6 steps, hence the range 8 to 10.
         Deck(t);
         // A 0.1 m fall takes about 0.14 s.
         Pin(t, {0.0f, 0.1f, 0.0f});
         return std::map<int, std::function<void()>>{};
     },
     60,
     {{"Deck", "enter", "Pin", 8, 10}, {"Pin", "enter", "Deck", 8, 10}}},
    {"IntoSlideFinish",
     [](PhysicsTest& t) {
         auto& s = t;
         auto finish = s.Object("SlideFinish", {0.0f, 0.0f, 1.0f});
         // A trigger reports the overlap but doesn't hold the ball up. At 3 m/s the ball moves
         // 0.05 m a step: its front needs one step to reach the box, and its back, starting at z =
         // 0.234, needs 1.266 / 0.05, about 25 steps, to pass z = 1.5.
         s.Box(*finish, {1.8f, 0.5f, 1.0f})->SetIsTrigger(true);
         // The ball's front reaches the box at 0.5 m, its back leaves at 1.5 + 0.216 m.
         Ball(t, {0.0f, 0.0f, 0.5f - 0.108f - 0.05f}, {0.0f, 0.0f, 3.0f}, false);
         return std::map<int, std::function<void()>>{};
     },
     60,
     {{"SlideFinish", "trigger enter", "Ball", 1, 2},
      {"Ball", "trigger enter", "SlideFinish", 1, 2},
      {"SlideFinish", "trigger exit", "Ball", 24, 27},
      {"Ball", "trigger exit", "SlideFinish", 24, 27}}},
    {"MatrixSwitchedMidContact",
     [](PhysicsTest& t) {
         auto deck = Deck(t);
         // Puts the deck on the layer that the action at step 20 makes balls ignore. The contact
         // is running by then, and unlike a disabled collider it ends with exit events in that
         // same step.
         deck->SetLayer(PinLayer);
         Ball(t, {0.0f, 0.108f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
         return std::map<int, std::function<void()>>{
             {20, [] { Physics::IgnoreLayerCollision(BallLayer, PinLayer); }}};
     },
     40,
     {{"Deck", "enter", "Ball", 1, 1},
      {"Ball", "enter", "Deck", 1, 1},
      {"Deck", "exit", "Ball", 20, 20},
      {"Ball", "exit", "Deck", 20, 20}}},
    {"ColliderDisabled",
     [](PhysicsTest& t) {
         auto deck = Deck(t);
         Ball(t, {0.0f, 0.108f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
         // From step 20 to 29 the ball falls freely for ten steps, about 0.14 m. It still overlaps
         // the 0.1 m deck then, so step 30 finds the pair again.
         return std::map<int, std::function<void()>>{
             {20, [deck] { deck->GetComponent<Engine::BoxCollider>()->SetEnabled(false); }},
             {30, [deck] { deck->GetComponent<Engine::BoxCollider>()->SetEnabled(true); }}};
     },
     40,
     // The pair ends silently; switched on again, the deck meets the sinking ball anew.
     {{"Deck", "enter", "Ball", 1, 1},
      {"Ball", "enter", "Deck", 1, 1},
      {"Deck", "enter", "Ball", 30, 30},
      {"Ball", "enter", "Deck", 30, 30}}},
};

TEST_P(ContactSceneTest, HearsEntersAndExitsInTheirSteps) {
    const SceneCase& scene = GetParam();
    auto script = scene.build(*this);
    for (int step = 1; step <= scene.steps; ++step) {
        // The action comes before the step, so its effect is heard under the same step number.
        if (auto action = script.find(step); action != script.end()) action->second();
        Steps(1);
    }
    // Stops on a differing count, since the loop below indexes both lists together.
    ASSERT_EQ(journal->heard.size(), scene.expected.size()) << ::testing::PrintToString(journal->heard);
    for (std::size_t i = 0; i < scene.expected.size(); ++i) {
        const Expected& expected = scene.expected[i];
        const Heard& heard = journal->heard[i];
        EXPECT_EQ(heard.receiver, expected.receiver) << i;
        EXPECT_EQ(heard.what, expected.what) << i;
        EXPECT_EQ(heard.other, expected.other) << i;
        EXPECT_GE(heard.step, expected.firstStep) << heard;
        EXPECT_LE(heard.step, expected.lastStep) << heard;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContactSceneTest, ::testing::ValuesIn(Scenes),
                         [](const auto& param) { return param.param.name; });

TEST_F(PhysicsTest, ExitsComeBeforeEntersInAscendingPairOrder) {
    auto deck = Object("Deck", {0.0f, -0.05f, 0.0f});
    Box(*deck, {4.0f, 0.1f, 4.0f});
    std::vector<Engine::Ref<Engine::GameObject>> balls;
    for (int i = 0; i < 3; ++i) {
        // Balls 0 and 1 touch the deck from the start, while ball 2 hangs 3 m up. Without gravity
        // they stay there until moved.
        auto ball = Object("Ball" + std::to_string(i), {static_cast<float>(i) - 1.0f, i == 2 ? 3.0f : 0.1f, 0.0f});
        Sphere(*ball, 0.1f);
        Body(*ball)->SetUseGravity(false);
        balls.push_back(ball);
    }
    Steps(5);
    // Drops the first two balls' enter events so that the list below holds a single step.
    journal->heard.clear();
    // In one step two pairs end and one begins.
    balls[2]->GetTransform().SetPosition({1.0f, 0.1f, 0.0f});
    // The balls are moved in the order 2, 0, 1, yet the exits of 0 and 1 must be told first and
    // the enter of 2 last: the order follows the pairs, not the writes.
    balls[0]->GetTransform().SetPosition({-1.0f, 2.0f, 0.0f});
    balls[1]->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    Steps(1);
    std::vector<std::string> heard;
    for (const Heard& entry : journal->heard) heard.push_back(entry.receiver + " " + entry.what + " " + entry.other);
    EXPECT_EQ(heard, (std::vector<std::string>{"Deck exit Ball0", "Ball0 exit Deck", "Deck exit Ball1", "Ball1 exit Deck",
                                               "Deck enter Ball2", "Ball2 enter Deck"}));
}

TEST_F(PhysicsTest, HandlersOnTheBodysObjectHearItsChildColliders) {
    auto ball = Object("Ball", {0.0f, 0.3f, 0.0f});
    Body(*ball);
    auto shell = Engine::GameObject::Create("Shell");
    shell->GetTransform().SetParent(&ball->GetTransform(), false);
    // The shell is made without the Object helper, so it gets its Listener here.
    shell->AddComponent<Listener>(journal);
    Sphere(*shell, 0.1f);
    auto deck = Object("Deck", {0.0f, -0.05f, 0.0f});
    Box(*deck, {1.0f, 0.1f, 1.0f});
    Steps(30);
    std::vector<std::string> heard;
    for (const Heard& entry : journal->heard) heard.push_back(entry.receiver + " " + entry.what + " " + entry.other);
    // The collider's object and the body's object both hear of the deck, but the deck hears once
    // and is told of the shell, which owns the collider.
    EXPECT_EQ(heard, (std::vector<std::string>{"Shell enter Deck", "Ball enter Deck", "Deck enter Shell"}));
    EXPECT_EQ(ball->GetComponent<Engine::Rigidbody>().Get(), shell->GetComponent<Engine::SphereCollider>()->AttachedRigidbody());
}

// Hears which way each side's contact normals point, and can take another object away at once
// the first time it hears of a pair.
class ContactProbe final : public Engine::Behaviour, public Engine::ICollisionHandler {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override {
        for (const Engine::ContactPoint& contact : collision.contacts) normalsY.push_back(contact.normal.y);
        if (victim) Engine::Object::DestroyImmediate(victim);
        // Cleared after use, so later pairs destroy nothing more.
        victim = {};
    }
    void OnCollisionExit(const Engine::Collision&) override {}

    std::vector<float> normalsY;
    Engine::Ref<Engine::GameObject> victim;
};

// Three balls land on the deck in one step; the first ball's handler takes the second away while
// the step's pairs are being told. The rest of the step's pairs are still told as they were, each
// side's normals point from the other side towards it, and the pair that went never ends.
TEST_F(PhysicsTest, AHandlerThatDestroysAnotherSideLeavesTheStepsOtherPairsAsTheyWere) {
    auto deck = Object("Deck", {0.0f, -0.05f, 0.0f});
    Box(*deck, {4.0f, 0.1f, 4.0f});
    auto deckProbe = deck->AddComponent<ContactProbe>();
    std::vector<Engine::Ref<Engine::GameObject>> balls;
    // All three balls touch the deck from the start, so their pairs begin in the same step.
    for (int i = 0; i < 3; ++i) {
        auto ball = Object("Ball" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0.1f, 0.0f});
        Sphere(*ball, 0.1f);
        Body(*ball)->SetUseGravity(false);
        balls.push_back(ball);
    }
    auto ballProbe = balls[0]->AddComponent<ContactProbe>();
    // Ball0's pair is told first, so Ball1 is gone before its own turn: neither its enter nor a
    // later exit appears, while Ball2 is still told.
    ballProbe->victim = balls[1];
    Steps(5);
    std::vector<std::string> heard;
    for (const Heard& entry : journal->heard) heard.push_back(entry.receiver + " " + entry.what + " " + entry.other);
    EXPECT_EQ(heard, (std::vector<std::string>{"Deck enter Ball0", "Ball0 enter Deck", "Deck enter Ball2", "Ball2 enter Deck"}));
    EXPECT_FALSE(balls[1]);
    // The loops below would pass on empty lists, so both probes must have recorded something
    // first.
    ASSERT_FALSE(deckProbe->normalsY.empty());
    ASSERT_FALSE(ballProbe->normalsY.empty());
    // The deck lies under the balls, so the normals it hears point down and those the ball hears
    // point up.
    for (float y : deckProbe->normalsY) EXPECT_LT(y, -0.9f);
    for (float y : ballProbe->normalsY) EXPECT_GT(y, 0.9f);
}

}  // namespace
}  // namespace PhysicsTests
