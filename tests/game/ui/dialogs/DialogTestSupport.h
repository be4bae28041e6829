#pragma once

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "framework/Core.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "game/ui/GameWindowTestSupport.h"
#include "game/ui/UIExtensions.h"
#include "framework/utility/ReflectionUtility.h"

namespace DialogTests {

// The shipped template of a game window, as the game loads it from "Windows/".
inline std::string ShippedWindowTemplate(const std::string& name) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/resources/Windows/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The framework with its UI service and the game's UI extension service, over the shipped
// templates of the system dialogs. The "uiExtension" node keeps the waiting window and a test
// notice keyed "QuietNotice" without the dark backdrop.
class DialogTest : public GameWindowTests::GameWindowTest {
protected:
    std::string UiExtensionNode() const override {
        return R"({"ignoredByFadeWindows": ["WaitingWindow", "QuietNotice"]})";
    }

    void AddServices() override {
        Halvoran::Localization::RegisterLocalizationTypes(Halvoran::Utility::ReflectionUtility::Registry());
        GameWindowTest::AddServices();
    }

    void SetUp() override {
        GameWindowTest::SetUp();
        for (const char* name : {"CustomMessageDialogWindow", "ExitAppWindow", "MenuFadeWindow", "ShortInfoWindow"})
            WriteResource(std::string("Windows/") + name, ShippedWindowTemplate(name));
    }

    template <typename T>
    static std::shared_ptr<T> Load() {
        return Game::UIExtensions::GetOrLoadWindow<T>(*Core::UI());
    }

    // A click of the button on the object of that name inside the window (what the pointer's
    // release over it reports).
    static void Click(const Engine::GameObject& root, const std::string& name) {
        for (const auto& button : root.GetComponentsInChildren<Engine::UI::Button>(true)) {
            if (button->GetGameObject().Name() != name) continue;
            button->OnClick()();
            return;
        }
        ADD_FAILURE() << "no button " << name;
    }
};

}  // namespace DialogTests
