// What the window system adds to a show and a hide without transition: a 50-widget standard
// window shown and hidden through its calls (the call records, the hierarchy's focus, history
// and render queue, the events and the "[ui]" lines) beside the engine activating and
// deactivating the same tree, the baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "base/Event.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/windows/StandardWindow.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace {

constexpr int WidgetCount = 50;

// Places windows nowhere: the bench measures the calls, not a drawing order.
class BenchHierarchy final : public Halvoran::UI::Hierarchy {
public:
    // No services: the bench loads no scene and pools no window.
    BenchHierarchy() : Hierarchy(UiTests::MakeWidgetEnvironment()) {}
    void AssignWindow(Halvoran::UI::IWindow&) override {}
    void SortWindow(Halvoran::UI::IWindow&, int) override {}
};

// A screen of 50 widgets: ten rows of an image, a label, two icons and a button image.
Engine::Ref<Engine::GameObject> MakeScreenTree(const std::string& name) {
    auto root = Engine::GameObject::Create(name);
    root->AddComponent<Engine::UI::RectTransform>();
    root->AddComponent<Engine::UI::CanvasGroup>();
    for (int widget = 0; widget < WidgetCount; ++widget) {
        auto object = Engine::GameObject::Create("Widget" + std::to_string(widget));
        auto rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetParent(&root->GetTransform(), false);
        rect->SetAnchoredPosition({static_cast<float>(widget % 5) * 200.0f, static_cast<float>(widget / 5) * -120.0f});
        if (widget % 5 == 1)
            object->AddComponent<Engine::UI::Text>()->SetText("Label " + std::to_string(widget));
        else
            object->AddComponent<Engine::UI::Image>();
    }
    return root;
}

// The loop, the log kept quiet, for one benchmark's run. The first warning or error is kept:
// a run whose calls were refused measures nothing.
class Session {
public:
    Session() {
        Engine::PlayerLoop::Reset();
        Engine::Debug::SetEcho(false);
        listener_ = Engine::Debug::Subscribe([this](const Engine::LogEntry& entry) {
            if (entry.type != Engine::LogType::Log && problem_.empty()) problem_ = entry.message;
        });
    }
    ~Session() {
        listener_.Reset();
        Engine::PlayerLoop::Reset();
        Engine::Debug::SetEcho(true);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& Problem() const { return problem_; }

private:
    Halvoran::ScopedSubscription listener_;
    std::string problem_;
};

void ShowAndHideWithoutTransition(benchmark::State& state) {
    Session session;
    {
        BenchHierarchy hierarchy;
        auto tree = MakeScreenTree("BenchWindow");
        auto window = tree->AddComponent<Halvoran::UI::StandardWindow>();
        window->SetKeyInternal("BenchWindow");
        hierarchy.AddWindow(*window);
        window->BindToHierarchy(hierarchy, 5, false);
        hierarchy.AssignWindow(*window);
        window->TryInitialize();
        for (auto _ : state) {
            window->ShowWithoutTransition();
            if (!window->IsVisible()) {
                state.SkipWithError("the window did not show");
                break;
            }
            window->HideWithoutTransition();
            if (!window->IsHidden()) {
                state.SkipWithError("the window did not hide");
                break;
            }
        }
        state.counters["widgets"] = WidgetCount;
        if (!session.Problem().empty()) state.SkipWithError(session.Problem().c_str());
        Engine::Object::DestroyImmediate(tree);
    }
}

void ActivateAndDeactivate(benchmark::State& state) {
    Session session;
    auto tree = MakeScreenTree("BenchTree");
    tree->SetActive(false);
    for (auto _ : state) {
        tree->SetActive(true);
        tree->SetActive(false);
    }
    state.counters["widgets"] = WidgetCount;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Tree/ActivateAndDeactivate50Widgets", ActivateAndDeactivate);
    benchmark::RegisterBenchmark("Window/ShowAndHideWithoutTransition50Widgets", ShowAndHideWithoutTransition);
    std::vector<std::pair<std::string, std::string>> pairs{
        {"Window/ShowAndHideWithoutTransition50Widgets", "Tree/ActivateAndDeactivate50Widgets"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
