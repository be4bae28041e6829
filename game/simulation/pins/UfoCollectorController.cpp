/*
 * Runs a pin sweep as one tween sequence: fly in, lift the fallen pins, put the nudged ones back,
 * fly out. BuildCollectSequence lays the steps on a fixed timeline, and they call the short
 * methods below, which pass over a missing renderer, camera, pins controller or audio service. The
 * order of the times carries the logic: pin physics goes off before the lift asks which pins to
 * take, and the mask shown at the lift goes when the ship leaves.
 */
#include "game/simulation/pins/UfoCollectorController.h"

#include "framework/facade/audio/IAudioService.h"
#include "game/framework/injection/DIInject.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"
#include "ui/effects/TransformEffector.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using ::Engine::Ref;

void UfoCollectorController::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<UfoCollectorController>& fields) {
    HALVORAN_FIELD(scopeRend);
    HALVORAN_FIELD(maskRend);
    HALVORAN_FIELD(startingPos);
    HALVORAN_FIELD(startingRot);
    HALVORAN_FIELD(midPos);
    HALVORAN_FIELD(midRot);
    HALVORAN_FIELD(endPos);
    HALVORAN_FIELD(endRot);
    HALVORAN_FIELD(startingCamData);
    HALVORAN_FIELD(midCamData);
    HALVORAN_FIELD(callbackInsert);
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
}

void UfoCollectorController::Start() {
    // The colour must be read before ResetUfo, which writes alpha 0 into the same material; read
    // afterwards, a clear colour would be kept as the template's.
    if (scopeRend)
        if (const auto material = scopeRend->GetMaterial()) scopeColor = material->Color();
    ResetUfo();
}

Ref<::Engine::Transform> UfoCollectorController::OwnTransform() { return Ref<::Engine::Transform>::From(&GetTransform()); }

void UfoCollectorController::ResetUfo() {
    GetTransform().SetPosition(startingPos);
    GetTransform().SetRotation(Halvoran::Effects::TransformEffector::EulerRotation(startingRot));
    if (scopeRend)
        if (const auto material = scopeRend->GetMaterial()) {
            ::Engine::Color clear = scopeColor;
            // Red, green and blue stay as stored, so a later fade of alpha alone brings the beam
            // back in its own tint.
            clear.a = 0.0F;
            material->SetColor(clear);
        }
    SetMaskShown(false);
}

void UfoCollectorController::BuildCollectSequence() {
    liftedPins.clear();
    putBackPins.clear();
    // A finished sweep leaves the ship at endPos, so each build puts it back at the start before
    // any tween runs.
    GetTransform().SetPosition(startingPos);
    GetTransform().SetRotation(Halvoran::Effects::TransformEffector::EulerRotation(startingRot));
    const auto self = OwnTransform();
    seq = Tweening::NewSequence();
    seq.SetTarget(Ref<::Engine::Object>::From(this));
    seq.InsertCallback(0.0F, [this] { PlaySound(UfoInSound); });
    seq.Insert(0.0F, MoveToProperPosTween());
    seq.Insert(0.0F, Tweening::Rotate(self, midRot, TurnInTime, Tweening::RotateMode::Shortest, ::Engine::Space::World));
    if (mainCam) seq.Insert(0.0F, mainCam->TweenCameraTo(startingCamData, {}, {}));
    // The fade covers 0.75 to 1.15 s, so the lift at 1.1 s begins with the beam almost fully
    // shown.
    seq.Insert(ScopeShowAt, ShowScope());
    seq.InsertCallback(CollectSoundAt, [this] { PlaySound(UfoCollectSound); });
    // The pins are asked at the lift, once the fly-in has frozen them where they lie.
    seq.InsertCallback(CollectAt, [this] {
        ScopePins();
        MovePinsToProperPositions();
    });
    seq.Insert(ScopeHideAt, HideScope());
    if (mainCam) seq.Insert(MidCameraAt, mainCam->TweenCameraTo(midCamData, {}, {}));
    seq.InsertCallback(OutSoundAt, [this] { PlaySound(UfoOutSound); });
    seq.InsertCallback(FlyOutAt, [this] { DisableMaskRenderer(); });
    seq.Insert(FlyOutAt, Tweening::Move(self, endPos, FlyOutTime));
    seq.Insert(FlyOutAt, Tweening::Rotate(self, endRot, FlyOutTime, Tweening::RotateMode::Shortest, ::Engine::Space::World));
    // At the default 3.27 s this fires while the ship is still leaving, as the fly-out lasts until
    // 3.75 s.
    seq.InsertCallback(callbackInsert, [this] { FireCallback(); });
}

