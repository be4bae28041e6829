/*
 * Takes the game's message dialog through a scripted tap and a scripted back key, a little on each
 * frame, and keeps a line of text for what it sees. Step is a state machine run from a frame hook:
 * stage_ names what is awaited, and an unmet wait simply returns to be checked again on the next
 * frame. Both dialogs are shown from the same origin window. dialogKey_ names the one under test,
 * and the callbacks leave the reported button in pressed_ and backReported_. A step that gives up
 * moves to Done, and Describe adds a closing line when the run ended earlier.
 */
#include "app/DialogReport.h"

#include <algorithm>
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "app/BootTutorial.h"
#include "audio/config/PredefinedSounds.h"
#include "audio/service/AudioService.h"
#include "audio/sources/CoreAudioSource.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/states/IStateService.h"
#include "game/flow/MainState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/RectTransform.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "ui/widgets/buttons/CustomButton.h"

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
// Frames the second button is held: longer than its 0.2 s press animation at 60 frames a second.
constexpr int HoldFrames = 15;

// The window that both dialogs are shown from, loaded on first need; null while there is no UI
// service.
std::shared_ptr<CustomMessageDialogWindow> Origin() {
    const auto ui = Core::UI();
    return ui ? Game::UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui) : nullptr;
}

// Looks the dialog up by key on each call instead of holding it, because a null answer is how
// AwaitPress and AwaitBack learn that it has closed. An empty key gives null too.
std::shared_ptr<CustomMessageDialogWindow> Instance(const std::string& key) {
    const auto ui = Core::UI();
    return ui && !key.empty() ? ui->GetWindow<CustomMessageDialogWindow>(key) : nullptr;
}

// A dialog that is still scaling in or out does not count as open.
bool Open(const std::shared_ptr<CustomMessageDialogWindow>& dialog) {
    return dialog && dialog->IsVisible() && !dialog->IsInTransition();
}

// The engine sources of the predefined click that are playing now.
std::vector<std::shared_ptr<Halvoran::Audio::CoreAudioSource>> PlayingClicks(std::string& key) {
    std::vector<std::shared_ptr<Halvoran::Audio::CoreAudioSource>> playing;
    const auto audio = std::dynamic_pointer_cast<Halvoran::Audio::AudioService>(Core::Audio());
    const auto sounds = audio ? audio->PredefinedSounds() : nullptr;
    const auto* click = sounds ? dynamic_cast<const Halvoran::Audio::PredefinedSound*>(&sounds->ButtonClick()) : nullptr;
    // Without an audio service of the expected type or a predefined click the list is empty and
    // key stays as the caller passed it.
    if (!click) return playing;
    key = click->key;
    for (const auto& source : audio->AudioSources(Halvoran::Audio::SoundType::Sfx))
        if (source && source->Key() == key && source->IsPlaying()) playing.push_back(source);
    return playing;
}

// The middle of the object's rectangle; on a screen-space canvas world units are pixels.
glm::vec2 ScreenCentre(const Engine::GameObject& object) {
    const auto rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) return glm::vec2(object.GetTransform().Position());
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    return glm::vec2((corners[0] + corners[2]) * 0.5F);
}

}  // namespace

// The hook captures this, so the object has to stay at its address once attached.
void DialogReport::Attach() {
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [this] { Step(); });
}

std::vector<std::string> DialogReport::Describe() const {
    std::vector<std::string> lines = lines_;
    if (stage_ == Stage::WaitForMenu) lines.emplace_back("Dialog: the main state did not settle during the run");
    else if (stage_ != Stage::Done) lines.emplace_back("Dialog: the run ended before the dialogs were done");
    return lines;
}

// True only when the main state is active and no switch is under way, the tutorial is over, no
// window is in transition and no loading window is visible. A loading window that is hidden and at
// rest does not hold the dialogs back.
bool DialogReport::Settled() const {
    const auto states = Core::States();
    if (!states || states->IsSwitchingState() || !dynamic_cast<Game::MainState*>(states->Active().get())) return false;
    // The dialogs wait for the first start's tutorial: they would stand over its steps.
    if (BootTutorial::Busy()) return false;
    const auto ui = Core::UI();
    if (!ui || !ui->IsInitialized()) return false;
    for (const auto& window : ui->FindWindows([](const Halvoran::UI::IWindow&) { return true; })) {
        if (window->IsInTransition()) return false;
        if (window->IsVisible() && dynamic_cast<const Halvoran::UI::ILoadingWindow*>(window.get())) return false;
    }
    return true;
}

