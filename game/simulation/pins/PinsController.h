#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/pins/PinBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsMaterial.h"

namespace Dalvo {
class IEventBus;
}

namespace Game {

// The pin rack of a match: stands the pins on a layout's positions with the arena's pin
// physics, answers what scoring, the opponent and the collector ask of them (fallen, moved,
// stopped, side pins, split gaps), counts each fallen pin once, pushes pins for forced splits
// and tutorial throws, and hides fallen pins.
//
// Pins beyond the last layout's positions are parked: hidden, physics off and out of every
// question and operation of the rack, until a positioning gives them a place again.
class PinsController : public ::Engine::Component {
public:
    using PinList = std::vector<::Engine::Ref<PinBase>>;

    static constexpr float DissolveDuration = 2.4F;

    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<GameplayPinsConfig> pinsConfig;
    // The match's bus, taken at Initialize: the turn's first pin-on-pin hit is announced there.
    Dalvo::IEventBus* eventBus = nullptr;
    PinList pinsList;
    bool otherPinsHit = false;
    ::Engine::PhysicsMaterial PinMaterial;
    ::Engine::PhysicsMaterial PinHeadMaterial;
    float pinMass = 0.0F;
    glm::vec3 forceDir{0.0F, 0.0F, 1.0F};
    glm::vec3 forceDirMid{0.0F, 0.5F, 1.0F};

    HALVORAN_FIELDS(PinsController) { HALVORAN_FIELD(arenaDataHolder).NonPublic().Mark<Dalvo::DIInject>(); }

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void FeedPins(PinList list);
    void PositionPins(const std::vector<PinsInfo>& pinsInfo);
    void PositionPins(const PinsLayout& layout) { PositionPins(layout.pins); }

    void ResetPinsParams();
    float PinMass() const { return pinMass; }
    void SetPinMass(float mass);
    void SetPinsMaterial(const PinArenaParams& params);
    void SetMaterialBounciness(float value);
    void SetMaterialHeadBounciness(float value);
    void SetMaterialStaticFriction(float value);
    void SetMaterialDynamicFriction(float value);

    void ResetPins();
    void OnNextRound();
    void SetPinsRbActive(bool active);
    void SetPinsCollidersActive(bool active);
    void OnOtherPinsHit();

    // The fallen, shown pins not counted yet, in rack order; each is counted once per rack.
    std::vector<int> GetIndexesToCollect();
    // The same pins, left uncounted: what a collect would take now.
    std::vector<int> KnockedIndexes() const;
    PinList GetPinsToStay() const;
    PinList GetActivePins() const;
    PinList GetPinsToCollect() const;
    PinList GetMovedPins() const;
    const PinList& GetAllPins() const { return pinsList; }
    ::Engine::Ref<PinBase> GetPin(int index) const;

    bool AnyPinDisposable() const;
    bool AnyPinMoved() const;
    bool AnyPinsLeft() const;
    bool HavePinsStopped() const;
    bool AnyPinsOnLeftSide() const;
    bool AnyPinsOnRightSide() const;
    bool AnyPinsOnRightFromPos(const glm::vec3& direction, const glm::vec3& position) const;
    // The lone edge pin left standing (either edge at random when each has one); none otherwise.
    ::Engine::Ref<PinBase> GetSidePin() const;
    ::Engine::Ref<PinBase> TryGetSidePin(bool isRight) const;
    // The x in the middle of the last wide gap between standing groups; 0 without one.
    float GetMidSplitPinPoint() const;

    void AddForceToAllPins(int force);
    void AddForceToMidPins(int force);
    void AddForceToPinsGroups(int force, const std::vector<int>& groups);
    void AddForceToPin(int index, int force);
    void AddDirectionForceToAllPins(const glm::vec3& position, int force);
    void ForceSplitWithForce(const glm::vec3& position, int force);
    void MakeNarrowSplit(int force);

    void DisposeDisposablePins();
    void DisposeMovingPins();
    void DeactivateAllDisposed();
    void DissolveAllDisposed();
    void TryGlow();

private:
    // Fallen, shown and not yet counted.
    static bool Knocked(const PinBase& pin);
    // The pins in play: all but the parked ones (and those destroyed), without a copy.
    auto InPlay() const {
        const std::size_t count = std::min(inPlayCount_, pinsList.size());
        return std::span<const ::Engine::Ref<PinBase>>(pinsList.data(), count) |
               std::views::filter([](const ::Engine::Ref<PinBase>& pin) { return static_cast<bool>(pin); });
    }
    template <typename Pred>
    PinList Select(Pred&& pred) const;
    template <typename Pred>
    bool Any(Pred&& pred) const;
    std::optional<int> HighestGroup() const;
    void ApplyMaterials();
    static glm::vec3 DirectionPush(const glm::vec3& position, const PinBase& pin);

    std::size_t inPlayCount_ = 0;
    // The rack's handler on each pin's hits, added once per pin.
    struct PinHitSubscription {
        ::Engine::Ref<PinBase> pin;
        Halvoran::ScopedSubscription subscription;
    };
    std::vector<PinHitSubscription> pinHitSubscriptions_;
};

}  // namespace Game
