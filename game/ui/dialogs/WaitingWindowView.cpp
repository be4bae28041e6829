/*
 * Fades the backdrop and the spinner in and turns the spinner. The two fades are kept as members
 * so that Kill can stop them, and Show does so before starting new ones. Either image may be
 * absent, in which case its steps are skipped.
 */
#include "game/ui/dialogs/WaitingWindowView.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

Tweening::Tween FadeIn(const ::Engine::Ref<::Engine::UI::Image>& image, float delay, float duration) {
    if (!image) return {};
    auto fade = Tweening::ToAlpha([image] { return image ? image->Color() : ::Engine::Color{}; },
                                  [image](::Engine::Color color) {
                                      if (image) image->SetColor(color);
                                  },
                                  WaitingWindowView::VisibleAlpha, duration);
    // Ignoring the time scale lets both the delay and the fade run on while scaled time stands
    // still.
    fade.SetTarget(image).SetDelay(delay).SetIgnoreTimeScale();
    return fade;
}

void SetAlpha(const ::Engine::Ref<::Engine::UI::Image>& image, float alpha) {
    if (!image) return;
    auto color = image->Color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void WaitingWindowView::Show(float delay, float duration) {
    // Otherwise an earlier fade would go on writing the same alpha. The images keep their present
    // alpha here; only ResetGraphics makes them transparent.
    Kill();
    backgroundFade_ = FadeIn(backgroundImage, delay, duration);
    spinnerFade_ = FadeIn(spinnerImage, delay, duration);
}

void WaitingWindowView::ResetGraphics() {
    SetAlpha(backgroundImage, 0.0F);
    SetAlpha(spinnerImage, 0.0F);
}

void WaitingWindowView::UpdateSpinner(float angle) {
    if (!spinnerImage) return;
    // Each call adds to the present rotation: at WaitingWindow's -2 degrees a frame, a full turn
    // takes 180 frames.
    spinnerImage->GetTransform().Rotate(glm::angleAxis(glm::radians(angle), glm::vec3(0.0F, 0.0F, 1.0F)));
}

void WaitingWindowView::Kill() {
    backgroundFade_.Kill();
    spinnerFade_.Kill();
    backgroundFade_ = {};
    spinnerFade_ = {};
}

}  // namespace Game
