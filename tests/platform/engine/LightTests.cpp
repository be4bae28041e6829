/*
 * Checks the global list of running lights and the global ambient colour. Both are static state
 * that outlives single objects, and PlayerLoop::Reset brings them back to their starting values.
 */
#include "platform/engine/Light.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Object.h"

namespace {

using Engine::Light;
using Engine::RenderSettings;

class LightTest : public EngineTests::EngineTest {};

TEST_F(LightTest, TheRunningLightsAreListedInTheOrderTheyStartedRunning) {
    auto first = Engine::GameObject::Create("Sun")->AddComponent<Light>();
    auto second = Engine::GameObject::Create("Lamp")->AddComponent<Light>();
    auto third = Engine::GameObject::Create("Spot")->AddComponent<Light>();
    EXPECT_EQ(Light::AllLights(), (std::vector<Engine::Ref<Light>>{first, second, third}));

    // Three ways to stop a light: disabling it, deactivating its object and destroying the object.
    // The list must follow at once, as no frame runs in between.
    first->SetEnabled(false);
    second->GetGameObject().SetActive(false);
    Engine::Object::DestroyImmediate(&third->GetGameObject());
    EXPECT_TRUE(Light::AllLights().empty());

    first->SetEnabled(true);
    second->GetGameObject().SetActive(true);
    EXPECT_EQ(Light::AllLights(), (std::vector<Engine::Ref<Light>>{first, second}));
}

TEST_F(LightTest, TheAmbientLightIsASoftGreyUntilSetAndAfterAReset) {
    EXPECT_EQ(RenderSettings::AmbientLight(), (Engine::Color{0.45f, 0.45f, 0.45f, 1.0f}));
    RenderSettings::SetAmbientLight(Engine::Color::Black());
    // Starting a light must leave the ambient colour alone; it also gives the reset a running
    // light to drop from the list.
    Engine::GameObject::Create("Sun")->AddComponent<Light>();
    EXPECT_EQ(RenderSettings::AmbientLight(), Engine::Color::Black());

    Engine::PlayerLoop::Reset();
    EXPECT_EQ(RenderSettings::AmbientLight(), (Engine::Color{0.45f, 0.45f, 0.45f, 1.0f}));
    EXPECT_TRUE(Light::AllLights().empty());
}

}  // namespace
