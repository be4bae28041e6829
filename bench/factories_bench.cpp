// What building a match's balls and pins through the factories costs against making the same
// objects from their templates by hand, as the throw rig did before: the balls controller with
// its three bases and three player and three opponent models, and the pin rack with ten pins, one
// of them special. The factories load asynchronously, so each build runs the frames it needs;
// the baseline loads synchronously. Every object is destroyed at once after its build.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "framework/FrameworkTypes.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/factories/BowlingBallFactory.h"
#include "game/simulation/factories/PinsFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "ui/UiTypes.h"

namespace {

using Game::BallToTypeData;
using Game::BowlingBallType;

// Each name is used twice in ByHand: as the end of the template path after BallsTypeBasePath, and
// as the text searched for "Heavy", "Fast" or "Accurate" to decide which models go under that
// base. A base whose name has none of these words would get no models there.
const std::vector<std::string> BaseNames = {"DefaultHeavy_Ball_Controller", "DefaultFast_Ball_Controller",
                                            "DefaultAccurate_Ball_Controller"};
// One spot per base name. Only the factory call takes them; ByHand sets no positions.
const std::vector<glm::vec3> Spots = {{-0.3F, 0.108F, 1.0F}, {0.0F, 0.108F, 1.0F}, {0.3F, 0.108F, 1.0F}};
// This list and the next hold one ball of each type, so in ByHand every base ends up with two
// models, one from each list.
const std::vector<BallToTypeData> PlayerBalls = {{"heavy_ball_1", BowlingBallType::HEAVY, 0},
                                                 {"fast_ball_1", BowlingBallType::FAST, 0},
                                                 {"accurate_ball_1", BowlingBallType::ACCURACY, 0}};
const std::vector<BallToTypeData> OpponentBalls = {{"heavy_ball_3", BowlingBallType::HEAVY, 2},
                                                   {"fast_ball_2", BowlingBallType::FAST, 1},
                                                   {"accurate_ball_2", BowlingBallType::ACCURACY, 1}};

// Lays the pins out in rows of four by index: i % 4 picks the column (x from -0.15 to 0.15 in
// steps of 0.1) and i / 4 the row (z 18.0, 18.26, 18.52). Pin 6, for example, gets column 2 and
// row 1, so x is 0.05 and z is 18.26. The last row holds only pins 8 and 9.
Game::PinsLayout TenPins() {
    Game::PinsLayout layout;
    for (int i = 0; i < 10; ++i) {
        Game::PinsInfo info;
        // The group is the column, so groups 0 and 1 get three pins each and groups 2 and 3 get
        // two.
        info.groupID = i % 4;
        info.position = {0.1F * static_cast<float>(i % 4) - 0.15F, 0.0F, 18.0F + 0.26F * static_cast<float>(i / 4)};
        info.specialPin = i == 4;
        layout.pins.push_back(info);
    }
    return layout;
}

// The game's component types over a registry of the bench's own, and the shipped template
// paths in the gameplay node.
class MatchObjects {
public:
    // Only one of these should live at a time, because the constructor and the destructor both
    // reset the player loop, which is shared by the whole process.
    MatchObjects() : configs_(Game::GameplayConfigsProviderService::Environment{}) {
        Engine::PlayerLoop::Reset();
        Halvoran::RegisterFoundationTypes(registry_);
        Halvoran::Engine::RegisterEngineSerializedTypes(registry_);
        // Built here and not in the initializer list, so that the foundation and engine types are
        // already in registry_ when the template registry is made from it.
        templates_.emplace(registry_);
        Halvoran::UI::RegisterUiTypes(registry_);
        Game::RegisterSimulationTypes(registry_);
        configs_.Initialize();
        // The parameters are reached only after Initialize(). ByHand reads these two paths back
        // through Configs() and the factories receive the same service, so both sides work from
        // one set of settings.
        auto& parameters = *configs_.GameplayParameters();
        parameters.BallControllerTemplate = "Controllers/BowlingBallsController";
        parameters.PinsControllerTemplate = "Game/BowlingPinsController";
    }
    ~MatchObjects() {
        // Dropped by hand so that the template registry is gone before the loop is reset; as a
        // plain member it would go only after this body.
        templates_.reset();
        Engine::PlayerLoop::Reset();
    }
    MatchObjects(const MatchObjects&) = delete;
    MatchObjects& operator=(const MatchObjects&) = delete;

