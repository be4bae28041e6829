// A recycling list flung over 10,000 entries, against frames that only move a content of the
// same views. The list's frames recycle views, refold the content and rescale every view around
// its central slot; the baseline moves the content by the same distance and does nothing else,
// so the ratio shows what the recycling, folding and scaling cost per frame. Both count their
// allocations per frame, which for a scrolling list must stay at none.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/RectFixtures.h"
#include "ui/UiTypes.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ScrollableList.h"

namespace {

using Halvoran::UI::Lists::EntryList;
using Halvoran::UI::Lists::ListEntry;
using Halvoran::UI::Lists::ScrollableList;

constexpr int EntryCount = 10000;
constexpr float Pitch = 100.0f;
// Content units per frame: a fast fling, about a third of a row each frame.
constexpr float FlingStep = 37.0f;

class RowView : public Halvoran::UI::Lists::IScrollableElement, public Engine::ICloneableComponent {
public:
    void DisplayValue(const ListEntry& value) override {
        const auto number = value.As<int>();
        shown = number ? *number : -1;
    }
    void CloneTo(Engine::GameObject& copy) const override { copy.AddComponent<RowView>(); }
    int shown = -1;
};

using TestSupport::AddRect;

void RegisterTypes() {
    static const bool registered = [] {
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterTemplateTypes(global);
        Halvoran::Engine::RegisterEngineTypes(global);
        Halvoran::UI::RegisterUiTypes(global);
        return true;
    }();
    (void)registered;
}

// A vertical list of 9 slots (11 views), scaling its views around the middle slot.
Engine::Ref<ScrollableList> MakeList() {
    auto& row = AddRect("Row", nullptr, {0.5f, 1.0f}, {0.5f, 1.0f}, glm::vec2(0.5f), {400.0f, Pitch});
    row.GetGameObject().AddComponent<RowView>();
    row.GetGameObject().SetActive(false);
    auto& listRect = AddRect("List", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {400.0f, 9 * Pitch});
    listRect.GetGameObject().SetActive(false);
    auto& content = AddRect("Content", &listRect, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, glm::vec2(0.0f));
    auto scroll = listRect.GetGameObject().AddComponent<Engine::UI::ScrollRect>();
    scroll->SetContent(Engine::Ref<Engine::UI::RectTransform>::From(&content));
    auto list = listRect.GetGameObject().AddComponent<ScrollableList>();
    list->elementTemplate = Engine::Ref<Engine::GameObject>::From(&row.GetGameObject());
    list->centralSlot = 4;
    list->selectedElementScaleFactor = 1.2f;
    list->unselectedElementScaleFactor = 0.8f;
    list->snappingEnabled = false;
    listRect.GetGameObject().SetActive(true);
    auto entries = std::make_shared<EntryList>();
    for (int i = 0; i < EntryCount; ++i) entries->push_back(ListEntry::Make<int>(i));
    list->SetValue(entries);
    return list;
}

void ListFling(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    RegisterTypes();
    auto list = MakeList();
    const float end = (EntryCount - 20) * Pitch;
    BenchSupport::MeasureSteadyState(state, "allocs/frame", [&] {
        glm::vec2 position = list->ContentAnchoredPosition();
        if (position.y + FlingStep > end) {
            list->ScrollTo(0, list->FirstSlotIndex());
        } else {
            position.y += FlingStep;
            list->SetContentAnchoredPosition(position);
        }
        Engine::PlayerLoop::RunFrame();
    });
    state.counters["folds"] = static_cast<double>(list->FoldedScreensCount());
    Engine::PlayerLoop::Reset();
}

// The same views under a content that only moves: no list on it.
void ContentMoveOnly(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    RegisterTypes();
    auto& listRect = AddRect("List", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {400.0f, 9 * Pitch});
    auto& content = AddRect("Content", &listRect, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 11 * Pitch});
    for (int i = 0; i < 11; ++i) {
        auto& row = AddRect("Row", &content, {0.5f, 1.0f}, {0.5f, 1.0f}, glm::vec2(0.5f), {400.0f, Pitch});
        row.SetAnchoredPosition({0.0f, -Pitch * (static_cast<float>(i) + 0.5f)});
        row.GetGameObject().AddComponent<RowView>();
    }
    float y = 0.0f;
    BenchSupport::MeasureSteadyState(state, "allocs/frame", [&] {
        y = y + FlingStep > 5000.0f ? 0.0f : y + FlingStep;
        content.SetAnchoredPosition({0.0f, y});
        Engine::PlayerLoop::RunFrame();
    });
    Engine::PlayerLoop::Reset();
}

}  // namespace

BENCHMARK(ContentMoveOnly)->Name("ScrollableList/ContentMoveOnlyBaseline");
BENCHMARK(ListFling)->Name("ScrollableList/Fling10000Entries");

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv,
                                       {{"ScrollableList/Fling10000Entries", "ScrollableList/ContentMoveOnlyBaseline"}});
}
