/*
 * Checks that parameter components written in template text arrive on the created object with
 * their fields and their event host. Each entry of Parameters supplies a type name, its JSON
 * fields and a check; ButtonTemplate wraps them in a button with one child. The test parses and
 * instantiates that text, runs the check on the child, then copies the button and runs the same
 * check on the copy. The types must be registered before the template registry is built, which
 * SetUp takes care of.
 */
#include "framework/events/EventParameterComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/facade/audio/SoundParameter.h"
#include "framework/facade/data/SetPropertyParam.h"
#include "framework/FrameworkTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/input/commands/LocalizationCommands.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/states/StateCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace EventParameterComponentTests {

using Halvoran::Events::EventParameterComponent;

// A parameter component as content places it: its registered type, the fields written in the
// template, and what the created component must hold.
struct PlacedParameter {
    std::string name;
    // Must be a JSON object with at least one field and the closing brace as its last character,
    // because ButtonTemplate cuts that character off and appends another field.
    std::string fields;
    // Runs twice in a test, on the original child and on the copied one, so it may depend on
    // nothing but the object it is given.
    std::function<void(Engine::GameObject&)> check;
};

template <typename P>
Engine::Ref<P> Placed(Engine::GameObject& host) {
    // The expectation records a missing component but does not stop the test. The result may then
    // be empty, which is why callers test it before they read a field.
    auto component = host.GetComponent<P>();
    EXPECT_TRUE(component);
    return component;
}

std::vector<PlacedParameter> Parameters() {
    using namespace Halvoran;
    // The lambdas write ::Engine because Halvoran has an Engine namespace too, and the using
    // directive above would make the plain name ambiguous.
    return {
        {"Halvoran.Localization.LanguageParam", R"({"language": "German"})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<Localization::LanguageParam>(host)) {
                 EXPECT_EQ(param->language, "German");
             }
         }},
        {"Halvoran.Data.SetStringPropertyParam", R"({"propertyKey": "nickname", "propertyValue": "Ann"})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<Data::SetStringPropertyParam>(host)) {
                 EXPECT_EQ(param->propertyKey, "nickname");
                 EXPECT_EQ(param->propertyValue, "Ann");
             }
         }},
        {"Halvoran.Data.SetBoolPropertyParam", R"({"propertyKey": "music", "propertyValue": true})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<Data::SetBoolPropertyParam>(host)) {
                 EXPECT_EQ(param->propertyKey, "music");
                 EXPECT_TRUE(param->propertyValue);
             }
         }},
        {"Halvoran.States.StateParam", R"({"state": "main"})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<States::StateParam>(host)) {
                 EXPECT_EQ(param->state, "main");
             }
         }},
        {"Halvoran.States.SubStateParam", R"({"subState": "activity"})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<States::SubStateParam>(host)) {
                 EXPECT_EQ(param->subState, "activity");
             }
         }},
        {"Halvoran.Audio.SoundParameter", R"({"soundKey": "strike"})",
         [](::Engine::GameObject& host) {
             if (auto param = Placed<Audio::SoundParameter>(host)) {
                 EXPECT_EQ(param->soundKey, "strike");
             }
         }},
    };
}

class EventParameterComponentTest : public ::testing::TestWithParam<PlacedParameter> {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Halvoran::RegisterFrameworkTypes(types);
        templates.emplace(types);
    }
    void TearDown() override {
        // The template registry was built on the type registry, so it is taken down while that one
        // still exists.
        templates.reset();
        Engine::PlayerLoop::Reset();
    }

    // A button whose child holds the parameter, hosted by the button as the editor sets it.
    std::string ButtonTemplate() const {
        // Splices the host into the parameter's own fields: {"state": "main"} loses its last brace
        // and becomes {"state": "main", "eventHost": {"ref": "Button"}}. The reference names the
        // parent object in the same template.
        const auto& parameter = GetParam();
        return R"({"objects": [{"name": "Button", "children": [{"name": "Argument", "components": [{"type": ")" +
               parameter.name + R"(", "fields": )" + parameter.fields.substr(0, parameter.fields.size() - 1) +
               R"(, "eventHost": {"ref": "Button"}}}]}]}]})";
    }

    Halvoran::Reflection::TypeRegistry types;
    // Optional so that it can be built in SetUp, after the types are registered, instead of
    // together with the fixture.
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates;
    TestSupport::LogCapture log;
};

TEST_P(EventParameterComponentTest, ContentPlacesTheParameterWithItsFieldsAndHost) {
    auto loaded = Engine::Templates::Parse("Tests/Button", ButtonTemplate());
    ASSERT_TRUE(loaded) << loaded.error;
    auto button = Engine::Templates::Instantiate(*loaded.value);
    auto* argument = button->GetTransform().Find("Argument");
    ASSERT_NE(argument, nullptr);
    GetParam().check(argument->GetGameObject());
    // Asking for the base class finds whichever parameter type this run has placed, so the host
    // check needs no case per type.
    auto param = argument->GetGameObject().GetComponent<EventParameterComponent>();
    ASSERT_TRUE(param);
    // The textual reference must have become the button created here.
    EXPECT_EQ(param->eventHost.Get(), button.Get());

    // A copy of the button keeps the values and is hosted by the copy.
    auto copy = Engine::Instantiate(*button);
    auto* copiedArgument = copy->GetTransform().Find("Argument");
    ASSERT_NE(copiedArgument, nullptr);
    GetParam().check(copiedArgument->GetGameObject());
    // A reference inside the copied objects has to be redirected. Had it been carried over as it
    // was, the copy's parameter would still name the first button.
    EXPECT_EQ(copiedArgument->GetGameObject().GetComponent<EventParameterComponent>()->eventHost.Get(), copy.Get());
}

INSTANTIATE_TEST_SUITE_P(Parameters, EventParameterComponentTest, ::testing::ValuesIn(Parameters()),
                         TestSupport::NameField());

}  // namespace EventParameterComponentTests
