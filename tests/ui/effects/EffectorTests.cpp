/*
 * Plays effectors through a real Effect on fixed frames and compares what reaches the object, the
 * log or the particle system with values worked out by hand. Most tests take the same path: build
 * an entry, hand it to MakeEffect, start the effect, advance with Frames and read the result. Play
 * takes the first step itself, so the k-th frame after it shows step k + 1, and the expected
 * tables are shifted to match. The parameterized tests keep their inputs and expected values in
 * small case structs, whose name field labels the case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "support/CaseNames.h"
#include "ui/effects/AlphaEffector.h"
#include "ui/effects/EffectTestSupport.h"
#include "ui/effects/EffectorTestSupport.h"
#include "ui/effects/PlayParticleEffector.h"
#include "ui/effects/PlaySoundEffector.h"
#include "ui/effects/RotateEffector.h"
#include "ui/effects/ScaleEffector.h"
#include "ui/effects/ShakeEffector.h"
#include "ui/effects/SlideEffector.h"

namespace EffectTests {
namespace {

using namespace EffectorTests;
using Halvoran::Effects::RotateEffector;

// Effects of one effector over one Play window, on frames of 0.125 s: a 1 s play takes eight
// steps and ends at the ninth.
class EffectorTest : public EffectTest {
protected:
    // Puts one entry into an effect on the object, under a single Play window. The data is filled
    // in after the component is added, so Play and GetEffector belong after this call. With linear
    // set, progress equals elapsed time: four steps of 0.125 s give 0.5. Without it the effect
    // keeps the main curve it was made with, which is enough for tests that only ask whether
    // something fired.
    static Engine::Ref<Effect> MakeEffect(Engine::GameObject& object, std::shared_ptr<EffectorData> entry,
                                          bool linear = true) {
        auto effect = object.AddComponent<Effect>(UiTests::MakeWidgetEnvironment(nullptr, nullptr, Core::FrameHost()));
        effect->data->effectorData.push_back(std::move(entry));
        effect->data->behaviour = {Window(BehaviourType::Play)};
        if (linear) effect->data->mainEffectCurve = LinearCurve();
        return effect;
    }
};

// The span covers progress 0.5 to 1, so alpha follows (p - 0.5) / 0.5 inside it and holds its
// start value before it. Step 4 is at 4/8 and still gives 0, step 5 is at 5/8 and gives 0.125 /
// 0.5 = 0.25, and step 8 gives 1.
TEST_F(EffectorTest, AnAlphaSpanOverTheSecondHalfWaitsThenFollowsItsCurve) {
    auto object = Engine::GameObject::Create("Fader");
    auto group = object->AddComponent<Engine::UI::CanvasGroup>();
    auto entry = AlphaEntry(0.0F, 1.0F);
    entry->spanStart = 0.5F;
    auto effect = MakeEffect(*object, entry);

    // The play's first step runs inside Play.
    effect->Play();
    std::vector<float> alphas{group->Alpha()};
    // Seven frames on top of the sample taken right after Play make eight samples, one for each
    // expected value; the comparison below indexes both lists together.
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        alphas.push_back(group->Alpha());
    }
    const std::vector<float> expected{0.0F, 0.0F, 0.0F, 0.0F, 0.25F, 0.5F, 0.75F, 1.0F};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5F) << "step " << i + 1;
}

// A way of combining the effector's scale with the object's own: restScale is set before the
// effect exists, endScale must stand after the play.
struct OvershootCase {
    std::string name;
    bool relative;
    float restScale;
    float endScale;
};

class ScaleOvershootTest : public EffectorTest, public ::testing::WithParamInterface<OvershootCase> {};

// The curve ends at 1.1, so the blend between from and to must not be clamped: 0.8 + 0.2 x 1.1 =
// 1.02. The relative case multiplies the rest scale of 2 by that and ends at 2.04; the absolute
// case writes 1.02 whatever the rest was. With clamping the results would be 2.0 and 1.0.
TEST_P(ScaleOvershootTest, ScaleFollowsACurveBeyondItsEnd) {
    const OvershootCase& c = GetParam();
    auto object = Engine::GameObject::Create("Button");
    object->GetTransform().SetLocalScale(glm::vec3(c.restScale));
    auto entry = UnifiedScaleEntry(0.8F, 1.0F, c.relative);
    entry->overrideAnimationCurve = true;
    entry->animationCurve = {{{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.1F, 0.0F, 0.0F}}};
    auto effect = MakeEffect(*object, entry);

    effect->Play();
    // Together with Play's own step this reaches the ninth step, where the play ends, so the scale
    // read is the final one and the curve's shape on the way does not matter.
    Frames(8);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, c.endScale, 1e-5F);
    EXPECT_NEAR(object->GetTransform().LocalScale().z, c.endScale, 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScaleOvershootTest,
                         ::testing::Values(OvershootCase{"relative multiplies the rest", true, 2.0F, 2.04F},
                                           OvershootCase{"absolute replaces the rest", false, 2.0F, 1.02F}),
                         TestSupport::NameField());

// From and to are equal in both entries, so each multiplier is constant and the timing of the two
// plays has no influence. 0.5 x 2 gives the rest scale of 1 again; if one effect overwrote the
// other, 0.5 or 2 would remain.
TEST_F(EffectorTest, TwoRelativeScalesOnOneObjectMultiply) {
    auto object = Engine::GameObject::Create("Button");
    auto half = MakeEffect(*object, UnifiedScaleEntry(0.5F, 0.5F, true));
    auto twice = MakeEffect(*object, UnifiedScaleEntry(2.0F, 2.0F, true));
    half->Play();
    twice->Play();
    Frames(9);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.0F));
}

// A turn from 0 to targetZ degrees about z, with the number of control points it must be cut into,
// both ends included.
struct RotationCase {
    std::string name;
    float targetZ;
    std::size_t points;
    // The angle about z at progress 2/8 to 8/8, one frame each; NaN where the case does not say.
    std::vector<float> angles;
};

// Marks a frame without an expected angle. NaN is unequal to everything, itself included, so it
// has to be found with std::isnan.
constexpr float NotSaid = std::numeric_limits<float>::quiet_NaN();

class RotationTest : public EffectorTest, public ::testing::WithParamInterface<RotationCase> {};

// The control points are counted right after Play, then the angles are checked frame by frame. The
// count is asserted, not just expected, because angles from a differently divided turn would say
// little.
TEST_P(RotationTest, LongTurnsAreCutIntoStepsOfAtMostEightyDegrees) {
    const RotationCase& c = GetParam();
    auto object = Engine::GameObject::Create("Spinner");
    auto effect = MakeEffect(*object, RotateEntry(glm::vec3(0.0F), {0.0F, 0.0F, c.targetZ}));
    effect->Play();
    ASSERT_EQ(effect->GetEffector<RotateEffector>()->ControlPoints().size(), c.points);
    for (std::size_t i = 0; i < c.angles.size(); ++i) {
        Frames(1);
        if (std::isnan(c.angles[i])) continue;
        const float angle = AngleAboutZ(object->GetTransform().LocalRotation());
        // Angles that differ by a full circle are the same rotation. The remainder folds the
        // difference into -180 to 180, so a measured -179.99 against an expected 180 counts as
        // 0.01 degrees and not as 359.99.
        const float difference = std::remainder(angle - c.angles[i], 360.0F);
        EXPECT_NEAR(difference, 0.0F, 0.05F) << "frame " << i + 1 << " at " << angle;
    }
}

// Expected angles are targetZ times progress, written within -180 to 180: at 5/8 a full circle
// stands at 225, given as -135. It needs points in between because its start and end rotations
// coincide, so a direct blend would not move at all. 159 and 160 lie on either side of a change in
// the count: one direct step at 159, two steps of 80 at 160.
INSTANTIATE_TEST_SUITE_P(
    Turns, RotationTest,
    ::testing::Values(RotationCase{"a full circle has five points", 360.0F, 5, {90, 135, 180, -135, -90, -45, 0}},
                      RotationCase{"159 degrees turn directly", 159.0F, 2, {NotSaid, NotSaid, 79.5F, NotSaid, NotSaid, NotSaid, 159}},
                      RotationCase{"160 degrees take two steps", 160.0F, 3, {40, NotSaid, 80, NotSaid, 120, NotSaid, 160}}),
    TestSupport::NameField());

TEST_F(EffectorTest, AShakeMovesWithinItsShrinkingAmplitudeAndEndsAtRest) {
    // Runs one whole shake on a new object and returns its offsets, so that two runs can be
    // compared. Seeding comes first and makes a run independent of numbers drawn earlier,
    // including those of the run before it.
    auto run = [this](std::uint32_t seed) {
        Engine::Random::InitState(seed);
        auto object = Engine::GameObject::Create("Pin");
        object->GetTransform().SetLocalPosition({5.0F, 6.0F, 7.0F});
        auto effect = MakeEffect(*object, ShakeEntry(4, {10.0F, 10.0F, 0.0F}, {0.0F, 0.0F, 6.0F}));
        effect->Play();
        std::vector<glm::vec3> offsets;
        std::vector<float> angles;
        for (int i = 0; i < 9; ++i) {
            Frames(1);
            offsets.push_back(object->GetTransform().LocalPosition() - glm::vec3(5.0F, 6.0F, 7.0F));
            angles.push_back(AngleAboutZ(object->GetTransform().LocalRotation()));
        }
        // Frame k shows progress (k + 1) / 8; targets are drawn at each quarter, each no larger
        // than the amplitude times what was left of the pass when it was drawn.
        const std::vector<float> bounds{0.0F, 7.5F, 7.5F, 7.5F, 5.0F, 5.0F, 0.0F, 0.0F, 0.0F};
        // The amplitude is 10 on x and y. A target drawn at 1/4 is at most 10 x 0.75 = 7.5, one
        // drawn at 1/2 at most 5. Frame 4, at 5/8, lies between those two, so the larger bound
        // still holds; frame 1, at 2/8, has not left rest yet. The small tolerance is for rounding
        // only.
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            EXPECT_LE(std::abs(offsets[i].x), bounds[i] + 1e-4F) << "frame " << i + 1;
            EXPECT_LE(std::abs(offsets[i].y), bounds[i] + 1e-4F) << "frame " << i + 1;
            // The z amplitude is 0, so z must stay exactly at rest, without a tolerance.
            EXPECT_EQ(offsets[i].z, 0.0F);
            // The angle is held to the full amplitude of 6 degrees in every frame, a looser check
            // than the shrinking bounds for the position.
            EXPECT_LE(std::abs(angles[i]), 6.0F + 1e-3F);
        }
        // The bounds above would also hold for a shake that never moves, so this rules that out.
        // It depends on the seed: another one may draw small targets and need a different
        // threshold.
        EXPECT_GT(glm::length(offsets[2]), 2.0F) << "the shake moved";
        EXPECT_EQ(offsets.back(), glm::vec3(0.0F)) << "back at rest after the pass";
        EXPECT_NEAR(angles.back(), 0.0F, 1e-5F);
        return offsets;
    };
    // The offsets are compared exactly, and the order in which the two calls are evaluated makes
    // no difference because each one seeds for itself.
    EXPECT_EQ(run(11), run(11)) << "the same seed shakes the same way";
}

// The 100-wide panel rests at the centre of a 1080-wide canvas, so its right edge is at 540 + 50 =
// 590. To be just out of sight on the left that edge must be at 0, a shift of 590, and halfway it
// is at 295. The same values must come back when progress falls again.
TEST_F(EffectorTest, AnOffScreenSlideComesInFromBeyondTheCanvasEdgeAndGoesOutTheSameWay) {
    CanvasScene scene = CanvasScene::Make();
    auto effect = MakeEffect(*scene.element, SlideEntry(6, true, glm::vec3(0.0F)));
    // In this mode the test sets progress by hand through SetProgress and no Play is needed.
    effect->controlMode = ControlMode::Transition;

    // A fresh window starts at 0, so the first progress that applies anything is above it.
    std::vector<float> rightEdges;
    for (float p : {0.5F, 0.0F, 1.0F, 0.5F, 0.0F}) {
        effect->SetProgress(p);
        Frames(1);
        // Corner 2 is the upper right one and corner 0, used below, the lower left one. They are
        // read after a frame, as the position is written in the late step and not by SetProgress
        // itself.
        rightEdges.push_back(scene.Rect().GetWorldCorners()[2].x);
    }
    EXPECT_NEAR(rightEdges[0], 295.0F, 1e-3F);
    EXPECT_NEAR(rightEdges[1], 0.0F, 1e-3F) << "just left of the canvas";
    EXPECT_NEAR(rightEdges[2], 590.0F, 1e-3F) << "at rest in the middle";
    EXPECT_NEAR(rightEdges[3], 295.0F, 1e-3F);
    EXPECT_NEAR(rightEdges[4], 0.0F, 1e-3F) << "out the way it came";
    // The centre is at 1920 / 2 = 960, so the lower edge of the 100-high panel stays at 910.
    EXPECT_NEAR(scene.Rect().GetWorldCorners()[0].y, 910.0F, 1e-3F) << "a left slide keeps its height";
}

// Here progress 0 is the rest position and 1 the full offset, the other way round from the
// off-screen slide. Play's step and three frames reach 4/8, half of 40; five more frames end the
// play at 40.
TEST_F(EffectorTest, APlainSlideMovesFromRestByItsOffsetAndResetEffectBringsItBack) {
    auto object = Engine::GameObject::Create("Banner");
    auto effect = MakeEffect(*object, SlideEntry(0, false, {0.0F, 40.0F, 0.0F}));
    effect->Play();
    Frames(3);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 20.0F, 1e-4F);
    Frames(5);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 40.0F, 1e-4F);

    auto slide = effect->GetEffector<Halvoran::Effects::SlideEffector>();
    // Reset on the effector and ResetEffect on the effect leave different results. The first sets
    // the origin to the offset of 40; the second goes on to apply the window at progress 0, which
    // brings the object back to rest.
    slide->Reset();
    EXPECT_EQ(slide->OriginPosition(), glm::vec3(0.0F, 40.0F, 0.0F)) << "Reset alone writes the away offset";
    effect->ResetEffect();
    Frames(1);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 0.0F, 1e-4F) << "the window applied at 0 ends at rest";
}

// What happens between two plays of an effect with a particle effector, and whether the second
// play fires the system again.
struct RearmCase {
    std::string name;
    float spanStart;
    std::string between;  // "", "reset" (ResetEffect) or "reverse" (a reverse play to the end)
    bool firesAgain;
};

class ParticleRearmTest : public EffectorTest, public ::testing::WithParamInterface<RearmCase> {};

// Each case plays to the end, clears the system, does what the case asks for in between and plays
// again. The system's state after the second play then tells whether the effector fired once more.
TEST_P(ParticleRearmTest, AParticleEffectorFiresOnceUntilItIsReArmed) {
    const RearmCase& c = GetParam();
    auto sparks = Engine::GameObject::Create("Sparks");
    auto system = sparks->AddComponent<Engine::ParticleSystem>();
    // Far longer than the plays, which take little over a second each, so the system cannot run
    // out by itself and be mistaken for one that was not fired.
    system->SetDuration(10.0F);
    auto object = Engine::GameObject::Create("Chest");
    auto entry = ParticleEntry(sparks);
    entry->spanStart = c.spanStart;
    auto effect = MakeEffect(*object, entry, false);

    effect->Play();
    Frames(9);
    ASSERT_TRUE(system->IsPlaying()) << "the first play fires";
    // Clears the first firing away, so that a playing system at the end can only come from the
    // second play.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (c.between == "reset") effect->ResetEffect();
    if (c.between == "reverse") {
        effect->PlayReverse();
        // Nine frames let the reverse play get all the way down to zero, which is what re-arms the
        // effector.
        Frames(9);
        EXPECT_FALSE(system->IsPlaying()) << "going down does not fire";
    }
    effect->Play();
    Frames(9);
    EXPECT_EQ(system->IsPlaying(), c.firesAgain);
}

// With a span from 0 a replay has no progress below the span, so only a reset or a reverse play
// re-arms. With a span from 0.3 the replay itself begins below the span and re-arms on its way in.
INSTANTIATE_TEST_SUITE_P(Plays, ParticleRearmTest,
                         ::testing::Values(RearmCase{"a replay alone does not fire", 0.0F, "", false},
                                           RearmCase{"a span that starts late re-arms", 0.3F, "", true},
                                           RearmCase{"ResetEffect re-arms", 0.0F, "reset", true},
                                           RearmCase{"a reverse play down to zero re-arms", 0.0F, "reverse", true}),
                         TestSupport::NameField());

TEST_F(EffectorTest, ResetStopsAndClearsTheSystemThatWasFired) {
    auto sparks = Engine::GameObject::Create("Sparks");
    auto system = sparks->AddComponent<Engine::ParticleSystem>();
    auto effect = MakeEffect(*Engine::GameObject::Create("Chest"), ParticleEntry(sparks));
    effect->Play();
    // Stays inside the play, at step 3 of 8, so the reset meets a system that is still running.
    Frames(2);
    ASSERT_TRUE(system->IsPlaying());
    effect->ResetEffect();
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(effect->GetEffector<Halvoran::Effects::PlayParticleEffector>()->HasPlayed());
}

// The kind picks the entry that is built; error is the line the effector must log for it.
struct MissingTargetCase {
    std::string name;
    std::string kind;
    std::string error;
};

class MissingTargetTest : public EffectorTest, public ::testing::WithParamInterface<MissingTargetCase> {};

TEST_P(MissingTargetTest, AFiringEffectorWithoutItsTargetLogsAndTriesAgainAtEveryStep) {
    const MissingTargetCase& c = GetParam();
    // A kind that matches none of the branches leaves this null, so a new kind in the table needs
    // its own branch here.
    std::shared_ptr<EffectorData> entry;
    if (c.kind == "no object") entry = ParticleEntry({});
    if (c.kind == "no system") entry = ParticleEntry(Engine::GameObject::Create("Empty"));
    if (c.kind == "no key") entry = SoundEntry("");
    auto effect = MakeEffect(*Engine::GameObject::Create("Chest"), entry);
    effect->Play();
    Frames(9);
    // The effector does not count as fired after a failure, so each step at 1/8 to 8/8 logs again.
    // The step that ends the play and the frame after it add nothing.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.error), 8) << "once per applied step";
}

INSTANTIATE_TEST_SUITE_P(Targets, MissingTargetTest,
                         ::testing::Values(MissingTargetCase{"no object", "no object", "Particle system object is null"},
                                           MissingTargetCase{"no system", "no system", "Particle system not found in object"},
                                           MissingTargetCase{"no key", "no key", "Audio key is not filled"}),
                         TestSupport::NameField());

// A filled key with no service to play it is not treated like a missing key: the effector is
// marked as played, holds no sound and logs no key error.
TEST_F(EffectorTest, WithoutAnAudioServiceASoundEffectorCountsAsFired) {
    auto effect = MakeEffect(*Engine::GameObject::Create("Chest"), SoundEntry("click"));
    auto sound = effect->GetEffector<Halvoran::Effects::PlaySoundEffector>();
    ASSERT_TRUE(sound);
    effect->Play();
    Frames(2);
    EXPECT_TRUE(sound->HasPlayed());
    EXPECT_EQ(sound->Sound(), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Audio key is not filled"), 0);
}

// An effector class and the only data class it accepts, both as the names they are registered
// under.
struct AssignCase {
    std::string name;
    std::string effector;
    std::string dataClass;
};

class AssignDataTest : public EffectorTest, public ::testing::WithParamInterface<AssignCase> {};

// Runs the same checks on every effector class. Null and a plain EffectorData are both refused,
// but with different messages, and counting each message once shows that neither call logs the
// other's.
TEST_P(AssignDataTest, DataOfAnotherClassIsRefusedWithTheClassName) {
    const AssignCase& c = GetParam();
    auto object = Engine::GameObject::Create("Target");
    // Instances are made by name, the way a stored definition names them, so a class missing from
    // the registry shows up here as null.
    auto type = Halvoran::Utility::ReflectionUtility::GetType("Halvoran.Effects." + c.effector);
    ASSERT_NE(type, nullptr);
    auto effector = Halvoran::Utility::ReflectionUtility::CreateInstance<Halvoran::Effects::Effector>(type);
    object->AddComponent(std::static_pointer_cast<Engine::Component>(effector));

    EXPECT_FALSE(effector->AssignData(nullptr));
    EXPECT_FALSE(effector->AssignData(std::make_shared<EffectorData>()));
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "The assigned data is null. Effector can't work properly w/o it. It won't be created."),
              1);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "The assigned data can't be cast to " + c.dataClass + ". Assuming defaults."), 1);
    // A newly created instance of the right class is accepted although no slot has been filled;
    // slots matter only when the effector is applied.
    EXPECT_TRUE(effector->AssignData(Halvoran::Utility::ReflectionUtility::CreateInstance<EffectorData>(
        Halvoran::Utility::ReflectionUtility::GetType("Halvoran.Effects.Internal." + c.dataClass))));
}

INSTANTIATE_TEST_SUITE_P(Effectors, AssignDataTest,
                         ::testing::Values(AssignCase{"alpha", "AlphaEffector", "AlphaEffectorData"},
                                           AssignCase{"scale", "ScaleEffector", "ScaleEffectorData"},
                                           AssignCase{"rotate", "RotateEffector", "RotateEffectorData"},
                                           AssignCase{"shake", "ShakeEffector", "ShakeEffectorData"},
                                           AssignCase{"slide", "SlideEffector", "SlideEffectorData"},
                                           AssignCase{"particle", "PlayParticleEffector", "PlayParticleEffectorData"},
                                           AssignCase{"sound", "PlaySoundEffector", "PlaySoundEffectorData"}),
                         TestSupport::NameField());

// The entry keeps from but loses to, so reading slot 1 fails at every step. The failure must stay
// within the application: the play runs on and reports its end exactly once.
TEST_F(EffectorTest, AMissingSlotFailsTheApplicationAndThePlayGoesOn) {
    auto object = Engine::GameObject::Create("Fader");
    object->AddComponent<Engine::UI::CanvasGroup>();
    auto entry = AlphaEntry(0.0F, 1.0F);
    entry->floatValues.resize(1);
    auto effect = MakeEffect(*object, entry);
    int finished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->Play();
    Frames(9);
    // Eight applied steps log at least once each. The count is a lower bound and covers all log
    // types.
    EXPECT_GE(log_.Count("floatValues[1]"), 8);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace EffectTests