    // The reference points into this object, so the benchmarks declare their MatchObjects before
    // anything that uses it.
    const Game::GameplayConfigsProviderService& Configs() const { return configs_; }

private:
    // Declared first so that it is destroyed last, after the template registry that was
    // constructed from it.
    Halvoran::Reflection::TypeRegistry registry_;
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates_;
    Game::GameplayConfigsProviderService configs_;
};

// Runs at most ten frames, and none if the build is already done. Reaching the limit is not
// reported separately: the caller just gets Succeeded() as it stands then.
template <typename Build>
bool RunUntilDone(const Build& build) {
    for (int frame = 0; frame < 10 && !build->IsDone(); ++frame) Engine::PlayerLoop::RunFrame();
    return build->Succeeded();
}

void ThroughTheFactories(benchmark::State& state) {
    MatchObjects objects;
    const auto layout = TenPins();
    for (auto _ : state) {
        Game::BowlingBallFactory balls(objects.Configs());
        Game::PinsFactory pins(objects.Configs());
        // Both builds are requested before any frame runs, so the frames spent waiting for the
        // balls are also available to the pins, and the second wait may need fewer frames or none.
        const auto ballsBuild = balls.GetControllerWithObjects(BaseNames, PlayerBalls, OpponentBalls, Spots);
        const auto pinsBuild = pins.GetControllerWithObjects("DefaultPin", "DefaultSpecialPin", layout);
        // SkipWithError does not leave a range-based benchmark loop by itself; without the return,
        // the code below would go on to use the result of a failed build.
        if (!RunUntilDone(ballsBuild) || !RunUntilDone(pinsBuild)) {
            state.SkipWithError((ballsBuild->Error() + pinsBuild->Error()).c_str());
            return;
        }
        // The controllers are still reached through the build handles after the factories are
        // cleared. The destruction is inside the timed loop here and in ByHand, so both sides pay
        // for it.
        balls.Clear();
        pins.Clear();
        Engine::Object::DestroyImmediate(&ballsBuild->Result()->GetGameObject());
        Engine::Object::DestroyImmediate(&pinsBuild->Result()->GetGameObject());
    }
}

// Each pass makes 21 loads and 21 instantiations: the controller, three bases, six models, the
// rack and ten pins. Repeated paths are loaded again each time, and no frames are run.
void ByHand(benchmark::State& state) {
    MatchObjects objects;
    const auto layout = TenPins();
    const auto& parameters = *objects.Configs().GameplayParameters();
    auto load = [](const std::string& path) { return Engine::Templates::Load(path).value; };
    for (auto _ : state) {
        const auto controller = Engine::Templates::Instantiate(*load(parameters.BallControllerTemplate));
        for (const auto& name : BaseNames) {
            auto ball = Engine::Templates::Instantiate(*load(parameters.BallsTypeBasePath + name),
                                                       &controller->GetTransform());
            // Goes through all six records for each base and keeps those whose type word occurs in
            // the base's name. For "DefaultFast_Ball_Controller" only the two FAST records match,
            // so fast_ball_1 and fast_ball_2 are placed under it.
            for (const auto* records : {&PlayerBalls, &OpponentBalls})
                for (const auto& record : *records)
                    if (name.find(record.type == BowlingBallType::HEAVY  ? "Heavy"
                                  : record.type == BowlingBallType::FAST ? "Fast"
                                                                         : "Accurate") != std::string::npos)
                        Engine::Templates::Instantiate(*load(parameters.BallsPath + record.name), &ball->GetTransform());
        }
        const auto rack = Engine::Templates::Instantiate(*load(parameters.PinsControllerTemplate));
        for (const auto& place : layout.pins)
            Engine::Templates::Instantiate(*load(parameters.PinsPath + (place.specialPin ? "DefaultSpecialPin" : "DefaultPin")),
                                           &rack->GetTransform());
        // Bases were parented to the controller, models to their base and pins to the rack, so
        // only the two roots are named here.
        Engine::Object::DestroyImmediate(controller);
        Engine::Object::DestroyImmediate(rack);
    }
}

}  // namespace

// The names in the pair must match the registered ones exactly; the baseline is the second of the
// two.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("MatchObjects/ByHand", ByHand);
    benchmark::RegisterBenchmark("MatchObjects/ThroughTheFactories", ThroughTheFactories);
    return BenchSupport::RunWithRatios(argc, argv, {{"MatchObjects/ThroughTheFactories", "MatchObjects/ByHand"}});
}
