#pragma once

#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace Game {

// A ball rack of the menu and arena scenes: slots per ball type that show the balls the sides
// carry. The newest rack is the one reached through the project container (global context).
class BallStandController : public ::Engine::Behaviour {
public:
    using Slots = std::vector<::Engine::Ref<::Engine::Transform>>;
    using BallTemplate = std::shared_ptr<const ::Engine::ObjectTemplate>;

    // Slot 0 is the right one, slot 1 the left one.
    static constexpr std::size_t RightSlot = 0;
    static constexpr std::size_t LeftSlot = 1;

    // Set on the template.
    Slots heavyBallTrs;
    Slots fastBallTrs;
    Slots accuracyBallTrs;

    HALVORAN_FIELDS(BallStandController) {
        HALVORAN_FIELD(heavyBallTrs);
        HALVORAN_FIELD(fastBallTrs);
        HALVORAN_FIELD(accuracyBallTrs);
    }

    // Every slot of the type, shadows and light probes off.
    void FillHeavyAll(const BallTemplate& ballTemplate);
    void FillFastAll(const BallTemplate& ballTemplate);
    void FillAccuracyAll(const BallTemplate& ballTemplate);
    // The left slot of the type.
    void FillHeavyL(const BallTemplate& ballTemplate);
    void FillFastL(const BallTemplate& ballTemplate);
    void FillAccuracyL(const BallTemplate& ballTemplate);
    // The right slot of the type.
    void FillHeavyR(const BallTemplate& ballTemplate);
    void FillFastR(const BallTemplate& ballTemplate);
    void FillAccuracyR(const BallTemplate& ballTemplate);

    void FillBalls(const Slots& slots, const BallTemplate& ballTemplate, bool blockShadows, bool blockProbes);
    // The ball the slot held (every object under it with a renderer) goes, and a copy of the
    // template takes its place, turned at random. A gone slot or no template is logged and leaves
    // the slot as it was.
    void FillBalls(const ::Engine::Ref<::Engine::Transform>& slot, const BallTemplate& ballTemplate, bool blockShadows,
                   bool blockProbes);

protected:
    void Awake() override;
    // Takes the rack out of the container while it is the registered one: a rack gone with its
    // scene must not stay reachable, nor be kept alive by the container.
    void OnDestroy() override;

private:
    void FillSlot(const Slots& slots, std::size_t index, const BallTemplate& ballTemplate);
};

}  // namespace Game
