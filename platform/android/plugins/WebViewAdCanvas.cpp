#include "platform/android/plugins/WebViewAdCanvas.h"

#include <algorithm>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Android::Plugins {

namespace WebViewAdDrawing {

using Engine::Color;
using Engine::UI::BitmapFont;
using Engine::UI::RectTransform;

constexpr Color WebViewBackdrop{0.06f, 0.07f, 0.10f, 0.94f};
constexpr Color WebViewPanel{0.16f, 0.30f, 0.55f, 1.0f};
constexpr Color WebViewInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color WebViewQuietInk{0.75f, 0.80f, 0.90f, 1.0f};
constexpr Color WebViewCloseFill{0.85f, 0.20f, 0.20f, 1.0f};

RectTransform& WebViewPlace(Engine::Transform& parent, const std::string& name, float x, float top, float width,
                            float height) {
    auto object = Engine::GameObject::Create(name);
    auto rect = object->AddComponent<RectTransform>();
    rect->SetParent(&parent, false);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, -top});
    return *rect;
}

void WebViewFill(Engine::Transform& parent, const std::string& name, float x, float top, float width, float height,
                 const Color& color) {
    WebViewPlace(parent, name, x, top, width, height)
        .GetGameObject()
        .AddComponent<Engine::UI::Image>()
        ->SetColor(color);
}

// One line of text, centred in the width given.
void WebViewWrite(Engine::Transform& parent, const std::string& name, const std::string& text, float x, float top,
                  float width, int fontSize, const Color& color) {
    const float advance = static_cast<float>(fontSize) / BitmapFont::LineHeight * BitmapFont::Advance;
    const float textWidth = std::min(width, advance * static_cast<float>(text.size()) + advance);
    auto label =
        WebViewPlace(parent, name, x + (width - textWidth) / 2.0f, top, textWidth, static_cast<float>(fontSize))
            .GetGameObject()
            .AddComponent<Engine::UI::Text>();
    label->SetSupportRichText(false);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(text);
}

}  // namespace WebViewAdDrawing

using namespace WebViewAdDrawing;

Engine::Ref<Engine::GameObject> WebViewAdCanvas::Open(const WebViewAdPicture& picture) {
    auto screen = Engine::GameObject::Create(ObjectName);
    auto canvas = screen->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    Engine::Object::DontDestroyOnLoad(screen);
    auto& root = screen->GetTransform();

    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    if (picture.banner) {
        // The banner's 320 x 50 shape, as wide as the screen allows.
        const float width = std::min(screenWidth, 960.0f);
        const float height = width * 50.0f / 320.0f;
        const float x = (screenWidth - width) / 2.0f;
        const float top = screenHeight - height;
        WebViewFill(root, "Banner", x, top, width, height, WebViewPanel);
        WebViewWrite(root, "App Name", picture.appName, x, top + height * 0.12f, width, static_cast<int>(height * 0.4f),
                     WebViewInk);
        WebViewWrite(root, "Creative", picture.creativeFileName, x, top + height * 0.6f, width,
                     static_cast<int>(height * 0.25f), WebViewQuietInk);
        const float button = height * 0.35f;
        WebViewFill(root, CloseButtonName, x + width - button - 6.0f, top + 6.0f, button, button, WebViewCloseFill);
        WebViewWrite(root, "Close Label", "X", x + width - button - 6.0f, top + 6.0f, button, static_cast<int>(button),
                     WebViewInk);
        return screen;
    }

    WebViewFill(root, "Backdrop", 0.0f, 0.0f, screenWidth, screenHeight, WebViewBackdrop);
    const float margin = screenWidth * 0.08f;
    const float panelWidth = screenWidth - 2.0f * margin;
    const float panelHeight = screenHeight * 0.6f;
    const float panelTop = (screenHeight - panelHeight) / 2.0f;
    WebViewFill(root, "Creative Panel", margin, panelTop, panelWidth, panelHeight, WebViewPanel);
    WebViewWrite(root, "Kind", picture.kind, margin, panelTop + 40.0f, panelWidth, 36, WebViewQuietInk);
    WebViewWrite(root, "App Name", picture.appName, margin, panelTop + panelHeight * 0.35f, panelWidth, 72, WebViewInk);
    WebViewWrite(root, "Creative", picture.creativeFileName, margin, panelTop + panelHeight * 0.6f, panelWidth, 40,
                 WebViewQuietInk);
    const float button = 110.0f;
    WebViewFill(root, CloseButtonName, screenWidth - margin - button, panelTop - button - 20.0f, button, button,
                WebViewCloseFill);
    WebViewWrite(root, "Close Label", "X", screenWidth - margin - button, panelTop - button + 5.0f, button, 60,
                 WebViewInk);
    return screen;
}

void WebViewAdCanvas::Close(const Engine::Ref<Engine::GameObject>& canvas) {
    if (!canvas) return;
    canvas->SetActive(false);
    Engine::Object::Destroy(canvas);
}

}  // namespace Android::Plugins
