/*
 * Works the rack as one ordered list of pins, of which a leading stretch is in play. FeedPins
 * replaces the list, and PositionPins then stands the pins and sets how long that stretch is. The
 * questions, pushes and hiding steps walk it through InPlay, while mass, materials and GetPin
 * reach the whole list. Answers are read from the pins at the moment of the call, so they change
 * as pins fall, hide or are counted. FeedPins applies no mass or material, so a list fed after
 * Initialize gets them from a later ResetPinsParams.
 */
#include "game/simulation/pins/PinsController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/bus/IEventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace Game {

using ::Engine::Ref;

namespace {

constexpr float ZeroDirectionLength = 1e-5F;

// Dividing by a length near zero would give huge or NaN components, so such a vector becomes zero
// and the push or side test built on it has no effect. (3, 0, 4) becomes (0.6, 0, 0.8).
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > ZeroDirectionLength ? v / length : glm::vec3(0.0F);
}

bool Standing(const PinBase& pin) { return !pin.IsDisposable(); }

}  // namespace

void PinsController::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext);
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        pinsConfig = configs->GameplayPinsConfig();
    // Kept as a raw pointer without ownership, so the bus must outlive this controller's use of
    // it.
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext).get();
    if (!pinsConfig) Halvoran::Log::Error("The pins have no \"gameplayPinsConfig\": the gameplay configuration is not loaded.");
    // ResetPinsParams writes just bounciness and friction, and may return before that, so both
    // materials start again from their defaults here.
    PinMaterial = {};
    PinHeadMaterial = {};
    ResetPinsParams();
}

// Every fed slot counts as in play until PositionPins narrows the count, so the first positioning
// after a feed treats no pin as coming back from parking.
void PinsController::FeedPins(PinList list) {
    pinsList = std::move(list);
    inPlayCount_ = pinsList.size();
}

void PinsController::PositionPins(const std::vector<PinsInfo>& pinsInfo) {
    if (pinsList.size() > pinsInfo.size()) {
        Halvoran::Log::Error("Too many Pins");
        Halvoran::Log::Error("Not enough positions for pins");
    }
    // Taken over all positions, even those no pin will fill, so the right edge belongs to the
    // layout and not to the number of pins.
    int highestGroup = 0;
    for (const auto& info : pinsInfo) highestGroup = std::max(highestGroup, info.groupID);

    const std::size_t placed = std::min(pinsList.size(), pinsInfo.size());
    for (std::size_t i = 0; i < pinsList.size(); ++i) {
        const auto& pin = pinsList[i];
        if (!pin) continue;
        // A pin without a position is parked: physics off, then hidden.
        if (i >= placed) {
            pin->SetRbActive(false);
            pin->SetActive(false);
            continue;
        }
        // inPlayCount_ still holds the previous positioning's count here, so this picks out pins
        // that were parked. With 6 in play before and 10 positions now, pins 6 to 9 are shown and
        // get physics back before they are placed.
        if (i >= inPlayCount_) {
            pin->SetActive(true);
            pin->SetRbActive(true);
        }
        const PinsInfo& info = pinsInfo[i];
        // Group 0 is tested first, so a layout with group 0 alone gives FIRST and never LAST. With
        // groups 0 to 6, group 6 is LAST and 1 to 5 are MID.
        const PinPositionTypes type = info.groupID == 0              ? PinPositionTypes::FIRST
                                      : info.groupID == highestGroup ? PinPositionTypes::LAST
                                                                     : PinPositionTypes::MID;
        pin->Initialize(info.position, static_cast<int>(i), info.groupID, type, info.specialPin);
        // PositionPins runs again for the same pins, and without this search each run would add
        // one more handler to every pin.
        const bool subscribed = std::ranges::any_of(
            pinHitSubscriptions_, [&pin](const PinHitSubscription& known) { return known.pin == pin; });
        if (!subscribed) pinHitSubscriptions_.push_back({pin, pin->OnOtherPinHit.Subscribe([this] { OnOtherPinsHit(); })});
    }
    // Updated after the loop, which needs the old value. It is the length of a stretch of slots,
    // so null slots inside it are included.
    inPlayCount_ = placed;
}

