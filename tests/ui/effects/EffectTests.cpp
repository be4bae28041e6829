/*
 * Plays independent effects frame by frame and checks their progress, finish events and the values
 * the recording effector receives. Play takes one step at once, each frame adds the frame time
 * over a duration of one second, and the finish event comes one frame after progress reaches 1.
 * Further cases cover windows and loops, pausing through the object's activity, refused commands,
 * creating effectors from names, and copying and storing definitions.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/serialization/json/JsonSerializer.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "ui/effects/EffectMath.h"
#include "ui/effects/EffectTestSupport.h"

namespace EffectTests {
namespace {

// How many passes the recorded Play applications make: a pass starts again where the window's
// progress falls back.
int Passes(const RecordingEffector& recorder) {
    // A first call already counts as a pass, and each fall adds one: 0.5, 1.0, 0.25, 0.5 gives 2.
    // Equal neighbours, such as a repeated end value, add nothing.
    int passes = recorder.calls.empty() ? 0 : 1;
    for (std::size_t i = 1; i < recorder.calls.size(); ++i)
        if (recorder.calls[i].progress < recorder.calls[i - 1].progress) ++passes;
    return passes;
}

// At 0.125 a step, Play reaches 0.125 and three frames bring 0.5, where the curve gives 0.25 and
// so shows that it is applied and not linear. Four more frames reach 1.0 and the eighth raises the
// event.
TEST_F(EffectTest, ForwardPlayFollowsTheMainCurveAndFinishesOnce) {
    auto object = Engine::GameObject::Create("fader");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play)});
    int finished = 0;
    int reverseFinished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->PlayReverseFinished().Add([&reverseFinished] { ++reverseFinished; });

    effect->Play();
    auto& recorder = Recorder(*effect);
    EXPECT_TRUE(effect->IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(effect->Progress(), 0.5F);
    EXPECT_NEAR(recorder.LastValue(), 0.25F, 1e-5F);
    Frames(4);
    EXPECT_EQ(finished, 0) << "the end is seen one step after progress reaches 1";
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(recorder.LastValue(), 1.0F);
    EXPECT_EQ(effect->State(), EffectState::Idle);
    EXPECT_FALSE(effect->IsPlaying());
    Frames(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reverseFinished, 0);
    EXPECT_FALSE(recorder.calls.front().isTransition);
}

TEST_F(EffectTest, ReverseDuringAForwardPlayTurnsAroundAtTheSamePoint) {
    Engine::PlayerLoop::SetFrameTime(0.1);
    Frames(1);
    auto object = Engine::GameObject::Create("fader");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play)});
    int finished = 0;
    int reverseFinished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->PlayReverseFinished().Add([&reverseFinished] { ++reverseFinished; });

    effect->Play();
    Frames(2);
    ASSERT_NEAR(effect->Progress(), 0.3F, 1e-5F);
    // Progress counts along the running direction, so 0.3 forward becomes 0.7 in reverse and the
    // visible state does not jump. The effector still receives the forward position: one frame
    // later progress is 0.8 and the window gets 0.2.
    effect->PlayReverse();
    EXPECT_EQ(effect->State(), EffectState::Reverse);
    EXPECT_NEAR(effect->Progress(), 0.7F, 1e-5F);
    Frames(1);
    EXPECT_NEAR(Recorder(*effect).calls.back().progress, 0.2F, 1e-5F);
    Frames(5);
    EXPECT_EQ(reverseFinished, 1);
    // The interrupted forward play raises no event of its own; only the direction that reached its
    // end does.
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(Recorder(*effect).calls.back().progress, 0.0F);
}

TEST_F(EffectTest, PlayResumesAPauseAndStartsAnEndedPlayAgain) {
    auto object = Engine::GameObject::Create("fader");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play)});
    int finished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });

    effect->Play();
    Frames(1);
    effect->Play();
    EXPECT_FLOAT_EQ(effect->Progress(), 0.25F) << "playing forward again changes nothing";

    effect->Pause();
    EXPECT_FALSE(effect->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(effect->Progress(), 0.25F);
    EXPECT_EQ(effect->State(), EffectState::Forward);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->Progress(), 0.375F) << "a resumed play takes its next step at once";
    // From 0.375, five frames reach 1.0 and the sixth raises the event.
    Frames(6);
    EXPECT_EQ(finished, 1);

    // After the end the position is dropped, so this play begins at 0 and its first step gives
    // 0.125.
    effect->Play();
    EXPECT_FLOAT_EQ(effect->Progress(), 0.125F);
    EXPECT_FLOAT_EQ(Recorder(*effect).calls.back().progress, 0.125F);
}

TEST_F(EffectTest, EachStepAppliesOnlyTheFirstChangedWindow) {
    Engine::PlayerLoop::SetFrameTime(0.2);
    Frames(1);
    auto object = Engine::GameObject::Create("pulse");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play, 0.0F, 0.5F),
                                       Window(BehaviourType::PlayReverse, 0.5F, 1.0F)});
    effect->Play();
    auto& recorder = Recorder(*effect);
    // Removes the applications made by initialization and by the first step to 0.2, so that the
    // count below covers two frames exactly.
    recorder.calls.clear();
    Frames(2);  // 0.4 -> 0.6: crosses into the second window
    ASSERT_EQ(recorder.calls.size(), 2U);
    EXPECT_EQ(recorder.calls[1].window, BehaviourType::Play);
    // At 0.6 both windows have changed, the first to 1.0 and the second to 0.2. Only the first is
    // applied, which guarantees that it reaches its end value; the second gets its turn on the
    // next step.
    EXPECT_FLOAT_EQ(recorder.calls[1].progress, 1.0F);
    Frames(1);
    EXPECT_EQ(recorder.calls.back().window, BehaviourType::PlayReverse);
    Frames(3);
    EXPECT_EQ(recorder.calls.back().window, BehaviourType::PlayReverse);
    EXPECT_FLOAT_EQ(recorder.calls.back().progress, 1.0F);
    EXPECT_FLOAT_EQ(recorder.LastValue(), 0.0F) << "out and back";
}

// A window without width has no position in between: up to and including 0.5 it is at 0, and just
// past it at 1. It asks to be processed when its progress changes, so at 0.7, still at 1, there is
// nothing to apply.
TEST_F(EffectTest, AnEmptyWindowJumpsFromStartToEnd) {
    BehaviourData window = Window(BehaviourType::Play, 0.5F, 0.5F);
    EffectBehaviour behaviour(window);
    behaviour.Resolve(0.5F);
    EXPECT_FLOAT_EQ(behaviour.Progress(), 0.0F);
    behaviour.Resolve(0.501F);
    EXPECT_FLOAT_EQ(behaviour.Progress(), 1.0F);
    EXPECT_TRUE(behaviour.ShouldProcess());
    behaviour.Resolve(0.7F);
    EXPECT_FALSE(behaviour.ShouldProcess());

    EXPECT_FLOAT_EQ(Halvoran::Effects::Math::TransformedLerp(0.0F, 1.0F, 10.0F, 20.0F, 0.25F, false), 12.5F);
    // The last argument limits the input to its range: 2.0 is held at the upper end and gives 20,
    // while without the limit it extrapolates to 30.
    EXPECT_FLOAT_EQ(Halvoran::Effects::Math::TransformedLerp(0.0F, 1.0F, 10.0F, 20.0F, 2.0F, true), 20.0F);
    EXPECT_FLOAT_EQ(Halvoran::Effects::Math::TransformedLerp(0.0F, 1.0F, 10.0F, 20.0F, 2.0F, false), 30.0F);
}

// One loop setting and the number of passes it must give. The loop count is the total number of
// passes, not the number of repeats after the first.
struct LoopCase {
    const char* name;
    int loopCount;
    int stopLoopAfterFrames;  // -1: never
    int passes;
};

class EffectLoopTest : public EffectTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EffectLoopTest, LoopWindowRepeatsThePlay) {
    const LoopCase& loop = GetParam();
    Engine::PlayerLoop::SetFrameTime(0.25);
    Frames(1);
    auto object = Engine::GameObject::Create("blink");
    // The Play window comes first because only the first changed window is applied in a step, so
    // the recorded calls follow the Play window through each pass.
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play), Window(BehaviourType::Loop, 0.0F, 1.0F, loop.loopCount)});
    int finished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->Play();
    if (loop.stopLoopAfterFrames >= 0) {
        // Nine frames at 0.25 a step lead into the third pass. StopLoop lets that pass run to its
        // end instead of cutting it off, which is why the endless case also counts three.
        Frames(loop.stopLoopAfterFrames);
        EXPECT_EQ(finished, 0);
        effect->StopLoop();
    }
    Frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Passes(Recorder(*effect)), loop.passes);
    EXPECT_EQ(effect->State(), EffectState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Loops, EffectLoopTest,
                         ::testing::Values(LoopCase{"ThreePasses", 3, -1, 3}, LoopCase{"OnePass", 1, -1, 1},
                                           LoopCase{"EndlessUntilStopped", 0, 9, 3}),
                         TestSupport::NameField());

TEST_F(EffectTest, TheExecutingObjectsActivityFreezesAndContinuesThePlay) {
    auto object = Engine::GameObject::Create("fader");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play)});
    int finished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->Play();
    Frames(1);
    // The play freezes at 0.25 and continues from there on its own, without a new Play. Six frames
    // then reach 1.0 and the seventh raises the event.
    object->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    Frames(10);
    EXPECT_FLOAT_EQ(effect->Progress(), 0.25F);
    EXPECT_EQ(finished, 0);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    Frames(7);
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectTest, DestroyingTheExecutingObjectEndsThePlayWithoutFinishing) {
    auto owner = Engine::GameObject::Create("owner");
    auto target = Engine::GameObject::Create("target");
    auto effect = MakeEffect(*owner, {Window(BehaviourType::Play)});
    // Set before Play, because initialization places the effectors on the target. The target then
    // also becomes the object whose activity and lifetime govern the play, in place of the owner.
    effect->targetObject = target;
    int finished = 0;
    effect->PlayFinished().Add([&finished] { ++finished; });
    effect->Play();
    EXPECT_TRUE(target->GetComponent<RecordingEffector>()) << "the effectors sit on the target";

    owner->SetActive(false);
    Frames(1);
    EXPECT_TRUE(effect->IsPlaying()) << "only the executing object's activity pauses";
    EXPECT_FLOAT_EQ(effect->Progress(), 0.25F);

    Engine::Object::Destroy(target);
    Frames(1);
    EXPECT_FALSE(effect->IsPlaying());
    // The position is read here instead of being compared with a fixed number; what matters is
    // that it no longer moves once the target is gone.
    const float stoppedAt = effect->Progress();
    Frames(10);
    EXPECT_FLOAT_EQ(effect->Progress(), stoppedAt);
    EXPECT_EQ(finished, 0);
}

TEST_F(EffectTest, CommandsOnATransitionEffectAreRefused) {
    auto object = Engine::GameObject::Create("window");
    // The Wait window is there to be ignored: the check below finds a single Play window instead.
    auto effect = MakeEffect(*object, {Window(BehaviourType::Wait)}, ControlMode::Transition);
    effect->Play();
    effect->Skip();
    // One message for each refused command. SetProgress, in contrast, is accepted, as a transition
    // effect gets its position from outside.
    EXPECT_EQ(log_.Count(Effect::TransitionRefusal), 2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->State(), EffectState::Idle);
    EXPECT_FLOAT_EQ(effect->Progress(), 0.0F);

    // A transition effect has one window over the whole range, whatever its definition holds.
    effect->SetProgress(0.5F);
    ASSERT_EQ(effect->Behaviours().size(), 1U);
    auto& recorder = Recorder(*effect);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.back().window, BehaviourType::Play);
    EXPECT_FLOAT_EQ(recorder.calls.back().progress, 0.5F);
    EXPECT_TRUE(recorder.calls.back().isTransition);
}

TEST_F(EffectTest, OnlyRegisteredEffectorDataClassesAreCreated) {
    auto object = Engine::GameObject::Create("fader");
    auto effect = object->AddComponent<Effect>(UiTests::MakeWidgetEnvironment(nullptr, nullptr, Core::FrameHost()));
    // Five names must be refused: an unknown one, a registered class that is not effector data,
    // the effector itself instead of its data, and the base data class under its full and its
    // short name. Only the last entry names a usable data class.
    for (const char* name : {"Tests.Effects.NoSuchData", "Halvoran.Effects.Effect", "Tests.Effects.RecordingEffector",
                             "Halvoran.Effects.EffectorData", "EffectorData", RecordingDataName}) {
        auto entry = std::make_shared<EffectorData>();
        entry->instanceTypeClass = name;
        effect->data->effectorData.push_back(entry);
    }
    effect->data->behaviour = {Window(BehaviourType::Play)};
    // Reads the entries filled in above and creates the effectors. A refused entry costs one
    // warning and does not stop the ones after it.
    effect->Initialize();

    ASSERT_EQ(effect->Effectors().size(), 1U);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, Effect::UnsupportedEffector), 5);
    EXPECT_EQ(object->GetComponents<Effect>().size(), 1U) << "a name from data made no other component";
    EXPECT_EQ(object->GetComponents<RecordingEffector>().size(), 1U);
    auto& recorder = Recorder(*effect);
    EXPECT_EQ(recorder.data->instanceTypeClass, RecordingDataName);
    EXPECT_NE(recorder.data, effect->data->effectorData.back()) << "each effect works on its own copy";
}

// Initialization applies the start without playing, Skip applies the end, and ResetEffect calls
// the effector's own Reset once before the start value is seen again. None of them leaves the
// effect playing.
TEST_F(EffectTest, ResetAndSkipPutTheEffectorsAtTheEnds) {
    auto object = Engine::GameObject::Create("fader");
    auto effect = MakeEffect(*object, {Window(BehaviourType::Play)});
    effect->Initialize();
    auto& recorder = Recorder(*effect);
    EXPECT_FLOAT_EQ(recorder.LastValue(), 0.0F) << "initialization applies the first window";
    effect->Skip();
    EXPECT_FLOAT_EQ(recorder.LastValue(), 1.0F);
    effect->ResetEffect();
    EXPECT_EQ(recorder.resets, 1);
    EXPECT_FLOAT_EQ(recorder.LastValue(), 0.0F);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(EffectTest, CloneCarriesTheDefinitionButNotTheDurations) {
    Halvoran::Effects::EffectData definition;
    definition.ignoreTimeScale = false;
    definition.durationTime = 3.0F;
    BehaviourData window = Window(BehaviourType::Loop, 0.2F, 0.8F, 4);
    // Set to the opposite of what the copy must hold, so that a flag carried over by mistake is
    // noticed.
    window.editorPriority = true;
    definition.behaviour = {window};
    auto entry = std::make_shared<RecordingEffectorData>();
    entry->floatValues = {0.5F};
    definition.effectorData = {entry};

    auto clone = definition.MemberwiseClone();
    EXPECT_FALSE(clone->ignoreTimeScale);
    // The copy has the default of one second, not the 3 set above, while ignoreTimeScale and the
    // loop count do carry over.
    EXPECT_FLOAT_EQ(clone->durationTime, 1.0F);
    ASSERT_EQ(clone->behaviour.size(), 1U);
    EXPECT_EQ(clone->behaviour[0].loopCount, 4);
    EXPECT_FALSE(clone->behaviour[0].editorPriority);
    ASSERT_EQ(clone->effectorData.size(), 1U);
    // The source entry is of the derived class, but its copy is a plain base entry. The stored
    // class name is what still allows the right class to be created from it.
    EXPECT_EQ(typeid(*clone->effectorData[0]), typeid(EffectorData));
    EXPECT_EQ(clone->effectorData[0]->floatValues, entry->floatValues);
    EXPECT_EQ(clone->effectorData[0]->instanceTypeClass, RecordingDataName);
}

// Stored definitions depend on these keys, so renaming one would leave existing data unread. The
// quotes make each search match a whole name; values and nesting are not checked.
TEST_F(EffectTest, DefinitionsAreStoredUnderTheirFieldNames) {
    Halvoran::Effects::EffectData definition;
    definition.behaviour = {Window(BehaviourType::Loop, 0.25F, 0.75F, 2)};
    definition.effectorData = {RecordingEntry()};
    const std::string json = Halvoran::Serialization::Json::JsonSerializer::Serialize(definition);
    for (const char* field : {"\"mainEffectCurve\"", "\"ignoreTimeScale\"", "\"durationTime\"", "\"behaviour\"",
                              "\"lifetimeStart\"", "\"loopCount\"", "\"effectorData\"", "\"instanceTypeClass\"",
                              "\"spanEnd\"", "\"animationCurve\"", "\"floatValues\""})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

}  // namespace
}  // namespace EffectTests
