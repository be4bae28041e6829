#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/utilities/TesterUnlock.h"
#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Tarvosk::Quillora {

// The hidden panel for testers (child "TesterGUI" of the SDK's entry object). One continuous
// drag through the screen's corners in the order of Sequence shows it, the same drag hides it
// again. While shown it is drawn as a canvas over everything else: a row of buttons that show
// ads, test Firebase and crash reporting, and run the mediation service's checks.
class TesterGUI final : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "TesterGUI";
    static constexpr std::string_view PanelObjectName = "TesterGUI Panel";
    static constexpr std::string_view DefaultSequence = "TL;TR;BR;BL;TL;";
    static constexpr std::string_view DefaultHelpDocUrl = "https://docs.quillora.example/sdk/tester-screen";
    static constexpr std::string_view TestPlacement = "DefaultRewardedVideo";
    static constexpr std::string_view CrashMessage = "This is a test crash, ignore.";
    static constexpr float buttonHeightRatio = 0.075f;
    static constexpr int SortingOrder = 32500;

    // One button of the panel: its label and its place as fractions of the screen from the
    // upper-left corner. Each is a fifth of the screen wide and a tenth high.
    struct PanelButton {
        std::string_view label;
        float x;
        float y;
    };
    static const std::vector<PanelButton>& Buttons();

    // The one tester screen; none before it is made and once it is destroyed.
    static Engine::Ref<TesterGUI> Instance();

    // Settings, read when the screen starts.
    bool EnableGUI = true;
    std::string Sequence{DefaultSequence};
    float CornerSize = TesterUnlock::DefaultCornerSize;
    std::string helpDocUrl{DefaultHelpDocUrl};
    Engine::Color backgroundColor{0.08f, 0.09f, 0.12f, 1.0f};
    float backgroundOpacity = 0.9f;

    bool Hidden() const { return hidden_; }
    void ShowTesterGUI();
    void HideTesterGUI();
    // Switching the screen off while it is shown hides the panel.
    void SetEnableGUI(bool enable);

    // The corner zones are computed anew two frames later (after a rotation has settled).
    static void RecalculateScreenSize();
    void RecalculateScreen();

    // The drag of one unlock, run at once through the same tracking as the pointer's: the
    // centres of the sequence's corners in order. Shows a hidden panel, hides a shown one; false
    // without a tester screen or with a sequence that cannot unlock. Answers whether the panel
    // is now shown.
    static bool RunUnlockSequence();

    // The canvas of the shown panel; none while hidden.
    Engine::Ref<Engine::GameObject> Panel() const { return panel_; }
    // Runs the action of the panel's button with that label; false while hidden or for a label
    // the panel does not have.
    bool Press(std::string_view label);

    const TesterUnlock* Unlock() const { return unlock_ ? &*unlock_ : nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    void EnsureStarted();
    void ComputeZones();
    void Track(float x, float y);
    void Toggle();
    void DrawPanel();
    void ErasePanel();
    void SubscribeEventLogs();
    void CrashTest();

    bool hidden_ = true;
    bool started_ = false;
    bool eventLogsSubscribed_ = false;
    Size orientation_;
    int recalculateInFrames_ = -1;
    std::optional<TesterUnlock> unlock_;
    Engine::Ref<Engine::GameObject> panel_;
    std::vector<Halvoran::ScopedSubscription> eventLogs_;
};

}  // namespace Tarvosk::Quillora