// On a missing configuration, a missing arena or a number out of range, this logs and leaves mass
// and materials as they were.
void PinsController::ResetPinsParams() {
    if (!pinsConfig || !arenaDataHolder) {
        Halvoran::Log::Error("The pins' arena parameters need the loaded arena and the pins configuration.");
        return;
    }
    const std::int32_t arenaNo = arenaDataHolder->Data.ArenaNo;
    const auto& params = pinsConfig->pinArenaParams;
    // With 3 entries the arena numbers 0 to 2 are accepted, and 3 or -1 is rejected.
    if (arenaNo < 0 || static_cast<std::size_t>(arenaNo) >= params.size()) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("No pin parameters for arena {0}: \"pinArenaParams\" has {1}.",
                                                        arenaNo, params.size()));
        return;
    }
    const PinArenaParams& arena = params[static_cast<std::size_t>(arenaNo)];
    SetPinMass(arena.mass);
    SetPinsMaterial(arena);
}

// Walks pinsList and not InPlay, so parked pins already have the right mass when they return.
void PinsController::SetPinMass(float mass) {
    pinMass = mass;
    for (const auto& pin : pinsList)
        if (pin) pin->SetMass(mass);
}

void PinsController::ApplyMaterials() {
    for (const auto& pin : pinsList)
        if (pin) pin->SetPhysicsMaterial(PinMaterial, PinHeadMaterial);
}

// Body and head differ in bounciness alone; both friction values are shared. The pins are told
// once, after all the values are set.
void PinsController::SetPinsMaterial(const PinArenaParams& params) {
    PinMaterial.bounciness = params.bounciness;
    PinHeadMaterial.bounciness = params.headBounciness;
    PinMaterial.staticFriction = PinHeadMaterial.staticFriction = params.staticFriction;
    PinMaterial.dynamicFriction = PinHeadMaterial.dynamicFriction = params.dynamicFriction;
    ApplyMaterials();
}

void PinsController::SetMaterialBounciness(float value) {
    PinMaterial.bounciness = value;
    ApplyMaterials();
}

void PinsController::SetMaterialHeadBounciness(float value) {
    PinHeadMaterial.bounciness = value;
    ApplyMaterials();
}

void PinsController::SetMaterialStaticFriction(float value) {
    PinMaterial.staticFriction = PinHeadMaterial.staticFriction = value;
    ApplyMaterials();
}

void PinsController::SetMaterialDynamicFriction(float value) {
    PinMaterial.dynamicFriction = PinHeadMaterial.dynamicFriction = value;
    ApplyMaterials();
}

// The predicate gets a reference because InPlay has already dropped null refs. The result keeps
// rack order.
template <typename Pred>
PinsController::PinList PinsController::Select(Pred&& pred) const {
    PinList selected;
    for (const auto& pin : InPlay())
        if (pred(*pin)) selected.push_back(pin);
    return selected;
}

// False for an empty rack, so a question asked as "not any" is true there.
template <typename Pred>
bool PinsController::Any(Pred&& pred) const {
    return std::ranges::any_of(InPlay(), [&pred](const Ref<PinBase>& pin) { return pred(*pin); });
}

void PinsController::ResetPins() {
    for (const auto& pin : InPlay()) pin->Reset();
}

// Clearing the flag lets the next pin-on-pin hit be announced again, and physics comes back for
// pins that ForceSplitWithForce froze.
void PinsController::OnNextRound() {
    otherPinsHit = false;
    SetPinsRbActive(true);
}

void PinsController::SetPinsRbActive(bool active) {
    for (const auto& pin : InPlay()) pin->SetRbActive(active);
}

void PinsController::SetPinsCollidersActive(bool active) {
    for (const auto& pin : InPlay()) pin->SetCollidersActive(active);
}

