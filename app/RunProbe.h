#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace App {

// What the engine loop did with one component during a run, for the driver's report.
struct RunCounts {
    int awakes = 0;
    int starts = 0;
    std::int64_t fixedUpdates = 0;
    std::int64_t updates = 0;
    std::int64_t lateUpdates = 0;
    int quits = 0;
    int destroys = 0;
};

// A component that only counts the engine's calls into the counts it is given. The counts live
// outside the component so the report can read them after shut-down destroyed it.
class RunProbe : public Engine::Behaviour {
public:
    explicit RunProbe(RunCounts& counts) : counts_(counts) {}

protected:
    void Awake() override { ++counts_.awakes; }
    void Start() override { ++counts_.starts; }
    void FixedUpdate() override { ++counts_.fixedUpdates; }
    void Update() override { ++counts_.updates; }
    void LateUpdate() override { ++counts_.lateUpdates; }
    void OnApplicationQuit() override { ++counts_.quits; }
    void OnDestroy() override { ++counts_.destroys; }

private:
    RunCounts& counts_;
};

}  // namespace App
