// What a window's template costs against copying a tree that is already in the scene: reading
// and checking a 200-object template from the resources and making an instance of it, making an
// instance of a template loaded once (what preloaded and pooled windows do), and the engine's
// copy of the same tree, the baseline. Every copy is destroyed at once, so that no frame runs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace {

constexpr const char* TemplatePath = "Bench/Window200";
constexpr int Rows = 9;
constexpr int CellsPerRow = 21;
// The window, its panel, the rows and their cells.
constexpr int ObjectCount = 2 + Rows + Rows * CellsPerRow;
static_assert(ObjectCount == 200);

std::string Position(int x, int y) {
    return "\"transform\": {\"position\": [" + std::to_string(x) + ", " + std::to_string(y) + ", 0]}";
}

// A window laid out as rows of cells, each object placed and on the UI layer.
std::string WindowTemplateText() {
    std::string rows;
    for (int row = 0; row < Rows; ++row) {
        std::string cells;
        for (int cell = 0; cell < CellsPerRow; ++cell) {
            if (cell > 0) cells += ",\n";
            cells += "        {\"name\": \"Cell" + std::to_string(cell) + "\", \"layer\": 5, " +
                     Position(cell * 48, 0) + "}";
        }
        if (row > 0) rows += ",\n";
        rows += "      {\"name\": \"Row" + std::to_string(row) + "\", \"layer\": 5, " + Position(0, -row * 64) +
                ", \"children\": [\n" + cells + "\n      ]}";
    }
    return "{\"objects\": [\n  {\"name\": \"Window\", \"layer\": 5, \"children\": [\n"
           "    {\"name\": \"Panel\", \"layer\": 5, " +
           Position(0, 400) + ", \"children\": [\n" + rows + "\n    ]}\n  ]}\n]}\n";
}

int CountObjects(const Engine::GameObject& object) {
    int count = 1;
    const auto& transform = object.GetTransform();
    for (std::size_t child = 0; child < transform.ChildCount(); ++child)
        count += CountObjects(transform.GetChild(child).GetGameObject());
    return count;
}

// A resource folder of its own holding the template, for the run of one benchmark.
class TemplateResources {
public:
    TemplateResources()
        : folder_(std::filesystem::temp_directory_path() /
                  ("halvoran-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        const auto file = folder_ / (std::string(TemplatePath) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << WindowTemplateText();
        Engine::PlayerLoop::Reset();
        Engine::Resources::SetRootFolder(folder_.string());
    }
    ~TemplateResources() {
        Engine::Resources::SetRootFolder({});
        Engine::PlayerLoop::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemplateResources(const TemplateResources&) = delete;
    TemplateResources& operator=(const TemplateResources&) = delete;

private:
    std::filesystem::path folder_;
};

void LoadAndInstantiate(benchmark::State& state) {
    TemplateResources resources;
    for (auto _ : state) {
        const auto loaded = Engine::Templates::Load(TemplatePath);
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        auto window = Engine::Templates::Instantiate(*loaded.value);
        Engine::Object::DestroyImmediate(window);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}

void InstantiateLoaded(benchmark::State& state) {
    TemplateResources resources;
    const auto loaded = Engine::Templates::Load(TemplatePath);
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto window = Engine::Templates::Instantiate(*loaded.value);
        Engine::Object::DestroyImmediate(window);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}

void CopyTree(benchmark::State& state) {
    TemplateResources resources;
    const auto loaded = Engine::Templates::Load(TemplatePath);
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto original = Engine::Templates::Instantiate(*loaded.value);
    if (CountObjects(*original) != ObjectCount) {
        state.SkipWithError("the template does not hold the objects it should");
        return;
    }
    for (auto _ : state) {
        auto copy = Engine::Instantiate(*original);
        Engine::Object::DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Instantiate/Copy200Objects", CopyTree);
    benchmark::RegisterBenchmark("Template/LoadAndInstantiate200Objects", LoadAndInstantiate);
    benchmark::RegisterBenchmark("Template/InstantiateLoaded200Objects", InstantiateLoaded);
    std::vector<std::pair<std::string, std::string>> pairs{
        {"Template/LoadAndInstantiate200Objects", "Instantiate/Copy200Objects"},
        {"Template/InstantiateLoaded200Objects", "Instantiate/Copy200Objects"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