void PinsController::OnOtherPinsHit() {
    if (otherPinsHit) return;
    // Set before the event fires, so a hit reported while the event is being handled is not
    // announced a second time.
    otherPinsHit = true;
    if (eventBus) eventBus->Fire<GamePinHitPinEvent>();
}

bool PinsController::Knocked(const PinBase& pin) { return pin.IsDisposable() && pin.IsShown() && !pin.AlreadyDisposed; }

std::vector<int> PinsController::GetIndexesToCollect() {
    std::vector<int> indexes;
    for (const auto& pin : InPlay()) {
        if (!Knocked(*pin)) continue;
        // Marking the pin makes Knocked false for it. If pins 2 and 5 have fallen, the first call
        // returns {2, 5} and a repeat right after returns nothing.
        pin->DisposePin();
        indexes.push_back(pin->index);
    }
    return indexes;
}

std::vector<int> PinsController::KnockedIndexes() const {
    std::vector<int> indexes;
    for (const auto& pin : InPlay())
        if (Knocked(*pin)) indexes.push_back(pin->index);
    return indexes;
}

// Does not ask whether a pin is shown, so a hidden upright pin is included; GetActivePins leaves
// it out.
PinsController::PinList PinsController::GetPinsToStay() const { return Select(Standing); }

PinsController::PinList PinsController::GetActivePins() const {
    return Select([](const PinBase& pin) { return pin.IsShown() && Standing(pin); });
}

// Pins already counted are still included while they are shown, unlike in KnockedIndexes.
PinsController::PinList PinsController::GetPinsToCollect() const {
    return Select([](const PinBase& pin) { return pin.IsShown() && pin.IsDisposable(); });
}

PinsController::PinList PinsController::GetMovedPins() const {
    return Select([](const PinBase& pin) { return pin.IsShown() && Standing(pin) && pin.IsMoved(); });
}

// Looks in the whole list, so a parked pin can be returned. An index out of range gives an empty
// ref, and so does a null slot, so callers must test the result.
Ref<PinBase> PinsController::GetPin(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pinsList.size()) return {};
    return pinsList[static_cast<std::size_t>(index)];
}

bool PinsController::AnyPinDisposable() const {
    // Without a configuration, the default value of the config type serves as the threshold.
    const float threshold = pinsConfig ? pinsConfig->visibleZThreshold : GameplayPinsConfig{}.visibleZThreshold;
    return Any([threshold](const PinBase& pin) {
        return pin.IsShown() && pin.IsDisposable() && pin.GetTransform().Position().z < threshold;
    });
}

// Stricter than GetMovedPins, which does not look at AlreadyDisposed.
bool PinsController::AnyPinMoved() const {
    return Any([](const PinBase& pin) {
        return pin.IsShown() && Standing(pin) && !pin.AlreadyDisposed && pin.IsMoved();
    });
}

bool PinsController::AnyPinsLeft() const {
    return Any([](const PinBase& pin) { return pin.IsShown() && Standing(pin); });
}

// One moving pin is enough for false, and hidden pins in play are asked too. An empty rack counts
// as stopped.
bool PinsController::HavePinsStopped() const {
    return !Any([](const PinBase& pin) { return !pin.HasStopped(); });
}

bool PinsController::AnyPinsOnLeftSide() const {
    return Any([](const PinBase& pin) { return Standing(pin) && (pin.GroupIndex == 0 || pin.GroupIndex == 1); });
}

std::optional<int> PinsController::HighestGroup() const {
    std::optional<int> highest;
    // The first pin seeds the maximum with its own group. Fallen pins count too, so the right edge
    // stays put while pins go down.
    for (const auto& pin : InPlay()) highest = std::max(highest.value_or(pin->GroupIndex), pin->GroupIndex);
    return highest;
}

