#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Android::Plugins {

// What the web-view stand-in draws of a shown cross-promotion ad: the promoted app's name (the
// host page's title), the creative's file name and the close button.
struct WebViewAdPicture {
    bool banner = false;  // a strip at the bottom instead of the whole screen
    std::string kind;     // "Banner", "Interstitial", "Rewarded"
    std::string appName;
    std::string creativeFileName;
};

// Draws a shown web-view ad as a canvas over everything else, so that a picture of the running
// app shows it. Main thread only; the canvas outlives scene loads until Close.
class WebViewAdCanvas {
public:
    static constexpr const char* ObjectName = "CrossPromotion WebView (native)";
    static constexpr const char* CloseButtonName = "Close Button";
    static constexpr int SortingOrder = 31000;

    static Engine::Ref<Engine::GameObject> Open(const WebViewAdPicture& picture);
    // Nothing for a canvas already gone.
    static void Close(const Engine::Ref<Engine::GameObject>& canvas);
};

}  // namespace Android::Plugins
