#include "game/simulation/pins/PinCollectorController.h"

#include <utility>

#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

void PinCollectorController::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<PinCollectorController>& fields) {
    HALVORAN_FIELD(pinsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(mainCam).NonPublic().Mark<Dalvo::DIInject>();
}

PinCollectorController::~PinCollectorController() = default;

void PinCollectorController::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
}

void PinCollectorController::CreateCollectSequence(Callback callback) {
    // The sweep in flight gives way; what it still owed is paid before the new one starts.
    Callback owed = std::exchange(pendingCallback_, {});
    seq.Kill();
    seq = {};
    if (owed) owed();
    pendingCallback_ = std::move(callback);
    BuildCollectSequence();
}

void PinCollectorController::FireCallback() {
    if (Callback owed = std::exchange(pendingCallback_, {})) owed();
}

void PinCollectorController::OnDestroy() {
    // The match that waited on the callback is going with the collector.
    pendingCallback_ = {};
    seq.Kill();
    seq = {};
}

}  // namespace Game
