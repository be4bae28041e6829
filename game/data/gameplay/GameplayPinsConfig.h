#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// The pin rigid-body mass and the physic materials of the pin body and of its head in one arena.
struct PinArenaParams {
    float mass = 0.0F;
    float bounciness = 0.0F;
    float staticFriction = 0.0F;
    float dynamicFriction = 0.0F;
    float headBounciness = 0.0F;

    HALVORAN_FIELDS(PinArenaParams) {
        HALVORAN_FIELD(mass);
        HALVORAN_FIELD(bounciness);
        HALVORAN_FIELD(staticFriction);
        HALVORAN_FIELD(dynamicFriction);
        HALVORAN_FIELD(headBounciness);
    }
};

// Node "gameplayPinsConfig": pin physics, one entry per arena indexed by the arena's number.
class GameplayPinsConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "gameplayPinsConfig";

    GameplayPinsConfig() : ConfigNode("Gameplay Pins Config") {}
    std::string Key() const override { return ConfigKey; }
    // Bullet takes no mass of 0 or less; bounciness is a fraction and friction never negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // A fallen pin whose z lies below this still counts as disposable.
    float visibleZThreshold = 19.2F;
    std::vector<PinArenaParams> pinArenaParams;

    HALVORAN_FIELDS(GameplayPinsConfig) {
        HALVORAN_FIELD(visibleZThreshold);
        HALVORAN_FIELD(pinArenaParams);
    }
};

}  // namespace Game
