/*
 * Drives a picture roll by writing two picture indices and a phase into a shader vector once per
 * frame. StartRoll resets the phase and the indices, and Update then advances the phase and draws
 * a new random picture each time it passes 1. StopRoll normally just stores the callback, sets the
 * final texture and leaves a request; the next Update turns that into a slowing countdown, which
 * ends in FinishStop. A roll can start only when stopped, and StopRoll takes effect only while
 * scrolling.
 */
#include "ui/widgets/pictures/AtlasImageScrollController.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Halvoran::UI::Widgets {

namespace {

// The canvas's own shader, for a raw image that has no material to copy.
constexpr const char* DefaultShader = "UI/Default";

std::int32_t RandomAtlasIndex() {
    return ::Engine::Random::Range(0, AtlasImageScrollController::SqrAtlasSize);
}

}  // namespace

void AtlasImageScrollController::Awake() {
    if (!rawImage) rawImage = GetGameObject().GetComponent<::Engine::UI::RawImage>();
}

void AtlasImageScrollController::Start() { EnsureMaterial(); }

::Engine::Ref<::Engine::Material> AtlasImageScrollController::Material() {
    EnsureMaterial();
    return material_;
}

void AtlasImageScrollController::EnsureMaterial() {
    if (material_) return;
    // Looked up again because the public methods can get here before Awake has run.
    if (!rawImage) rawImage = GetGameObject().GetComponent<::Engine::UI::RawImage>();
    const auto& shared = rawImage ? rawImage->GetMaterial() : ::Engine::Ref<::Engine::Material>();
    material_ = shared ? ::Engine::Material::CreateCopy(*shared) : ::Engine::Material::Create(DefaultShader);
    if (rawImage) rawImage->SetMaterial(material_);
}

void AtlasImageScrollController::StartRoll() {
    if (state_ != State::Stopped) {
        Log::Error("Scroller has to stop before starting again!", 0, this);
        return;
    }
    EnsureMaterial();
    state_ = State::Scrolling;
    timePassed_ = 0.0F;
    // A roll opens with pictures 0 and 1; random ones follow from the first change on.
    currentIndex_ = 0;
    nextIndex_ = 1;
}

void AtlasImageScrollController::StopRoll(::Engine::Ref<::Engine::Texture2D> faceImage, std::function<void()> callback) {
    if (state_ != State::Scrolling) {
        Log::Error("Scroller is not running, can't stop!", 0, this);
        if (callback) callback();
        return;
    }
    // Has to be stored before FinishStop below, which takes it out and runs it.
    onStopCompletedCallback_ = std::move(callback);
    Material()->SetTexture(FaceTexProperty, std::move(faceImage));
    if (imagesBeforeStop < 1) {
        // No picture is left to pass on the way: the slow-down would never count down to the
        // final picture, so it lands there now.
        FinishStop();
        return;
    }
    state_ = State::StopRequested;
}

void AtlasImageScrollController::StopRollImmediately(::Engine::Ref<::Engine::Texture2D> faceImage) {
    auto material = Material();
    material->SetTexture(FaceTexProperty, std::move(faceImage));
    state_ = State::Stopped;
    // Both indices name the final picture, so no atlas picture remains in the vector.
    currentIndex_ = FinalIndex;
    nextIndex_ = FinalIndex;
    material->SetVector(AnimVecProperty, glm::vec4(FinalIndex, FinalIndex, 1.0F, 0.0F));
}

void AtlasImageScrollController::WriteAnimVec(float phase) {
    Material()->SetVector(AnimVecProperty, glm::vec4(static_cast<float>(currentIndex_), static_cast<float>(nextIndex_), phase, 0.0F));
}

void AtlasImageScrollController::FinishStop() {
    // Needed when no picture, or only one, was to be passed: the next index is then still an atlas
    // picture. currentIndex_ keeps the picture before, and phase 1 completes the change to the
    // final one.
    nextIndex_ = FinalIndex;
    stopTimePassed_ = 1.0F;
    stopProgress_ = 1.0F;
    state_ = State::Stopped;
    WriteAnimVec(stopTimePassed_);
    // Taken out first: the callback may start the next roll and stop it again.
    if (auto callback = std::exchange(onStopCompletedCallback_, nullptr)) callback();
}

void AtlasImageScrollController::Update() {
    const float deltaTime = ::Engine::Time::DeltaTime();
    if (state_ == State::Scrolling || state_ == State::StopRequested) {
        timePassed_ += deltaTime * imagesPerSecond;
        if (timePassed_ > 1.0F) {
            currentIndex_ = nextIndex_;
            nextIndex_ = RandomAtlasIndex();
            // Keeps the remainder so that the pace stays even: 0.9 plus 0.3 goes on at 0.2. A long
            // frame that reaches 3.4 goes on at 0.4 but changes the picture only once.
            timePassed_ -= std::floor(timePassed_);
        }
        WriteAnimVec(timePassed_);
        if (state_ == State::StopRequested) {
            stopProgress_ = 0.0F;
            stopImagesShown_ = 0;
            // The slow-down takes over the current phase, so the picture does not jump when
            // stopping begins.
            stopTimePassed_ = timePassed_;
            state_ = State::Stopping;
        }
        return;
    }
    if (state_ != State::Stopping) return;

    // From 1.2 times the full speed down to 0.2 times as the stop progresses.
    stopTimePassed_ += imagesPerSecond * (1.2F - stopProgress_) * deltaTime;
    if (stopTimePassed_ > 1.0F) {
        ++stopImagesShown_;
        // With imagesBeforeStop at 3, the first pass draws another random picture, the second sets
        // the final one as next, and the third ends the roll with it in full view.
        if (stopImagesShown_ >= imagesBeforeStop) {
            FinishStop();
            return;
        }
        currentIndex_ = nextIndex_;
        nextIndex_ = stopImagesShown_ + 1 == imagesBeforeStop ? FinalIndex : RandomAtlasIndex();
        stopTimePassed_ -= std::floor(stopTimePassed_);
    }
    // Counts whole pictures plus the current phase: 4 shown and a phase of 0.5 out of 10 give
    // 0.45, so the next frame runs at 0.75 times full speed.
    stopProgress_ = (stopTimePassed_ + static_cast<float>(stopImagesShown_)) / static_cast<float>(imagesBeforeStop);
    WriteAnimVec(stopTimePassed_);
}

}  // namespace Halvoran::UI::Widgets
