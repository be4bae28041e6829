#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/LogCapture.h"
#include "support/RectFixtures.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ScrollableList.h"

namespace ListTests {

using Halvoran::UI::Lists::EntryList;
using Halvoran::UI::Lists::IScrollableElement;
using Halvoran::UI::Lists::ListEntry;
using Halvoran::UI::Lists::ScrollableList;

// Shows an int entry as its value and none as -1; copies travel with the template's copies.
class NumberView : public IScrollableElement, public Engine::ICloneableComponent {
public:
    void DisplayValue(const ListEntry& value) override {
        const auto number = value.As<int>();
        shown = number ? *number : -1;
        ++displays;
    }
    void CloneTo(Engine::GameObject& copy) const override { copy.AddComponent<NumberView>(); }

    int shown = -2;  // never displayed
    int displays = 0;
};

// A list of rows 100 high and 200 wide in a viewport 200 wide (vertical lists) or 100 high
// (horizontal ones) and `viewportLength` long, centred on the world origin, with frames of
// 0.02 s.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.02);
        UiFrameworkSupport::RegisterGlobalTypes();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static Engine::UI::RectTransform& AddRect(const std::string& name, Engine::Transform* parent, glm::vec2 anchorMin,
                                              glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size) {
        return TestSupport::AddRect(name, parent, anchorMin, anchorMax, pivot, size);
    }

    // The list is made inactive so that its settings are in place before it wakes, as a
    // template's would be.
    ScrollableList& MakeList(float viewportLength, ScrollableList::ScrollMode mode = ScrollableList::ScrollMode::Vertical,
                             glm::vec2 rowSize = {200.0f, 100.0f}) {
        const bool vertical = mode == ScrollableList::ScrollMode::Vertical;
        auto& templateRect = AddRect("Row", nullptr, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                                     vertical ? rowSize : glm::vec2(rowSize.y, rowSize.x));
        templateRect.GetGameObject().AddComponent<NumberView>();
        templateRect.GetGameObject().SetActive(false);

        auto& listRect = AddRect("List", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                 vertical ? glm::vec2(200.0f, viewportLength) : glm::vec2(viewportLength, 100.0f));
        listObject = Engine::Ref<Engine::GameObject>::From(&listRect.GetGameObject());
        listObject->SetActive(false);
        auto& contentRect = AddRect("Content", &listRect, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
        scrollRect = listObject->AddComponent<Engine::UI::ScrollRect>();
        scrollRect->SetContent(Engine::Ref<Engine::UI::RectTransform>::From(&contentRect));
        list = listObject->AddComponent<ScrollableList>();
        list->scrollMode = mode;
        list->elementTemplate = Engine::Ref<Engine::GameObject>::From(&templateRect.GetGameObject());
        return *list;
    }

    void Activate() { listObject->SetActive(true); }

    static std::shared_ptr<EntryList> Numbers(int count) {
        auto entries = std::make_shared<EntryList>();
        for (int i = 0; i < count; ++i) entries->push_back(ListEntry::Make<int>(i));
        return entries;
    }

    // What each view shows, in scroll order.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& view : list->Elements()) shown.push_back(dynamic_cast<NumberView&>(*view).shown);
        return shown;
    }

    int ShownAtSlot(int slot) const { return dynamic_cast<NumberView&>(list->GetElementAtSlot(slot)).shown; }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Engine::PlayerLoop::RunFrame();
    }

    // Runs frames until the list has stopped snapping and the scroll view has stopped moving.
    void Settle(int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            Engine::PlayerLoop::RunFrame();
            if (!list->IsSnapping() && scrollRect->Velocity() == glm::vec2(0.0f) && i > 2) return;
        }
        ADD_FAILURE() << "the list did not settle";
    }

    Engine::Ref<Engine::GameObject> listObject;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<ScrollableList> list;
    TestSupport::LogCapture log;
};

}  // namespace ListTests
