#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tarvosk::Quillora::PanelDrawing {

// A canvas over everything else on a new object under parent, kept across scene loads with it.
// Rectangles below are placed in screen pixels from the canvas's upper-left corner, downwards.
Engine::Ref<Engine::GameObject> OpenCanvas(const std::string& name, Engine::Transform& parent, int sortingOrder);

void Fill(Engine::Transform& parent, const std::string& name, float x, float top, float width, float height,
          const Engine::Color& color);

// A button with its label centred on it; the label is the child "Label" of the button's object.
Engine::Ref<Engine::UI::Button> AddButton(Engine::Transform& parent, const std::string& label, float x, float top,
                                          float width, float height);

// The label of a button made by AddButton.
Engine::Ref<Engine::UI::Text> LabelOf(const Engine::GameObject& button);
void SetLabel(const Engine::GameObject& button, const std::string& label);

}  // namespace Tarvosk::Quillora::PanelDrawing
