#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace EngineTests {

// The calls a component received, in order, as "<object>.<call>".
using CallLog = std::vector<std::string>;

// Records every engine call it receives. The per-frame calls are left out unless asked for,
// so lifecycle expectations stay short.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::shared_ptr<CallLog> log, bool recordFrames = true)
        : log_(std::move(log)), recordFrames_(recordFrames) {}

    std::function<void()> onUpdate;  // runs inside Update after it is recorded
    std::function<void()> onEnable;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override {
        Record("OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { RecordFrame("FixedUpdate"); }
    void Update() override {
        RecordFrame("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { RecordFrame("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override {
        Record("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focus) override { Record(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& call) { log_->push_back(Name() + "." + call); }
    void RecordFrame(const std::string& call) {
        if (recordFrames_) Record(call);
    }

    std::shared_ptr<CallLog> log_;
    bool recordFrames_;
};

// Every engine test starts from a fresh loop and world, with a frame time of exactly one fixed
// step (0.02 s), so that each frame runs one FixedUpdate, and with the engine log captured.
class EngineTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.02);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }


    Engine::Ref<Recorder> AddRecorder(const Engine::Ref<Engine::GameObject>& object, bool recordFrames = true) {
        return object->AddComponent<Recorder>(calls, recordFrames);
    }

    // A new object placed under the parent, keeping its local values.
    static Engine::Ref<Engine::GameObject> CreateChild(const Engine::Ref<Engine::GameObject>& parent,
                                                       std::string name) {
        auto child = Engine::GameObject::Create(std::move(name));
        child->GetTransform().SetParent(&parent->GetTransform(), false);
        return child;
    }

    // The calls so far, and forget them.
    CallLog TakeCalls() {
        CallLog taken = std::move(*calls);
        calls->clear();
        return taken;
    }

    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    TestSupport::LogCapture log;
};

}  // namespace EngineTests
