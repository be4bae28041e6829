#pragma once

#include <functional>
#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class GameMainCameraController;
class PinsController;

// What clears the rack between turns: one sweep that lifts the fallen pins away, stands the
// nudged ones back on their spots and hands the match back through its callback. The match
// systems start it after a throw and go on when the callback fires.
//
// One sweep runs at a time. A sweep started while another runs ends the first; a callback the
// first still owed fires then, so whoever waits on it is never left waiting, and never fires
// twice.
class PinCollectorController : public ::Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // From the match's context.
    std::shared_ptr<PinsController> pinsController;
    std::shared_ptr<GameMainCameraController> mainCam;

    ::Engine::Tweening::Sequence seq;

    HALVORAN_FIELDS(PinCollectorController);

    ~PinCollectorController() override;

    // From the match's context, when the match systems initialize.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // The entry of the match: one sweep, the callback (may be empty) once, part way into it.
    void CreateCollectSequence(Callback callback);
    // A sweep without a callback, for a try from the tools.
    void CreateAnimSequenceButton() { CreateCollectSequence({}); }
    bool IsSweeping() const { return static_cast<bool>(seq); }

protected:
    PinCollectorController() = default;

    // Builds and starts the sweep into seq; its step at the callback's time calls FireCallback.
    virtual void BuildCollectSequence() = 0;
    // The owed callback, once; nothing when it has fired.
    void FireCallback();

    void OnDestroy() override;

private:
    Callback pendingCallback_;
};

}  // namespace Game