bool PinsController::AnyPinsOnRightSide() const {
    const std::optional<int> highest = HighestGroup();
    if (!highest) return false;
    const int r = *highest;
    // The two rightmost groups count: 5 and 6 when the highest is 6.
    return Any([r](const PinBase& pin) { return Standing(pin) && (pin.GroupIndex == r || pin.GroupIndex == r - 1); });
}

bool PinsController::AnyPinsOnRightFromPos(const glm::vec3& direction, const glm::vec3& position) const {
    // For direction (0, 0, 1) the cross product is (-1, 0, 0), so a negative dot product means a
    // larger x than the position. A vertical or zero direction gives a zero vector and the answer
    // is false.
    const glm::vec3 n = NormalizedOrZero(glm::cross(direction, glm::vec3(0.0F, 1.0F, 0.0F)));
    return Any([&](const PinBase& pin) {
        return pin.IsShown() && Standing(pin) && glm::dot(n, pin.GetTransform().Position() - position) < 0.0F;
    });
}

Ref<PinBase> PinsController::GetSidePin() const {
    const PinList standing = GetActivePins();
    Ref<PinBase> first;
    Ref<PinBase> last;
    int firstCount = 0;
    int lastCount = 0;
    for (const auto& pin : standing) {
        if (pin->PinPositionType == PinPositionTypes::FIRST) {
            first = pin;
            ++firstCount;
        } else if (pin->PinPositionType == PinPositionTypes::LAST) {
            last = pin;
            ++lastCount;
        }
    }
    // An edge qualifies with exactly one standing pin. Two on the left and one on the right give
    // the right one; two on each side give none.
    if (firstCount == 1 && lastCount == 1) return ::Engine::Random::Value() < 0.5F ? first : last;
    if (firstCount == 1) return first;
    if (lastCount == 1) return last;
    return {};
}

Ref<PinBase> PinsController::TryGetSidePin(bool isRight) const {
    const PinList standing = GetActivePins();
    const PinPositionTypes near = isRight ? PinPositionTypes::LAST : PinPositionTypes::FIRST;
    const PinPositionTypes far = isRight ? PinPositionTypes::FIRST : PinPositionTypes::LAST;
    Ref<PinBase> nearPin;
    Ref<PinBase> farPin;
    int farCount = 0;
    for (const auto& pin : standing) {
        // The asked side needs no lone pin: with several standing there, the last in rack order
        // wins. The far side is a fallback and must have exactly one.
        if (pin->PinPositionType == near) nearPin = pin;
        if (pin->PinPositionType == far) {
            farPin = pin;
            ++farCount;
        }
    }
    if (nearPin) return nearPin;
    if (farCount == 1) return farPin;
    return {};
}

float PinsController::GetMidSplitPinPoint() const {
    PinList firstOfGroup;
    for (const auto& pin : GetPinsToStay()) {
        const bool seen = std::any_of(firstOfGroup.begin(), firstOfGroup.end(),
                                      [&pin](const Ref<PinBase>& known) { return known->GroupIndex == pin->GroupIndex; });
        if (!seen) firstOfGroup.push_back(pin);
    }
    // The gap test compares neighbours, so the groups must be in ascending order; rack order does
    // not promise that.
    std::stable_sort(firstOfGroup.begin(), firstOfGroup.end(),
                     [](const Ref<PinBase>& a, const Ref<PinBase>& b) { return a->GroupIndex < b->GroupIndex; });
    float middle = 0.0F;
    for (std::size_t i = 1; i < firstOfGroup.size(); ++i) {
        const PinBase& left = *firstOfGroup[i - 1];
        const PinBase& right = *firstOfGroup[i];
        // A difference above 2 means at least two empty groups in between. With groups 1 and 4 at
        // x -0.2 and 0.4 the middle is 0.1. A later gap overwrites an earlier one.
        if (right.GroupIndex - left.GroupIndex > 2)
            middle = (left.GetTransform().Position().x + right.GetTransform().Position().x) / 2.0F;
    }
    return middle;
}

void PinsController::AddForceToAllPins(int force) {
    for (const auto& pin : InPlay()) pin->AddForce(forceDir * static_cast<float>(force));
}

