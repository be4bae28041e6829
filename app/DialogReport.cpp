#include "app/DialogReport.h"

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/states/IStateService.h"
#include "game/flow/MainState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/game/UIExtensions.h"
#include "ui/game/dialogs/CustomMessageDialogWindow.h"

namespace App {

namespace {

using Game::CustomMessageDialogWindow;
using Halvoran::Text::FormatWith;

// Frames in a row with the main state up and no window moving before the first dialog opens.
constexpr int SettleFrames = 30;
// Frames a step may wait for its dialog before the run is noted as stuck.
constexpr int StepTimeoutFrames = 180;
// What the second dialog reports when it is closed without a press.
constexpr std::int32_t SecondDialogButtonWhenHiding = 1;

std::shared_ptr<CustomMessageDialogWindow> Origin() {
    const auto ui = Core::UI();
    return ui ? Game::UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui) : nullptr;
}

std::shared_ptr<CustomMessageDialogWindow> Instance(const std::string& key) {
    const auto ui = Core::UI();
    return ui && !key.empty() ? ui->GetWindow<CustomMessageDialogWindow>(key) : nullptr;
}

bool Open(const std::shared_ptr<CustomMessageDialogWindow>& dialog) {
    return dialog && dialog->IsVisible() && !dialog->IsInTransition();
}

// The middle of the object's rectangle; on a screen-space canvas world units are pixels.
glm::vec2 ScreenCentre(const Engine::GameObject& object) {
    const auto rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) return glm::vec2(object.GetTransform().Position());
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    return glm::vec2((corners[0] + corners[2]) * 0.5F);
}

}  // namespace

void DialogReport::Attach() {
    hook_ = Engine::PlayerLoop::AddFrameHook(Engine::FramePhase::AfterLateUpdate, [this] { Step(); });
}

std::vector<std::string> DialogReport::Describe() const {
    std::vector<std::string> lines = lines_;
    if (stage_ == Stage::WaitForMenu) lines.emplace_back("Dialog: the main state did not settle during the run");
    else if (stage_ != Stage::Done) lines.emplace_back("Dialog: the run ended before the dialogs were done");
    return lines;
}

bool DialogReport::Settled() const {
    const auto states = Core::States();
    if (!states || states->IsSwitchingState() || !dynamic_cast<Game::MainState*>(states->Active().get())) return false;
    const auto ui = Core::UI();
    if (!ui || !ui->IsInitialized()) return false;
    for (const auto& window : ui->FindWindows([](const Halvoran::UI::IWindow&) { return true; })) {
        if (window->IsInTransition()) return false;
        if (window->IsVisible() && dynamic_cast<const Halvoran::UI::ILoadingWindow*>(window.get())) return false;
    }
    return true;
}

void DialogReport::Step() {
    if (stage_ == Stage::Done) return;
    ++stageFrames_;
    const auto next = [this](Stage stage) {
        stage_ = stage;
        stageFrames_ = 0;
    };
    const auto stuck = [this](const char* what) {
        if (stageFrames_ < StepTimeoutFrames) return false;
        lines_.push_back(std::string("Dialog: ") + what);
        Finish();
        return true;
    };
    switch (stage_) {
    case Stage::WaitForMenu:
        settledFrames_ = Settled() ? settledFrames_ + 1 : 0;
        if (settledFrames_ < SettleFrames) return;
        if (OpenKeyBased())
            next(Stage::TapButton);
        else
            Finish();
        return;
    case Stage::TapButton:
        if (!Open(Instance(dialogKey_))) {
            stuck("the key-based dialog did not open");
            return;
        }
        if (TapSecondButton())
            next(Stage::AwaitPress);
        else
            Finish();
        return;
    case Stage::AwaitPress:
        if (!pressed_ || Instance(dialogKey_)) {
            stuck(pressed_ ? "the key-based dialog did not close" : "the tap reached no button of the dialog");
            return;
        }
        lines_.push_back(FormatWith("Dialog: key-based dialog pressed button {0}", *pressed_));
        next(Stage::OpenSecond);
        return;
    case Stage::OpenSecond:
        if (!Settled()) return;
        if (OpenSecond())
            next(Stage::PressBack);
        else
            Finish();
        return;
    case Stage::PressBack: {
        const auto dialog = Instance(dialogKey_);
        const auto ui = Core::UI();
        if (!Open(dialog) || !ui || ui->GetCurrentFocusedWindow() != dialog) {
            stuck("the second dialog did not take the focus");
            return;
        }
        Core::RequestBack();
        next(Stage::AwaitBack);
        return;
    }
    case Stage::AwaitBack:
        if (!backReported_ || Instance(dialogKey_)) {
            stuck(backReported_ ? "the second dialog did not close" : "the back key closed no dialog");
            return;
        }
        lines_.push_back(
            FormatWith("Dialog: second dialog closed by the back key reported button {0}", *backReported_));
        Finish();
        return;
    case Stage::Done:
        return;
    }
}

