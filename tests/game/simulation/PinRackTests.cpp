/*
 * Checks the pin rack in a small physics scene built in code from a deck, one controller and pins
 * made on demand. MakePin builds a pin; MakeRack feeds a set of them to the controller and then
 * positions them. Tests knock pins over by setting their rotation, not by simulating a fall, and
 * many run no frames, so pins stay exactly where they were put. Tests of collisions, pushes and
 * fades advance the player loop by a counted number of frames. Engine state is shared through
 * static calls, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/EventBus.h"
#include "game/simulation/pins/LayoutTester.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"
#include "support/PinProfile.h"

namespace {

using Engine::Ref;
using Game::PinBase;
using Game::PinPositionTypes;
using Game::PinsController;
using TestSupport::LogCapture;

constexpr double FrameTime = 1.0 / 60.0;
constexpr int PinLayer = 9;

// Pins built in code the way the pin template builds them: the body on the root, a body and a
// head hull on children, the lit and the silhouette look.
class PinRackTest : public ::testing::Test {
protected:
    // Resets before it builds, so a test can call it again to start over with an empty rack. Time
    // and random settings are global and are set afresh here, so that no test depends on the one
    // that ran before it.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        // The physics step matches the frame, so frame counts in the tests read as time: 60 frames
        // are one second.
        Engine::Time::SetFixedDeltaTime(static_cast<float>(FrameTime));
        Engine::Tweening::SetTimeScale(1.0F);
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        auto deck = Engine::GameObject::Create("Deck");
        // The centre lies half the deck's thickness below zero, which puts the top at y = 0, where
        // the pins stand. The deck spans z from 16.9 to 19.9 and x from -0.53 to 0.53, enough for
        // seven pins from MakeRack: with groups 0 to 6 the last one stands at x = 0.45, z = 19.8.
        deck->GetTransform().SetPosition({0.0F, -0.05F, 18.4F});
        deck->AddComponent<Engine::BoxCollider>()->SetSize({1.06F, 0.1F, 3.0F});
        rackObject = Engine::GameObject::Create("PinsController");
        rack = rackObject->AddComponent<PinsController>();
    }

    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // The default position is the origin, which is not over the deck, so a test that runs frames
    // has to place the pin elsewhere first, by argument or through a layout.
    Ref<PinBase> MakePin(const std::string& name, const glm::vec3& position = glm::vec3(0.0F)) {
        auto root = Engine::GameObject::Create(name);
        // The root stays inactive while it is put together, so the pin is first activated with its
        // colliders, renderers and centre of mass already assigned.
        root->SetActive(false);
        root->SetTag(PinBase::PinTag);
        root->SetLayer(PinLayer);
        root->GetTransform().SetPosition(position);
        auto body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(1.5F);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        const auto points = TestSupport::PinPoints();
        auto part = [&](const char* partName, std::size_t from, std::size_t to) {
            auto child = Engine::GameObject::Create(partName);
            child->SetTag(PinBase::PinTag);
            child->SetLayer(PinLayer);
            child->GetTransform().SetParent(&root->GetTransform(), false);
            auto hull = child->AddComponent<Engine::ConvexHullCollider>();
            hull->SetPoints(std::vector<glm::vec3>(points.begin() + static_cast<long>(from),
                                                   points.begin() + static_cast<long>(to)));
            return Ref<Engine::Collider>(hull);
        };
        auto look = [&](const char* lookName) {
            auto child = Engine::GameObject::Create(lookName);
            child->GetTransform().SetParent(&root->GetTransform(), false);
            return Ref<Engine::Renderer>(child->AddComponent<Engine::Renderer>());
        };
        auto pin = root->AddComponent<PinBase>();
        // The two ranges share points 16 to 23, so the body and head hulls overlap and leave no
        // gap between them. PinPoints has to supply at least 40 points.
        pin->colliders = {part("Body", 0, 24)};
        pin->headColliders = {part("Head", 16, 40)};
        pin->fullRend = look("Full");
        pin->silhouetteRend = look("Silhouette");
        pin->customCenterOfMass = {0.0F, 0.15F, 0.0F};
        root->SetActive(true);
        return pin;
    }

    // A rack of pins, one per group given, a pin's width apart across the lane.
    void MakeRack(const std::vector<int>& groups) {
        PinsController::PinList pins;
        std::vector<Game::PinsInfo> layout;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            pins.push_back(MakePin("Pin" + std::to_string(i)));
            Game::PinsInfo info;
            info.groupID = groups[i];
            // The group sets x and the order in the rack sets z: group 3 as pin 2 stands at x = 0,
            // z = 18.6. The growing z keeps pins of the same group from standing inside one
            // another.
            info.position = {-0.45F + 0.15F * static_cast<float>(groups[i]), 0.0F, 18.0F + 0.3F * static_cast<float>(i)};
            layout.push_back(info);
        }
        // Feeding has to come first, because PositionPins places the pins the rack already holds,
        // layout entry i going to pin i.
        rack->FeedPins(pins);
        rack->PositionPins(layout);
    }

    // Replaces the whole rotation with a turn about the z axis, so the pin leans across the lane
    // and a tilt of 0 stands it up again. The position is left alone.
    static void Tilt(PinBase& pin, float degrees) {
        pin.GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0F, 0.0F, 1.0F)));
    }

    static std::vector<int> Groups(const PinsController::PinList& pins) {
        std::vector<int> groups;
        for (const auto& pin : pins) groups.push_back(pin->GroupIndex);
        return groups;
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // SetUp replaces both, so a test that calls it again must fetch its pins from the new rack.
    Ref<Engine::GameObject> rackObject;
    Ref<PinsController> rack;
};

TEST_F(PinRackTest, APinFallsPastItsDisposeAngleOrTheEndOfTheDeck) {
    struct Case {
        const char* name;
        float tilt;
        bool pastDeck;
        glm::vec3 velocity;
        bool fallen;
        bool stopped;
    };
    // The limit itself still counts as standing: 30 degrees passes, 31 does not, in either
    // direction. Speed matters only for stopping, where 0.5 is moving and 0.029 is at rest. In the
    // last row the ground past the deck overrides both, since an upright pin sliding at 3 is
    // reported as fallen and stopped.
    const Case cases[] = {
        {"upright", 0.0F, false, glm::vec3(0.0F), false, true},
        {"tilted exactly the dispose angle", 30.0F, false, glm::vec3(0.0F), false, true},
        {"a degree more", 31.0F, false, glm::vec3(0.0F), true, true},
        {"tilted the other way", -31.0F, false, glm::vec3(0.0F), true, true},
        {"upright and sliding", 0.0F, false, {0.0F, 0.0F, 0.5F}, false, false},
        {"just under the stopped speed", 0.0F, false, {0.0F, 0.0F, 0.029F}, false, true},
        {"past the deck, upright and sliding", 0.0F, true, {0.0F, 0.0F, 3.0F}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pins of all cases pile up at the origin. That does no harm as no frame runs, so
        // physics never gets to push them apart.
        auto pin = MakePin(c.name);
        Tilt(*pin, c.tilt);
        pin->GetRigidbody()->SetVelocity(c.velocity);
        if (c.pastDeck) pin->currentGround = PinBase::SlideEndGround;
        EXPECT_EQ(pin->IsDisposable(), c.fallen);
        EXPECT_EQ(pin->HasStopped(), c.stopped);
    }
}

TEST_F(PinRackTest, APinMovesPastTwoMillimetresOrOneDegree) {
    struct Case {
        const char* name;
        glm::vec3 shift;
        float turn;
        bool moved;
    };
    const Case cases[] = {
        {"where it was stood", glm::vec3(0.0F), 0.0F, false},
        {"shifted 1.5 mm", {0.0015F, 0.0F, 0.0F}, 0.0F, false},
        {"shifted 2.5 mm", {0.0F, 0.0F, 0.0025F}, 0.0F, true},
        {"turned half a degree", glm::vec3(0.0F), 0.5F, false},
        {"turned a degree and a half", glm::vec3(0.0F), 1.5F, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pin = MakePin(c.name);
        // Initialize has to run before the shift, since startingPos is what the new position is
        // built on and what a move is measured against.
        pin->Initialize({0.1F, 0.0F, 18.0F}, 0, 0, PinPositionTypes::MID, false);
        pin->GetTransform().SetPosition(pin->startingPos + c.shift);
        Tilt(*pin, c.turn);
        EXPECT_EQ(pin->IsMoved(), c.moved);
    }
}

TEST_F(PinRackTest, EachFallenPinIsCountedOnceUntilTheRackIsReset) {
    MakeRack({3, 2, 4, 1});
    Tilt(*rack->GetPin(1), 60.0F);
    Tilt(*rack->GetPin(3), 90.0F);
    // The results are indexes in the rack, not groups: pins 1 and 3 belong to groups 2 and 1.
    // Asking marks the pins as counted, which is why the same question right afterwards gives an
    // empty list and a pin tilted later is reported alone.
    EXPECT_EQ(rack->GetIndexesToCollect(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(rack->GetIndexesToCollect().empty());
    Tilt(*rack->GetPin(0), 45.0F);
    EXPECT_EQ(rack->GetIndexesToCollect(), (std::vector<int>{0}));

    rack->ResetPins();
    // Empty for another reason than before: the reset has cleared the marks, so a pin that was
    // still lying down would be reported again here.
    EXPECT_TRUE(rack->GetIndexesToCollect().empty());
    EXPECT_EQ(rack->GetPinsToStay().size(), 4U);
    for (const auto& pin : rack->GetAllPins()) {
        EXPECT_FALSE(pin->AlreadyDisposed);
        EXPECT_FALSE(pin->IsMoved()) << pin->Name();
    }
}

TEST_F(PinRackTest, PositioningNamesTheEdgesAndAddsTheHitHandlerOnce) {
    MakeRack({0, 2, 1, 2});
    // The lowest group present is FIRST, the highest is LAST and the rest are MID. With groups 0,
    // 2, 1, 2 both pins of group 2 are LAST, so an edge can hold several pins.
    const std::vector<PinPositionTypes> types{PinPositionTypes::FIRST, PinPositionTypes::LAST, PinPositionTypes::MID,
                                              PinPositionTypes::LAST};
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& pin = rack->GetAllPins()[i];
        EXPECT_EQ(pin->PinPositionType, types[i]) << i;
        EXPECT_EQ(pin->index, static_cast<int>(i));
        EXPECT_EQ(pin->GetStandingPos(), pin->GetTransform().Position());
    }
    std::vector<Game::PinsInfo> layout(4);
    // Together with the call in MakeRack the rack is positioned three times, yet each pin must
    // keep a single handler, or one hit would be handled several times.
    rack->PositionPins(layout);
    rack->PositionPins(layout);
    for (const auto& pin : rack->GetAllPins()) EXPECT_EQ(pin->OnOtherPinHit.Count(), 1U) << pin->Name();
}

TEST_F(PinRackTest, OnlyTheFirstPinOnPinHitOfATurnIsAnnounced) {
    auto busObject = Engine::GameObject::Create("Bus");
    auto bus = busObject->AddComponent<Dalvo::ProjectEventBus>();
    bus->Initialize();
    rack->eventBus = bus.Get();
    int announced = 0;
    bus->Register<Game::GamePinHitPinEvent>(Dalvo::ListenerKey{this, "OnPinHitPin"},
                                            [&announced](const auto&) { ++announced; });

    PinsController::PinList pins{MakePin("Struck", {0.0F, 0.0F, 18.3F}), MakePin("Striker", {0.0F, 0.0F, 18.0F}),
                                 MakePin("Other", {0.3F, 0.0F, 18.0F})};
    rack->FeedPins(pins);
    std::vector<Game::PinsInfo> layout(3);
    // The layout repeats the places where the pins were made, so positioning hooks up the hit
    // handlers without moving anything.
    for (std::size_t i = 0; i < 3; ++i) layout[i].position = pins[i]->GetTransform().Position();
    rack->PositionPins(layout);
    Frames(10);
    EXPECT_EQ(announced, 0) << "pins standing on the deck strike nothing";

    // The striker starts 0.3 behind the struck pin, so at a speed of 3 it needs about a tenth of a
    // second to reach it, well within the 30 frames.
    pins[1]->AddVelocity({0.0F, 0.0F, 3.0F});
    Frames(30);
    EXPECT_EQ(announced, 1);
    pins[2]->AddVelocity({-3.0F, 0.0F, 1.0F});
    Frames(30);
    EXPECT_EQ(announced, 1) << "later hits of the turn are quiet";

    rack->OnNextRound();
    // Raises the hit by hand, so the check does not depend on where the earlier collisions left
    // the pins.
    rack->GetPin(1)->OnOtherPinHit.Invoke();
    EXPECT_EQ(announced, 2) << "the next turn announces its first hit again";
    // The listener holds the local counter by reference, so it must not be called once this test
    // has returned.
    bus->Deinitialize();
}

TEST_F(PinRackTest, SplitPointLiesInTheMiddleOfTheLastWideGap) {
    struct Case {
        const char* name;
        std::vector<int> standingGroups;
        float expected;
    };
    // Group g stands at x = -0.45 + 0.15 g.
    const Case cases[] = {
        {"groups 0 and 4", {0, 4}, (-0.45F + 0.15F) / 2.0F},
        {"groups 0, 2 and 4", {0, 2, 4}, 0.0F},
        {"groups 0, 1, 5 and 6: the gap between 1 and 5", {0, 1, 5, 6}, (-0.3F + 0.3F) / 2.0F},
        {"groups 0, 4 and 6... and 0 to 4 is the only wide one", {0, 4, 6}, (-0.45F + 0.15F) / 2.0F},
        {"one group", {3}, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a rack of its own, as the pins tilted for the previous case would
        // otherwise remain in the scene.
        Engine::PlayerLoop::Reset();
        SetUp();
        MakeRack({0, 1, 2, 3, 4, 5, 6});
        // The rack starts with one pin in each group from 0 to 6, and those whose group is not
        // listed are laid flat, so the gaps come from fallen pins and not from a sparse layout.
        for (const auto& pin : rack->GetAllPins())
            if (std::find(c.standingGroups.begin(), c.standingGroups.end(), pin->GroupIndex) == c.standingGroups.end())
                Tilt(*pin, 90.0F);
        EXPECT_NEAR(rack->GetMidSplitPinPoint(), c.expected, 1e-6F);
    }
}

TEST_F(PinRackTest, NarrowSplitPushesTheMiddleGroupsOfAWideRack) {
    struct Case {
        const char* name;
        std::vector<int> groups;
        std::vector<int> pushed;
    };
    // Only groups 2 and 3 are pushed, and a missing one is skipped: without group 3, group 2 still
    // goes alone. A rack of two neighbouring groups is too narrow, so nothing moves.
    const Case cases[] = {
        {"groups 0 to 6", {0, 1, 2, 3, 4, 5, 6}, {2, 3}},
        {"groups 0 to 1", {0, 1}, {}},
        {"groups 0, 2 and 4 (no group 3)", {0, 2, 4}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerLoop::Reset();
        SetUp();
        MakeRack(c.groups);
        Frames(5);
        rack->MakeNarrowSplit(300);
        // The push shows up as velocity only after a physics step. A threshold of 0.5 then
        // separates pushed pins from those that merely rest on the deck.
        Frames(1);
        std::vector<int> pushed;
        for (const auto& pin : rack->GetAllPins())
            if (pin->GetRigidbody()->Velocity().z > 0.5F) pushed.push_back(pin->GroupIndex);
        EXPECT_EQ(pushed, c.pushed);
    }
}

TEST_F(PinRackTest, SidePinIsTheLoneEdgePinLeftStanding) {
    MakeRack({0, 1, 2, 3, 4, 0});
    // Stands the whole rack up before felling the given pins, so each call describes the full
    // state and nothing carries over from the previous one. It takes rack indexes, not groups.
    auto knock = [this](std::vector<int> indexes) {
        for (const auto& pin : rack->GetAllPins()) Tilt(*pin, 0.0F);
        for (int i : indexes) Tilt(*rack->GetPin(i), 90.0F);
    };
    // Pins 0 and 5 remain, both of group 0 and therefore both FIRST. GetSidePin wants an edge with
    // exactly one pin and finds none, while TryGetSidePin settles for one of the two.
    knock({1, 2, 3, 4});
    EXPECT_FALSE(rack->GetSidePin()) << "two FIRST pins and no LAST pin";
    EXPECT_EQ(rack->TryGetSidePin(false), rack->GetPin(5)) << "the left's last FIRST pin in rack order";
    EXPECT_FALSE(rack->TryGetSidePin(true));

    // Pins 0 and 4 remain, one lone pin on each edge, and GetSidePin picks between them at random.
    // An even choice gives about 200 each in 400 draws, so 150 leaves wide room, and the seed set
    // in SetUp makes the sequence repeatable.
    knock({1, 2, 3, 5});
    int first = 0;
    int last = 0;
    for (int i = 0; i < 400; ++i) {
        const auto side = rack->GetSidePin();
        ASSERT_TRUE(side);
        (side->PinPositionType == PinPositionTypes::FIRST ? first : last) += 1;
    }
    EXPECT_GT(first, 150);
    EXPECT_GT(last, 150);
    EXPECT_EQ(rack->TryGetSidePin(true), rack->GetPin(4));

    // Only pin 4 remains, at x = 0.15. Asking for the left edge therefore falls back to the right
    // one.
    knock({0, 1, 2, 3, 5});
    EXPECT_EQ(rack->GetSidePin(), rack->GetPin(4));
    EXPECT_EQ(rack->TryGetSidePin(false), rack->GetPin(4)) << "the other edge's lone pin";
    EXPECT_TRUE(rack->AnyPinsOnRightSide());
    EXPECT_FALSE(rack->AnyPinsOnLeftSide());
    // The first argument is the viewing direction and the second the point looked from. Looking
    // along +z, the pin at x = 0.15 is to the right of x = 0 but not of x = 0.5.
    EXPECT_TRUE(rack->AnyPinsOnRightFromPos({0.0F, 0.0F, 1.0F}, {0.0F, 0.0F, 0.0F}));
    EXPECT_FALSE(rack->AnyPinsOnRightFromPos({0.0F, 0.0F, 1.0F}, {0.5F, 0.0F, 0.0F}));
    EXPECT_FALSE(rack->AnyPinsOnRightFromPos(glm::vec3(0.0F), {0.0F, 0.0F, 0.0F})) << "no direction, no side";
}

TEST_F(PinRackTest, AResetBringsAHiddenPinBackThroughAThreeSecondFade) {
    MakeRack({0, 1});
    const auto hidden = rack->GetPin(0);
    const auto shown = rack->GetPin(1);
    Tilt(*hidden, 90.0F);
    Tilt(*shown, 90.0F);
    EXPECT_EQ(rack->GetIndexesToCollect().size(), 2U);
    rack->DeactivateAllDisposed();
    EXPECT_FALSE(hidden->IsShown());
    // Brought back by hand before the reset, so that the two pins differ only in being hidden. The
    // reset must fade in the hidden one and leave the other solid at once.
    shown->SetActive(true);

    rack->ResetPins();
    EXPECT_TRUE(hidden->IsShown());
    // Dissolve runs from 1, fully gone, to -1, fully solid. During the fade the full look casts
    // the shadow and the silhouette is off; both switch back when the fade ends.
    EXPECT_FLOAT_EQ(hidden->DissolveValue(), 1.0F);
    EXPECT_EQ(hidden->fullRend->ShadowCasting(), Engine::ShadowCastingMode::On);
    EXPECT_FALSE(hidden->silhouetteRend->Enabled());
    EXPECT_FLOAT_EQ(shown->DissolveValue(), -1.0F);
    EXPECT_TRUE(shown->silhouetteRend->Enabled());

    // 90 frames are 1.5 seconds, the middle of the fade. The next 95 bring the total to 185, a
    // little over three seconds, so the end is not missed by a frame.
    Frames(90);
    EXPECT_GT(hidden->DissolveValue(), -1.0F);
    EXPECT_LT(hidden->DissolveValue(), 1.0F);
    Frames(95);
    EXPECT_FLOAT_EQ(hidden->DissolveValue(), -1.0F);
    EXPECT_TRUE(hidden->silhouetteRend->Enabled()) << "back in silhouette once visible";
    EXPECT_EQ(hidden->fullRend->ShadowCasting(), Engine::ShadowCastingMode::Off);
}

TEST_F(PinRackTest, CountedPinsDissolveAndHide) {
    MakeRack({0, 1, 2});
    Tilt(*rack->GetPin(2), 90.0F);
    // The result is dropped because the call is made for its side effect: it marks pin 2 as
    // counted, and dissolving works on counted pins.
    rack->GetIndexesToCollect();
    rack->DissolveAllDisposed();
    // After one second the pin is still dissolving and must stay shown. After 160 frames, about
    // 2.7 seconds, it must be hidden.
    Frames(60);
    EXPECT_TRUE(rack->GetPin(2)->IsShown());
    Frames(100);
    EXPECT_FALSE(rack->GetPin(2)->IsShown());
    EXPECT_TRUE(rack->GetPin(0)->IsShown());
    EXPECT_EQ(rack->GetPinsToCollect().size(), 0U);
    EXPECT_EQ(rack->GetActivePins().size(), 2U);
}

// Pins beyond a layout's positions are parked until a layout places them again.
TEST_F(PinRackTest, PinsBeyondTheLayoutAreParkedUntilTheNextPositioning) {
    MakeRack({0, 1, 2, 3});
    // Created after MakeRack, so it captures only what the short layout logs. Each error is
    // expected once for the layout, although two pins are left over.
    LogCapture log;
    std::vector<Game::PinsInfo> shortLayout(2);
    shortLayout[1].groupID = 1;
    shortLayout[1].position = {0.2F, 0.0F, 18.0F};
    rack->PositionPins(shortLayout);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Too many Pins"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Not enough positions for pins"), 1);
    const auto parked = rack->GetPin(3);
    EXPECT_FALSE(parked->IsShown());
    EXPECT_TRUE(parked->GetRigidbody()->IsKinematic());
    EXPECT_EQ(Groups(rack->GetPinsToStay()), (std::vector<int>{0, 1}));
    EXPECT_EQ(rack->GetAllPins().size(), 4U);

    // Neither a reset nor a new round may bring parked pins back, and they must not hold up
    // HavePinsStopped either. Only the next layout with room for them makes them visible and hands
    // them back to physics.
    rack->ResetPins();
    rack->OnNextRound();
    EXPECT_FALSE(parked->IsShown()) << "a reset stands only the pins in play";
    EXPECT_TRUE(rack->HavePinsStopped());

    std::vector<Game::PinsInfo> fullLayout(4);
    for (int i = 0; i < 4; ++i) fullLayout[static_cast<std::size_t>(i)].groupID = i;
    rack->PositionPins(fullLayout);
    EXPECT_TRUE(parked->IsShown());
    EXPECT_FALSE(parked->GetRigidbody()->IsKinematic());
    EXPECT_EQ(Groups(rack->GetPinsToStay()), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PinRackTest, ArenaParametersGiveMassAndMaterials) {
    MakeRack({0, 1});
    rack->arenaDataHolder = std::make_shared<Game::LoadedArenaDataHolder>();
    rack->arenaDataHolder->Data.ArenaNo = 1;
    rack->pinsConfig = std::make_shared<Game::GameplayPinsConfig>();
    // Arena numbers count from zero, so arena 1 takes the second row. Its first value is the mass,
    // the next three form the body material, and the fifth replaces the first of those three in
    // the head material: 0.65 instead of 0.5.
    rack->pinsConfig->pinArenaParams = {{1.0F, 0.1F, 0.2F, 0.3F, 0.4F}, {1.7F, 0.5F, 0.25F, 0.35F, 0.65F}};
    rack->ResetPinsParams();
    EXPECT_FLOAT_EQ(rack->PinMass(), 1.7F);
    const auto& pin = *rack->GetPin(0);
    EXPECT_FLOAT_EQ(pin.GetRigidbody()->Mass(), 1.7F);
    EXPECT_EQ(pin.colliders[0]->Material(), (Engine::PhysicsMaterial{0.5F, 0.25F, 0.35F}));
    EXPECT_EQ(pin.headColliders[0]->Material(), (Engine::PhysicsMaterial{0.65F, 0.25F, 0.35F}));

    rack->SetPinMass(2.0F);
    rack->SetMaterialDynamicFriction(0.1F);
    EXPECT_FLOAT_EQ(rack->GetPin(1)->GetRigidbody()->Mass(), 2.0F);
    EXPECT_FLOAT_EQ(rack->GetPin(1)->headColliders[0]->Material().dynamicFriction, 0.1F);

    LogCapture log;
    // Two rows allow arenas 0 and 1, so 2 is just past the end. The rack logs an error and changes
    // nothing: the mass stays at the 2.0 given to SetPinMass, not the 1.7 from the table.
    rack->arenaDataHolder->Data.ArenaNo = 2;
    rack->ResetPinsParams();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No pin parameters for arena 2: \"pinArenaParams\" has 2."), 1);
    EXPECT_FLOAT_EQ(rack->PinMass(), 2.0F) << "the last good values stay";
}

TEST_F(PinRackTest, PushesFollowTheirDirections) {
    MakeRack({0, 1, 2, 3, 4, 5});
    Frames(5);
    rack->AddForceToPin(0, 200);
    Frames(1);
    EXPECT_LT(rack->GetPin(0)->GetRigidbody()->Velocity().z, -0.5F) << "pushed back up the lane";
    // The push starts in front of the rack at x = 0. Pins 2, 3 and 4 stand at x = -0.15, 0 and
    // 0.15 and are driven down the lane, while those 0.3 or more from the middle are made
    // kinematic, so the moving pins cannot knock them over.
    rack->ForceSplitWithForce({0.0F, 0.0F, 17.0F}, 200);
    Frames(1);
    for (const int i : {2, 3, 4}) EXPECT_GT(rack->GetPin(i)->GetRigidbody()->Velocity().z, 0.5F) << i;
    for (const int i : {0, 1, 5}) EXPECT_TRUE(rack->GetPin(i)->GetRigidbody()->IsKinematic()) << i;
}

TEST_F(PinRackTest, LayoutTesterStandsItsOwnPinsInTheRacksPlace) {
    MakeRack({0, 1});
    const auto oldPin = rack->GetPin(0);
    auto rig = Engine::GameObject::Create("LayoutTester");
    // The rig stays inactive until its pins are parented and marked, so the tester finds them all
    // in place when it is switched on.
    rig->SetActive(false);
    rig->AddComponent<Game::LayoutTester>();
    const glm::vec3 places[] = {{-0.2F, 0.0F, 18.1F}, {0.0F, 0.0F, 18.4F}, {0.25F, 0.0F, 18.2F}};
    std::vector<Ref<PinBase>> own;
    for (const auto& place : places) {
        own.push_back(MakePin("Test pin", place));
        own.back()->GetTransform().SetParent(&rig->GetTransform(), true);
    }
    own[2]->specialPin = true;
    rig->SetActive(true);
    Frames(2);

    // A Ref turns false once its object is destroyed, so this copy taken earlier can still be
    // tested.
    EXPECT_FALSE(oldPin) << "the rack's own pins are destroyed";
    ASSERT_EQ(rack->GetAllPins().size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& pin = rack->GetAllPins()[i];
        EXPECT_EQ(pin, own[i]);
        EXPECT_EQ(pin->index, static_cast<int>(i));
        // The tester's pins get no edges: all share group 0 and are MID, whatever their x. Their
        // order under the rig gives the index, and they stand where they were placed.
        EXPECT_EQ(pin->GroupIndex, 0);
        EXPECT_EQ(pin->PinPositionType, PinPositionTypes::MID);
        EXPECT_EQ(pin->GetStandingPos(), places[i]);
    }
    EXPECT_TRUE(own[2]->specialPin);
}

}  // namespace