void PinsController::AddForceToMidPins(int force) {
    for (const auto& pin : InPlay())
        if (pin->PinPositionType == PinPositionTypes::MID) pin->AddForce(forceDirMid * static_cast<float>(force));
}

void PinsController::AddForceToPinsGroups(int force, const std::vector<int>& groups) {
    for (const auto& pin : InPlay())
        if (std::find(groups.begin(), groups.end(), pin->GroupIndex) != groups.end())
            pin->AddForce(forceDirMid * static_cast<float>(force));
}

void PinsController::AddForceToPin(int index, int force) {
    // Pushes against forceDir, the opposite way to AddForceToAllPins: with the default direction,
    // force 10 gives (0, 0, -10).
    if (const auto pin = GetPin(index)) pin->AddForce(-forceDir * static_cast<float>(force));
}

glm::vec3 PinsController::DirectionPush(const glm::vec3& position, const PinBase& pin) {
    const glm::vec3 d = NormalizedOrZero(pin.GetTransform().Position() - position);
    // The sideways share is added as lift, so the result can be longer than 1. An offset of (3, 0,
    // 4) gives (0.6, 0.6, 0.8).
    return {d.x, d.y + std::abs(d.x), d.z};
}

void PinsController::AddDirectionForceToAllPins(const glm::vec3& position, int force) {
    for (const auto& pin : InPlay()) pin->AddForce(DirectionPush(position, *pin) * static_cast<float>(force));
}

void PinsController::ForceSplitWithForce(const glm::vec3& position, int force) {
    for (const auto& pin : InPlay()) {
        if (pin->GroupIndex >= 2 && pin->GroupIndex <= 4)
            pin->AddForce(DirectionPush(position, *pin) * static_cast<float>(force));
        else
            pin->SetRbActive(false);
    }
}

void PinsController::MakeNarrowSplit(int force) {
    const std::optional<int> highest = HighestGroup();
    if (!highest || *highest < 2) return;
    const int r = *highest;
    const auto inGroup = [this](int group) {
        return std::ranges::any_of(InPlay(), [group](const Ref<PinBase>& pin) { return pin->GroupIndex == group; });
    };
    if (inGroup(r - 1)) {
        // With 6 as the highest group and a pin in group 5, groups 2 and 3 are pushed. If group 5
        // is empty, group 4 is pushed instead.
        AddForceToPinsGroups(force, {r / 2 - 1, r / 2});
        return;
    }
    if (!inGroup(r - 2)) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith(
            "A narrow split needs a pin in group {0} or {1}; the rack has neither.", r - 1, r - 2));
        return;
    }
    AddForceToPinsGroups(force, {r - 2});
}

// Hidden pins no longer pass Knocked, so fallen pins must be collected before this call or they go
// uncounted.
void PinsController::DisposeDisposablePins() {
    for (const auto& pin : InPlay())
        if (pin->IsDisposable()) pin->SetActive(false);
}

// Hides upright pins as well if they are still moving.
void PinsController::DisposeMovingPins() {
    for (const auto& pin : InPlay())
        if (!pin->HasStopped()) pin->SetActive(false);
}

void PinsController::DeactivateAllDisposed() {
    for (const auto& pin : InPlay())
        if (pin->IsShown() && pin->AlreadyDisposed) pin->SetActive(false);
}

void PinsController::DissolveAllDisposed() {
    for (const auto& pin : InPlay()) {
        if (!pin->IsShown() || !pin->AlreadyDisposed) continue;
        // The pin stays shown until the fade ends. The callback holds its own copy of the ref,
        // since the loop variable is gone by then, and tests it in case the pin was destroyed
        // meanwhile.
        pin->DissolveFromCurrent(0.0F, DissolveDuration, 1.0F, [handle = pin] {
            if (handle) handle->SetActive(false);
        });
    }
}

void PinsController::TryGlow() {
    for (const auto& pin : InPlay()) pin->Glow();
}

}  // namespace Game
