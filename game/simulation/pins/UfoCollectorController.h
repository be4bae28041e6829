#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/simulation/pins/PinCollectorController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/tween/Tween.h"

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

// The flying saucer of the arena: it flies in over the rack, lowers its beam, lifts the fallen
// pins away while they dissolve, glides the nudged ones back onto their spots, and flies off,
// while the main camera takes the two poses of the route. Its poses, camera poses and the time
// of the callback come from its template.
class UfoCollectorController : public PinCollectorController {
public:
    static constexpr const char* UfoInSound = "ufo_in";
    static constexpr const char* UfoCollectSound = "ufo_collect";
    static constexpr const char* UfoOutSound = "ufo_out";

    // The route, in seconds from the sweep's start.
    static constexpr float FlyInTime = 0.65F;
    static constexpr float TurnInTime = 1.0F;
    static constexpr float ScopeShowAt = 0.75F;
    static constexpr float ScopeFadeTime = 0.4F;
    static constexpr float CollectSoundAt = 0.91F;
    static constexpr float CollectAt = 1.1F;
    static constexpr float ScopeHideAt = 2.1F;
    static constexpr float MidCameraAt = 2.5F;
    static constexpr float OutSoundAt = 2.9F;
    static constexpr float FlyOutAt = 3.0F;
    static constexpr float FlyOutTime = 0.75F;
    // A lifted pin rises this high, dissolving after a pause.
    static constexpr float LiftHeight = 2.0F;
    static constexpr float LiftTime = 1.87F;
    static constexpr float LiftDissolveDelay = 0.9F;
    static constexpr float LiftDissolveTime = 1.5F;
    // A nudged pin glides back over this long, then turns upright over as long again.
    static constexpr float PutBackTime = 0.87F;

    // Template fields.
    ::Engine::Ref<::Engine::Renderer> scopeRend;
    ::Engine::Ref<::Engine::Renderer> maskRend;
    glm::vec3 startingPos{0.0F};
    // Euler degrees, as the other two.
    glm::vec3 startingRot{0.0F};
    glm::vec3 midPos{0.0F};
    glm::vec3 midRot{0.0F};
    glm::vec3 endPos{0.0F};
    glm::vec3 endRot{0.0F};
    GameplayCameraData startingCamData;
    GameplayCameraData midCamData;
    float callbackInsert = 3.27F;

    // From the match's context; silent without.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    // The beam's colour as the template gave it, taken at start.
    ::Engine::Color scopeColor;
    // The rack indexes of the pins the last sweep lifted and put back, for whoever reports it.
    std::vector<int> liftedPins;
    std::vector<int> putBackPins;

    HALVORAN_FIELDS(UfoCollectorController);

    // At the starting pose, beam clear, mask hidden.
    void ResetUfo();
    ::Engine::Tweening::Tween ShowScope();
    ::Engine::Tweening::Tween HideScope();
    // Lifts the shown fallen pins away; they are hidden once up and dissolve on the way.
    void ScopePins();
    // Glides the shown, standing, moved pins back to their spots with colliders and physics off,
    // then gives each its colliders back.
    void MovePinsToProperPositions();
    // The fly-in to the middle pose, at whose end every pin's physics goes off.
    ::Engine::Tweening::Sequence MoveToProperPosTween();
    void DisablePins();
    void DisableMaskRenderer();

protected:
    void Start() override;
    void BuildCollectSequence() override;

private:
    ::Engine::Tweening::Tween ScopeAlphaTo(float alpha);
    void PlaySound(const char* key) const;
    void SetMaskShown(bool shown);
    ::Engine::Ref<::Engine::Transform> OwnTransform();
};

}  // namespace Game
