#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectData.h"

namespace EffectorTests {

using Halvoran::Effects::EffectorData;

// Definition entries as a designer stores them: the data class's name and its slots.
inline std::shared_ptr<EffectorData> Entry(const std::string& dataClass) {
    auto entry = std::make_shared<EffectorData>();
    entry->instanceTypeClass = "Halvoran.Effects.Internal." + dataClass;
    return entry;
}

inline std::shared_ptr<EffectorData> AlphaEntry(float from, float to) {
    auto entry = Entry("AlphaEffectorData");
    entry->floatValues = {from, to};
    return entry;
}

inline std::shared_ptr<EffectorData> UnifiedScaleEntry(float from, float to, bool relative) {
    auto entry = Entry("ScaleEffectorData");
    entry->intValues = {1, relative ? 1 : 0};
    entry->floatValues = {from, to};
    entry->vectorValues = {glm::vec3(1.0F), glm::vec3(1.0F)};
    return entry;
}

inline std::shared_ptr<EffectorData> RotateEntry(const glm::vec3& from, const glm::vec3& to) {
    auto entry = Entry("RotateEffectorData");
    entry->vectorValues = {from, to};
    return entry;
}

inline std::shared_ptr<EffectorData> ShakeEntry(int octaves, const glm::vec3& position, const glm::vec3& rotation) {
    auto entry = Entry("ShakeEffectorData");
    entry->intValues = {octaves};
    entry->vectorValues = {position, rotation};
    return entry;
}

inline std::shared_ptr<EffectorData> SlideEntry(int direction, bool offScreen, const glm::vec3& offset) {
    auto entry = Entry("SlideEffectorData");
    entry->intValues = {direction, offScreen ? 1 : 0};
    entry->vectorValues = {offset, glm::vec3(0.0F)};
    return entry;
}

inline std::shared_ptr<EffectorData> SoundEntry(const std::string& key) {
    auto entry = Entry("PlaySoundEffectorData");
    entry->stringValues = {key};
    return entry;
}

inline std::shared_ptr<EffectorData> ParticleEntry(const Engine::Ref<Engine::GameObject>& object) {
    auto entry = Entry("PlayParticleEffectorData");
    entry->objectValues = {object ? Engine::Ref<Engine::Object>::From(object.Get()) : Engine::Ref<Engine::Object>{}};
    return entry;
}

// An entry as the effect makes it for its effector: an instance of the data class itself.
template <typename Data>
std::shared_ptr<Data> As(const std::shared_ptr<EffectorData>& entry) {
    auto data = std::make_shared<Data>();
    data->InitializeWithData(*entry);
    return data;
}

// Straight from 0 to 1, so that values read as progress.
inline Engine::AnimationCurve LinearCurve() { return {{{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}}}; }

// The angle a rotation turns the x axis by about z, in degrees from -180 to 180.
inline float AngleAboutZ(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1.0F, 0.0F, 0.0F);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A root overlay canvas over a 1080 x 1920 screen (world units are pixels, the origin at the
// lower left) and a 100 x 100 element with a centred pivot at its centre.
struct CanvasScene {
    Engine::Ref<Engine::GameObject> canvasObject;
    Engine::Ref<Engine::GameObject> element;

    static CanvasScene Make() {
        Engine::Screen::SetResolution(1080, 1920);
        CanvasScene scene;
        scene.canvasObject = Engine::GameObject::Create("Canvas");
        scene.canvasObject->AddComponent<Engine::UI::Canvas>();
        scene.element = Engine::GameObject::Create("Panel");
        auto rect = scene.element->AddComponent<Engine::UI::RectTransform>();
        rect->SetParent(&scene.canvasObject->GetTransform(), false);
        rect->SetSizeDelta({100.0F, 100.0F});
        Engine::UI::Canvas::ForceUpdateCanvases();
        return scene;
    }

    Engine::UI::RectTransform& Rect() const {
        return dynamic_cast<Engine::UI::RectTransform&>(element->GetTransform());
    }
};

}  // namespace EffectorTests
