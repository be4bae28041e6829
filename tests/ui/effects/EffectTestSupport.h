/*
 * Shared base for the effect tests: it starts the framework with its frame host and supplies an
 * effector that records what it is told instead of drawing. MakeEffect gives an effect a data
 * entry that names the recording class; when the effect initializes, it finds the class by that
 * name and creates the effector, which Recorder then returns. Each applied window is stored as a
 * ProcessCall, in order. Frame time and time scale are engine-wide, so the fixture sets them
 * before each test and restores them afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "ui/UiTypes.h"
#include "ui/effects/Effect.h"
#include "ui/effects/EffectBehaviour.h"
#include "ui/effects/EffectData.h"
#include "ui/effects/Effector.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace EffectTests {

using Halvoran::Effects::BehaviourData;
using Halvoran::Effects::BehaviourType;
using Halvoran::Effects::ControlMode;
using Halvoran::Effects::Effect;
using Halvoran::Effects::EffectBehaviour;
using Halvoran::Effects::EffectorData;
using Halvoran::Effects::EffectState;

// The link between data and class: SetUp registers the data class under this name, and the entries
// carry the same string. If the two differed, the effect would refuse the entry with a warning.
inline constexpr const char* RecordingDataName = "Tests.Effects.RecordingEffectorData";

// One application of a window, as the effector saw it.
struct ProcessCall {
    BehaviourType window;
    // Position inside the window from 0 to 1, not in the whole play: a window from 0 to 0.5 is at
    // 0.8 when the play is at 0.4.
    float progress;
    bool isTransition;
    // The default curve at the window's progress, read backward over a reversed window.
    float value;
};

// Overrides Process as a whole and keeps the calls in order, so tests can look at the latest
// state, count the applications or find where a play started again.
class RecordingEffector : public Halvoran::Effects::Effector {
public:
    bool AssignData(std::shared_ptr<EffectorData> assigned) override {
        data = std::move(assigned);
        return true;
    }
    void Process(const Engine::AnimationCurve& defaultCurve, const EffectBehaviour& behaviour,
                 bool isTransition) override {
        const float p = behaviour.Progress();
        // Only PlayReverse reads the curve backward: at progress 0.25 it records the curve's value
        // at 0.75, and at 1.0 the value at 0.
        const bool backward = behaviour.Data().behaviour == BehaviourType::PlayReverse;
        calls.push_back({behaviour.Data().behaviour, p, isTransition, defaultCurve.Evaluate(backward ? 1.0F - p : p)});
    }
    // Process itself is what this records, so the steps behind it are never reached.
    void ProcessPlayForward(float, bool) override {}
    void ProcessPlayReversed(float, bool) override {}
    void Reset() override { ++resets; }

    // The -1 stands for no call yet and cannot be mistaken for the 0 to 1 results the tests
    // expect.
    float LastValue() const { return calls.empty() ? -1.0F : calls.back().value; }

    std::shared_ptr<EffectorData> data;
    std::vector<ProcessCall> calls;
    int resets = 0;
};

class RecordingEffectorData : public EffectorData {
public:
    // The name is stored in the instance too, so a copy reduced to the plain base class still
    // tells which class it came from.
    RecordingEffectorData() { instanceTypeClass = RecordingDataName; }
    const Halvoran::Reflection::TypeInfo& InstanceType() const override {
        return Halvoran::Reflection::TypeOf<RecordingEffector>();
    }
};

// A base-class entry that merely names its class, the form in which a definition refers to an
// effector. The effect has to find the real data class through the registry.
inline std::shared_ptr<EffectorData> RecordingEntry() {
    auto entry = std::make_shared<EffectorData>();
    entry->instanceTypeClass = RecordingDataName;
    return entry;
}

// The defaults cover the whole play. The loop count matters for a Loop window, where 0 repeats
// until StopLoop is called and 3 gives three passes in total.
inline BehaviourData Window(BehaviourType type, float start = 0.0F, float end = 1.0F, int loopCount = 0) {
    BehaviourData window;
    window.behaviour = type;
    window.lifetimeStart = start;
    window.lifetimeEnd = end;
    window.loopCount = loopCount;
    return window;
}

// The framework started with its frame host, so that independent effects can play; frames run
// at a fixed time set per test.
class EffectTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.125);
        Engine::Time::SetTimeScale(1.0F);
        // Two registries are filled: the shared one, in which effect data classes are found by
        // name, and the fixture's own, which is handed to the framework. Both must be complete
        // before Core::Initialize.
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterEngineTypes(global);
        Halvoran::UI::RegisterUiTypes(global);
        global.Class<RecordingEffector>("Tests.Effects.RecordingEffector", "Halvoran.Tests")
            .Base<Halvoran::Effects::Effector>();
        global.Class<RecordingEffectorData>(RecordingDataName, "Halvoran.Tests").Base<EffectorData>();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Empty means no answer yet, false means the start failed. The loop ends on either answer
        // or after eight frames, and the assertion accepts nothing but true.
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        for (int i = 0; i < 8 && !started; ++i) Engine::PlayerLoop::RunFrames(1);
        ASSERT_EQ(started, true);
        // Every step, the first included, sees a whole frame's time.
        Engine::PlayerLoop::RunFrames(1);
        // Drops what the start logged, so that tests counting messages see their own.
        log_.Clear();
    }

    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so the framework may not
        // have been started. It is shut down while the scope and the player loop are still in
        // place.
        if (Core::IsInitialized()) Core::Deinitialize();
        Engine::PlayerLoop::RunFrames(1);
        scope_.reset();
        Engine::Time::SetTimeScale(1.0F);
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // An effect with one recording effector over the given windows.
    static Engine::Ref<Effect> MakeEffect(Engine::GameObject& object, std::vector<BehaviourData> windows,
                                          ControlMode mode = ControlMode::Independent) {
        // The component is created first and its definition filled in afterwards. This works
        // because the effectors are not made until the effect is initialized, so the data must be
        // complete before the first play.
        auto effect = object.AddComponent<Effect>(UiTests::MakeWidgetEnvironment(nullptr, nullptr, Core::FrameHost()));
        effect->controlMode = mode;
        effect->data->effectorData.push_back(RecordingEntry());
        effect->data->behaviour = std::move(windows);
        return effect;
    }

    // Call this after the effect has been initialized, for example by Play, Initialize,
    // SetProgress or a group's transition. Before that the effector does not exist.
    static RecordingEffector& Recorder(Effect& effect) {
        auto recorder = effect.GetEffector<RecordingEffector>();
        EXPECT_TRUE(recorder);
        return *recorder;
    }

    Halvoran::Reflection::TypeRegistry registry_;
    // Holds a pointer to registry_ and is declared after it, so it is destroyed first even if
    // TearDown did not release it.
    std::unique_ptr<CoreTestScope> scope_;
};

}  // namespace EffectTests