// The nested sequence ties DisablePins to the end of the move, at 0.65 s. FlyInTime has to stay
// below CollectAt, or the lift would pick pins that are still moving.
Tweening::Sequence UfoCollectorController::MoveToProperPosTween() {
    auto flyIn = Tweening::NewSequence();
    flyIn.Append(Tweening::Move(OwnTransform(), midPos, FlyInTime));
    flyIn.AppendCallback([this] { DisablePins(); });
    return flyIn;
}

Tweening::Tween UfoCollectorController::ScopeAlphaTo(float alpha) {
    const auto material = scopeRend ? scopeRend->GetMaterial() : Ref<::Engine::Material>{};
    // Without a material, an empty call of the same length keeps the result valid, so callers
    // insert it without a test.
    if (!material) return Tweening::DelayedCall(ScopeFadeTime, [] {});
    auto tween = Tweening::ToAlpha([material] { return material ? material->Color() : ::Engine::Color{}; },
                                   [material](::Engine::Color color) {
                                       if (material) material->SetColor(color);
                                   },
                                   alpha, ScopeFadeTime);
    tween.SetTarget(Ref<::Engine::Object>::From(this));
    return tween;
}

Tweening::Tween UfoCollectorController::ShowScope() { return ScopeAlphaTo(1.0F); }

Tweening::Tween UfoCollectorController::HideScope() { return ScopeAlphaTo(0.0F); }

void UfoCollectorController::ScopePins() {
    liftedPins.clear();
    if (!pinsController) return;
    SetMaskShown(true);
    for (const auto& pin : pinsController->GetPinsToCollect()) {
        liftedPins.push_back(pin->index);
        // The target is measured from where the pin lies now, so it rises straight up by 2 units.
        pin->MoveToPos(pin->GetTransform().Position() + glm::vec3(0.0F, LiftHeight, 0.0F), LiftTime);
        pin->Dissolve(LiftDissolveDelay, LiftDissolveTime, -1.0F, 1.0F);
    }
}

void UfoCollectorController::MovePinsToProperPositions() {
    putBackPins.clear();
    if (!pinsController) return;
    for (const auto& pin : pinsController->GetMovedPins()) {
        putBackPins.push_back(pin->index);
        // Both go off before the glide, so the pin neither pushes its neighbours nor is moved by
        // physics on the way.
        pin->SetCollidersActive(false);
        pin->SetRbActive(false);
        // The lambda holds its own reference and tests it, as the pin may be gone when the glide
        // ends. Only the colliders return here; the rigid body stays off.
        pin->MoveToStartingPos(PutBackTime).OnComplete([pin] {
            if (pin) pin->SetCollidersActive(true);
        });
    }
}

void UfoCollectorController::DisablePins() {
    if (pinsController) pinsController->SetPinsRbActive(false);
}

void UfoCollectorController::DisableMaskRenderer() { SetMaskShown(false); }

void UfoCollectorController::SetMaskShown(bool shown) {
    if (maskRend) maskRend->SetEnabled(shown);
}

void UfoCollectorController::PlaySound(const char* key) const {
    if (audio) audio->Play(key);
}

}  // namespace Game
