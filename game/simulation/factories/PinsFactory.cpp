/*
 * Starts the three template loads of a rack together and returns a build that settles when the
 * last of them has answered. One continuation, shared by the loads, counts the answers down; the
 * last answer looks for a reason to fail, then spawns the controller, puts one pin under it for
 * each place of the layout and has the rack position them. Nothing is spawned before all three
 * templates are known to be there, so a failed build leaves no half-made rack behind.
 */
#include "game/simulation/factories/PinsFactory.h"

#include <utility>

namespace Game {

namespace {

// The three loads of a rack, kept until the last has answered.
struct RackRequest {
    std::shared_ptr<TemplateLoad<PinsController>> controller;
    std::shared_ptr<TemplateLoad<PinBase>> pin;
    std::shared_ptr<TemplateLoad<PinBase>> specialPin;
    PinsLayout layout;
    int pending = 3;
};

}  // namespace

std::shared_ptr<FactoryBuild<PinsController>> PinsFactory::GetControllerWithObjects(
    const std::string& pinToLoad, const std::string& specialPinToLoad, PinsLayout pinsLayout,
    std::shared_ptr<CancellationSource> cancellation) {
    auto build = std::make_shared<FactoryBuild<PinsController>>();
    auto request = std::make_shared<RackRequest>();
    request->layout = std::move(pinsLayout);
    const std::string paths[] = {GetControllerPath(), GetObjectPath() + pinToLoad, GetObjectPath() + specialPinToLoad};
    request->controller = loader.LoadResourcesAsync<PinsController>(paths[0], {}, cancellation);
    request->pin = loader.LoadResourcesAsync<PinBase>(paths[1], {}, cancellation);
    request->specialPin = loader.LoadResourcesAsync<PinBase>(paths[2], {}, cancellation);

    // The request and its loads hold each other only until the loads have answered: a load drops
    // its continuations once it has run them.
    auto answered = [this, alive = lifetime_.Token(), build, rack = request, paths] {
        // Starting from 3, the first two answers leave 2 and 1 and return; the third leaves 0 and
        // settles the build.
        if (--rack->pending > 0) return;
        // Checked before spawner is used, since that is reached through this.
        if (!alive) return build->Fail("the pins factory ended before its build");
        if (rack->controller->IsCancelled() || rack->pin->IsCancelled() || rack->specialPin->IsCancelled())
            return build->Fail("the pins build was cancelled");
        if (!rack->controller->Result()) return build->Fail("there is no pin rack controller at \"" + paths[0] + "\"");
        if (!rack->pin->Result()) return build->Fail("there is no pin at \"" + paths[1] + "\"");
        if (!rack->specialPin->Result()) return build->Fail("there is no special pin at \"" + paths[2] + "\"");

        const auto controller = spawner.Spawn(rack->controller->Result());
        PinsController::PinList pins;
        for (const PinsInfo& place : rack->layout.pins) {
            const auto pin = spawner.Spawn(place.specialPin ? rack->specialPin->Result() : rack->pin->Result());
            pin->GetTransform().SetParent(&controller->GetTransform(), false);
            pins.push_back(pin);
        }
        // The pins were added in layout order, so entry i of the pins and entry i of the layout
        // are the same place.
        controller->FeedPins(std::move(pins));
        controller->PositionPins(rack->layout.pins);
        build->Succeed(controller);
    };
    // A load that is already done runs the continuation inside Then, so the build may be settled
    // before it is returned.
    request->controller->Then(answered);
    request->pin->Then(answered);
    request->specialPin->Then(answered);
    return build;
}

}  // namespace Game