// Runs once a frame. stageFrames_ is raised before the switch and set to 0 by next, so a stage
// sees 1 on its first frame.
void DialogReport::Step() {
    if (stage_ == Stage::Done) return;
    ++stageFrames_;
    const auto next = [this](Stage stage) {
        stage_ = stage;
        stageFrames_ = 0;
    };
    // Called on each frame that a wait is unmet. It does nothing until the stage's 180th frame,
    // three seconds at 60 frames a second, then notes the reason and ends the script.
    const auto stuck = [this](const char* what) {
        if (stageFrames_ < StepTimeoutFrames) return false;
        lines_.push_back(std::string("Dialog: ") + what);
        Finish();
        return true;
    };
    switch (stage_) {
    case Stage::WaitForMenu:
        // One unsettled frame starts the count again: after 29 settled frames and a moving window,
        // another 30 in a row are needed. This stage has no timeout, since the game may take long
        // to reach its menu.
        settledFrames_ = Settled() ? settledFrames_ + 1 : 0;
        if (settledFrames_ < SettleFrames) return;
        if (OpenKeyBased())
            next(Stage::PressButton);
        else
            Finish();
        return;
    case Stage::PressButton:
        // Sampled before the check for an open dialog, so the scale is seen while the dialog is
        // still in transition.
        WatchScales();
        if (!Open(Instance(dialogKey_))) {
            stuck("the key-based dialog did not open");
            return;
        }
        if (panel_)
            lines_.push_back(FormatWith("Dialog: key-based dialog scaled in from {0:F2} to {1:F2}", smallestPanelScale_,
                                        panel_->LocalScale().x));
        if (PressSecondButton())
            next(Stage::HoldButton);
        else
            Finish();
        return;
    case Stage::HoldButton:
        // The press was made on the frame that entered this stage, so the release comes 15 frames
        // later, 0.25 s at 60 frames a second.
        if (stageFrames_ < HoldFrames) return;
        ReleaseSecondButton();
        next(Stage::AwaitPress);
        return;
    case Stage::AwaitPress:
        WatchScales();
        // Two things must have happened: the callback has reported a button and the dialog is
        // gone. The text tells which one is lacking when the wait runs out.
        if (!pressed_ || Instance(dialogKey_)) {
            stuck(pressed_ ? "the key-based dialog did not close" : "the tap reached no button of the dialog");
            return;
        }
        lines_.push_back(clickPlayed_ ? FormatWith("Dialog: the release played the click sound '{0}'", *clickPlayed_)
                                      : std::string("Dialog: the release played no click sound"));
        lines_.push_back(FormatWith("Dialog: released button 1 scaled to {0:F3} at most and {1:F3} at the last frame",
                                    largestButtonScale_, lastButtonScale_));
        lines_.push_back(FormatWith("Dialog: key-based dialog pressed button {0}", *pressed_));
        next(Stage::OpenSecond);
        return;
    case Stage::OpenSecond:
        // Waits until the first dialog and other windows have come to rest. No timeout applies
        // here either; if the run ends first, Describe says so.
        if (!Settled()) return;
        if (OpenSecond())
            next(Stage::PressBack);
        else
            Finish();
        return;
    case Stage::PressBack: {
        const auto dialog = Instance(dialogKey_);
        const auto ui = Core::UI();
        // The back key is requested only once this dialog is open and holds the focus, so that the
        // request is made with it in front.
        if (!Open(dialog) || !ui || ui->GetCurrentFocusedWindow() != dialog) {
            stuck("the second dialog did not take the focus");
            return;
        }
        Core::RequestBack();
        next(Stage::AwaitBack);
        return;
    }
    case Stage::AwaitBack:
        // As with the tap, both the report and the closing are awaited. The callback should bring
        // the index set as buttonToPressWhenHiding, here 1.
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
    // Origin has just answered a window, which it can do only with a UI service, so ui is not
    // checked again.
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
    // Walks from the end and takes the first window that is an instance, which relies on
    // GetWindows listing newer windows later. The origin is passed over. When no instance is found
    // the key stays empty and the false answer ends the script.
    for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        if ((*it)->IsInstance()) {
            dialogKey_ = (*it)->Key();
            break;
        }
    lines_.push_back(FormatWith("Dialog: key-based dialog opened as '{0}'", dialogKey_));
    return !dialogKey_.empty();
}

// Finds the panel once, as the parent of the second button's object, and keeps it for later
// frames. Until the dialog has two buttons there is nothing to sample.
void DialogReport::WatchScales() {
    if (!panel_) {
        const auto dialog = Instance(dialogKey_);
        if (dialog && dialog->view.buttons.size() >= 2 && dialog->view.buttons[1].buttonObject)
            if (auto* parent = dialog->view.buttons[1].buttonObject->GetTransform().Parent())
                panel_ = Engine::Ref<Engine::Transform>::From(parent);
    }
    // The minimum starts at 1, so a panel growing from 0.5 to 1 leaves 0.5, and one that never
    // went below full size leaves 1.
    if (stage_ == Stage::PressButton && panel_) smallestPanelScale_ = std::min(smallestPanelScale_, panel_->LocalScale().x);
    if (stage_ != Stage::AwaitPress) return;
    // Reached only after the release, so the largest scale describes the button springing back and
    // not the time it was held.
    if (buttonScale_) {
        lastButtonScale_ = buttonScale_->LocalScale().x;
        largestButtonScale_ = std::max(largestButtonScale_, lastButtonScale_);
    }
    if (clickPlayed_) return;
    std::string key;
    // Only a source that was not yet playing just before the release counts, which keeps an
    // earlier click that is still sounding out of the result.
    for (const auto& source : PlayingClicks(key))
        if (std::find(clicksBefore_.begin(), clicksBefore_.end(), source.get()) == clicksBefore_.end()) clickPlayed_ = key;
}

// Checks each link from the dialog to its button before pressing, and notes which one was missing.
// The pointer goes down at the button's place on the screen rather than through a call on the
// button.
bool DialogReport::PressSecondButton() {
    const auto dialog = Instance(dialogKey_);
    if (!dialog || dialog->view.buttons.size() < 2 || !dialog->view.buttons[1].buttonObject) {
        lines_.emplace_back("Dialog: the key-based dialog has no second button");
        return false;
    }
    const auto& object = *dialog->view.buttons[1].buttonObject;
    const auto button = object.GetComponent<Halvoran::UI::Buttons::CustomButton>();
    if (!button) {
        lines_.emplace_back("Dialog: the key-based dialog's second button is not the game's button");
        return false;
    }
    buttonScale_ = button->animationTransform;
    // Kept for the release, so that the pointer goes up exactly where it went down although the
    // button has scaled meanwhile.
    pressedAt_ = ScreenCentre(object);
    Engine::Input::PressPointer(pressedAt_);
    return true;
}

void DialogReport::ReleaseSecondButton() {
    lines_.push_back(FormatWith("Dialog: held button 1 scaled to {0:F3}",
                                buttonScale_ ? buttonScale_->LocalScale().x : 0.0F));
    std::string key;
    clicksBefore_.clear();
    // The list has to be filled before the pointer goes up, or the release's own click could land
    // in it and be missed. The pointers serve only for comparison and are not followed.
    for (const auto& source : PlayingClicks(key)) clicksBefore_.push_back(source.get());
    Engine::Input::ReleasePointer(pressedAt_);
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
    // This form of Show answers the new dialog's key, so no search is needed. From here dialogKey_
    // means the second dialog.
    dialogKey_ = origin->Show(content, [this](std::int32_t index) { backReported_ = index; });
    lines_.push_back(FormatWith("Dialog: second dialog opened as '{0}', button {1} to press when hiding", dialogKey_,
                                SecondDialogButtonWhenHiding));
    return true;
}

// The hook stays subscribed; Step returns at once when it finds Done.
void DialogReport::Finish() {
    stage_ = Stage::Done;
    stageFrames_ = 0;
}

}  // namespace App