bool DialogReport::OpenKeyBased() {
    const auto origin = Origin();
    if (!origin) {
        lines_.emplace_back("Dialog: the game's message dialog could not be loaded");
        return false;
    }
    const auto ui = Core::UI();
    const auto predefined = ui->PredefinedWindows()->MessageDialogWindow();
    lines_.push_back(FormatWith("Dialog: the framework's message dialog is {0}",
                                predefined.get() == static_cast<Halvoran::UI::PredefinedWindows::IMessageDialogWindow*>(
                                                        origin.get())
                                    ? FormatWith("the game's '{0}' (a pool origin: {1})", origin->Key(),
                                                 origin->IsPoolOrigin() ? "yes" : "no")
                                    : std::string("another window")));
    // The key-based show answers with no key: the new instance is the origin's newest.
    origin->Show("cantConnect", "noInternetPopup", {"okText", "cancel"},
                 [this](std::int32_t index) { pressed_ = index; });
    const auto instances = ui->GetWindows<CustomMessageDialogWindow>();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        if ((*it)->IsInstance()) {
            dialogKey_ = (*it)->Key();
            break;
        }
    lines_.push_back(FormatWith("Dialog: key-based dialog opened as '{0}'", dialogKey_));
    return !dialogKey_.empty();
}

bool DialogReport::TapSecondButton() {
    const auto dialog = Instance(dialogKey_);
    if (!dialog || dialog->view.buttons.size() < 2 || !dialog->view.buttons[1].buttonObject) {
        lines_.emplace_back("Dialog: the key-based dialog has no second button");
        return false;
    }
    const glm::vec2 at = ScreenCentre(*dialog->view.buttons[1].buttonObject);
    // A quick tap: the press and the release both reach the next frame's pointer routing.
    Engine::Input::PressPointer(at);
    Engine::Input::ReleasePointer(at);
    return true;
}

bool DialogReport::OpenSecond() {
    const auto origin = Origin();
    if (!origin) return false;
    Halvoran::UI::PredefinedWindows::MessageDialogContent content;
    content.titleContent = std::make_shared<Halvoran::Localization::LocalizedText>("error");
    content.textContent = std::make_shared<Halvoran::Localization::LocalizedText>("noInternetPopup");
    content.buttonsContent = {std::make_shared<Halvoran::Localization::LocalizedText>("okText"),
                              std::make_shared<Halvoran::Localization::LocalizedText>("cancel")};
    content.buttonToPressWhenHiding = SecondDialogButtonWhenHiding;
    dialogKey_ = origin->Show(content, [this](std::int32_t index) { backReported_ = index; });
    lines_.push_back(FormatWith("Dialog: second dialog opened as '{0}', button {1} to press when hiding", dialogKey_,
                                SecondDialogButtonWhenHiding));
    return true;
}

void DialogReport::Finish() {
    stage_ = Stage::Done;
    stageFrames_ = 0;
}

}  // namespace App
