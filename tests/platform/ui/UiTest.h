#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/RectFixtures.h"

namespace UiTests {

// An engine test with helpers for building rectangles.
class UiTest : public EngineTests::EngineTest {
protected:
    // A new object with a rect transform under the parent (none: at the scene root), local
    // values kept.
    static Engine::UI::RectTransform& AddRect(const std::string& name, Engine::Transform* parent,
                                              glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                              glm::vec2 sizeDelta, glm::vec2 anchoredPosition = glm::vec2(0.0f)) {
        return TestSupport::AddRect(name, parent, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
    }
};

}  // namespace UiTests
