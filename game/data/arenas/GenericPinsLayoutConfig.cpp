/*
 * Turns a named recipe into concrete pins for a lane given as world z and x spans. The recipe's
 * normalised bounds become a rectangle first; a static preset is then stretched over it, and a run
 * of pins following a curve is appended. Presets are looked up by name at each call, so the two
 * parts succeed or drop out independently. The random variant only picks a name and hands over to
 * the named one.
 */
#include "game/data/arenas/GenericPinsLayoutConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/logging/Log.h"
#include "platform/engine/Random.h"

namespace Game {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }

// Kept within the span between the two ends, whichever comes first.
float ClampBetween(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// Names are not required to be unique: the first match wins. The result points into the given
// vector, so it holds only while that vector is unchanged.
template <typename T>
const T* FirstNamed(const std::vector<T>& entries, std::string_view name) {
    for (const auto& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Needs at least one key, since it reads the front one; the caller returns early on an empty
// curve.
float LastKeyTime(const ::Engine::AnimationCurve& curve) {
    float last = curve.keys.front().time;
    for (const auto& key : curve.keys) last = std::max(last, key.time);
    return last;
}

}  // namespace

std::vector<PinsInfo> GenericPinsLayoutConfig::GetGenericPinsLayout(std::string_view name,
                                                                    glm::vec2 startEndAlleyPoint,
                                                                    glm::vec2 leftRightAlleyPoint,
                                                                    bool allowMirrored) const {
    const GenericPinsLayout* layout = FirstNamed(genericPins, name);
    if (!layout) {
        Halvoran::Log::Error("There's no genericPinsLayout with " + std::string(name) + " name");
        return {};
    }
    Halvoran::Log::Info("GenericPinsLayout with " + std::string(name) + " name get");

    const float start = Clamp01(layout->startAlleyNormalizedPoint);
    const float end = Clamp01(layout->endAlleyNormalizedPoint);
    // Sideways bounds are stored as -1..1 and moved to 0..1 before use: -0.5 becomes 0.25, and
    // anything outside ends up on the lane's edge.
    const float left = Clamp01((layout->leftAlleyNormalizedPoint + 1.0F) * 0.5F);
    const float right = Clamp01((layout->rightAlleyNormalizedPoint + 1.0F) * 0.5F);
    // No random number is drawn when mirroring is not allowed. One draw covers the whole layout,
    // so static and curved pins flip together.
    const bool mirrored = allowMirrored && ::Engine::Random::Range(0, 100) < 50;

    const float startZ = Lerp(startEndAlleyPoint.x, startEndAlleyPoint.y, start);
    const float endZ = Lerp(startEndAlleyPoint.x, startEndAlleyPoint.y, end);
    const float leftX = Lerp(leftRightAlleyPoint.x, leftRightAlleyPoint.y, left);
    const float rightX = Lerp(leftRightAlleyPoint.x, leftRightAlleyPoint.y, right);

    std::vector<PinsInfo> pins;
    if (const auto* preset = FirstNamed(staticPinsInfoPresets, layout->staticPinsName)) {
        const glm::vec3 offset = preset->normalizedPinsOffset;
        for (const auto& source : preset->staticPins) {
            // The copy keeps the group, the special flag and the absolute height; only x and z are
            // replaced.
            PinsInfo pin(source);
            const float x = Lerp(leftX, rightX, Clamp01((source.position.x + offset.x + 1.0F) * 0.5F));
            // Mirroring flips about world x = 0, not about the rectangle's middle: a pin at 2 goes
            // to -2.
            pin.position.x = mirrored ? -x : x;
            pin.position.z = Lerp(startZ, endZ, Clamp01((source.position.z + offset.z + 1.0F) * 0.5F));
            pins.push_back(pin);
        }
    } else {
        Halvoran::Log::Error("There's no staticPinsPreset with " + layout->staticPinsName + " name");
    }

    const auto* curvePreset = FirstNamed(layoutCurvePresets, layout->layoutCurveName);
    if (!curvePreset) {
        Halvoran::Log::Error("There's no layoutPreset with " + layout->layoutCurveName + " name");
        return pins;
    }
    // A curve without keys has no length to spread pins along.
    if (curvePreset->layoutCurve.keys.empty()) return pins;
    // The drawn count loses its fraction, so 4.7 gives 4 pins and a draw below 1 gives none.
    const auto count = static_cast<int>(
        std::trunc(::Engine::Random::Range(curvePreset->minMaxPinsCount.x, curvePreset->minMaxPinsCount.y)));
    if (count <= 0) return pins;

    const float zEnd = LastKeyTime(curvePreset->layoutCurve) * endZ;
    // The run walks from startZ towards zEnd, also when the curve ends before the start.
    const float step = (zEnd - startZ) / static_cast<float>(count);
    // Pins sit at the start of each step, so none lands on zEnd: from 0 to 10 with 5 pins they
    // stand at 0, 2, 4, 6 and 8.
    for (int i = 0; i < count; ++i) {
        const float z = startZ + step * static_cast<float>(i);
        // A run of zero length would divide by zero; its pins all read the curve at 0.
        const float along = zEnd == startZ ? 0.0F : Clamp01((z - startZ) / (zEnd - startZ));
        const float across = Clamp01((curvePreset->layoutCurve.Evaluate(along) + 1.0F) * 0.5F);
        const float x = ClampBetween(Lerp(leftX, rightX, across), leftX, rightX);
        PinsInfo pin;
        // The curve's sideways sense is the opposite of the static presets'.
        pin.position = glm::vec3(mirrored ? x : -x, 0.0F, ClampBetween(z, startZ, zEnd));
        pins.push_back(pin);
    }
    return pins;
}

std::vector<PinsInfo> GenericPinsLayoutConfig::GetRandomGenericPinsLayout(glm::vec2 startEndAlleyPoint,
                                                                          glm::vec2 leftRightAlleyPoint,
                                                                          bool allowMirrored) const {
    if (genericPins.empty()) {
        Halvoran::Log::Error("There's no genericPinsLayout to choose from");
        return {};
    }
    const auto index = static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(genericPins.size())));
    // Passing the name repeats the lookup, so if two layouts share a name the first is used
    // whichever was drawn.
    return GetGenericPinsLayout(genericPins[index].name, startEndAlleyPoint, leftRightAlleyPoint, allowMirrored);
}

}  // namespace Game
