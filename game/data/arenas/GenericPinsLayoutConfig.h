#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "platform/engine/AnimationCurve.h"

namespace Game {

// A recipe of pins a round can ask for by name: a static preset stretched into a rectangle of the
// lane plus a run of pins along a curve. Along the lane 0..1, across it -1..1.
struct GenericPinsLayout {
    std::string name;
    float startAlleyNormalizedPoint = 0.0F;
    float endAlleyNormalizedPoint = 0.0F;
    float leftAlleyNormalizedPoint = 0.0F;
    float rightAlleyNormalizedPoint = 0.0F;
    std::string layoutCurveName;
    std::string staticPinsName;

    HALVORAN_FIELDS(GenericPinsLayout) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(startAlleyNormalizedPoint);
        HALVORAN_FIELD(endAlleyNormalizedPoint);
        HALVORAN_FIELD(leftAlleyNormalizedPoint);
        HALVORAN_FIELD(rightAlleyNormalizedPoint);
        HALVORAN_FIELD(layoutCurveName);
        HALVORAN_FIELD(staticPinsName);
    }
};

// Pins at normalised places: x and z in -1..1 over the layout's rectangle, y absolute.
struct StaticPinsInfoPreset {
    std::string name;
    // Added to every pin's normalised place; its y is not used.
    glm::vec3 normalizedPinsOffset{0.0F};
    std::vector<PinsInfo> staticPins;

    HALVORAN_FIELDS(StaticPinsInfoPreset) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(normalizedPinsOffset);
        HALVORAN_FIELD(staticPins);
    }
};

// A run of pins along the lane whose sideways place follows the curve (values -1..1 over the
// time 0..its last key).
struct LayoutCurvePreset {
    std::string name;
    glm::vec2 minMaxPinsCount{0.0F, 0.0F};
    ::Engine::AnimationCurve layoutCurve;

    HALVORAN_FIELDS(LayoutCurvePreset) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(minMaxPinsCount);
        HALVORAN_FIELD(layoutCurve);
    }
};

// Settings asset "Settings/Generic Pins Layout Config": the generic layouts and their presets.
class GenericPinsLayoutConfig {
public:
    static constexpr const char* AssetPath = "Settings/Generic Pins Layout Config";

    // The pins of the named layout over the lane span startEndAlleyPoint (z from, to) and
    // leftRightAlleyPoint (x from, to), mirrored at random when allowed: its static pins in
    // preset order, then its curved pins. An unknown layout is logged and gives no pins (the
    // round keeps the pins it has); an unknown preset is logged and adds nothing.
    std::vector<PinsInfo> GetGenericPinsLayout(std::string_view name, glm::vec2 startEndAlleyPoint,
                                               glm::vec2 leftRightAlleyPoint, bool allowMirrored) const;
    // The same for a layout chosen uniformly; no pins (logged) when there is none.
    std::vector<PinsInfo> GetRandomGenericPinsLayout(glm::vec2 startEndAlleyPoint, glm::vec2 leftRightAlleyPoint,
                                                     bool allowMirrored) const;

    std::vector<GenericPinsLayout> genericPins;
    std::vector<LayoutCurvePreset> layoutCurvePresets;
    std::vector<StaticPinsInfoPreset> staticPinsInfoPresets;

    HALVORAN_FIELDS(GenericPinsLayoutConfig) {
        HALVORAN_FIELD(genericPins);
        HALVORAN_FIELD(layoutCurvePresets);
        HALVORAN_FIELD(staticPinsInfoPresets);
    }
};

}  // namespace Game
