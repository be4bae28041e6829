#pragma once

#include <cstdint>
#include <functional>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/ui/RawImage.h"

namespace Halvoran::UI::Widgets {

// Rolls the pictures of a 4 x 4 atlas through a raw image like a slot machine, and on request
// slows down and lands on a final picture that is not in the atlas. The image's shader does
// the drawing: it reads "_AnimVec" (current index, next index, phase 0..1, 0), where index 16
// is the final picture in "_FaceTex". Each controller animates its own copy of the material.
class AtlasImageScrollController : public ::Engine::Behaviour {
public:
    enum class State { Stopped = 0, Scrolling = 1, StopRequested = 2, Stopping = 3 };

    static constexpr int AtlasSize = 4;
    static constexpr int SqrAtlasSize = AtlasSize * AtlasSize;
    static constexpr const char* AnimVecProperty = "_AnimVec";
    static constexpr const char* FaceTexProperty = "_FaceTex";

    // Pictures per second at full speed.
    float imagesPerSecond = 1.0F;
    // Pictures shown between the stop request and the final picture.
    std::int32_t imagesBeforeStop = 10;
    // Taken from the same object when unset.
    ::Engine::Ref<::Engine::UI::RawImage> rawImage;

    HALVORAN_FIELDS(AtlasImageScrollController) {
        HALVORAN_FIELD(imagesPerSecond);
        HALVORAN_FIELD(imagesBeforeStop);
        HALVORAN_FIELD(rawImage);
    }

    void StartRoll();
    // The callback runs once the final picture fills the image; at once, after an error, when
    // the roll is not running.
    void StopRoll(::Engine::Ref<::Engine::Texture2D> faceImage, std::function<void()> callback);
    void StopRollImmediately(::Engine::Ref<::Engine::Texture2D> faceImage);
    // Stops where the picture is, without the callback.
    void Cancel() { state_ = State::Stopped; }

    // This instance's own material (made on first use).
    ::Engine::Ref<::Engine::Material> Material();

    State GetState() const { return state_; }
    std::int32_t CurrentIndex() const { return currentIndex_; }
    std::int32_t NextIndex() const { return nextIndex_; }
    float StopProgress() const { return stopProgress_; }
    std::int32_t StopImagesShown() const { return stopImagesShown_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr std::int32_t FinalIndex = SqrAtlasSize;

    void EnsureMaterial();
    void WriteAnimVec(float phase);
    void FinishStop();

    State state_ = State::Stopped;
    std::function<void()> onStopCompletedCallback_;
    ::Engine::Ref<::Engine::Material> material_;
    std::int32_t currentIndex_ = 0;
    std::int32_t nextIndex_ = 0;
    float timePassed_ = 0.0F;
    float stopTimePassed_ = 0.0F;
    float stopProgress_ = 0.0F;
    std::int32_t stopImagesShown_ = 0;
};

}  // namespace Halvoran::UI::Widgets
