/*
 * Registers the data commands in a registry of the test's own and calls them through it and
 * directly while Core::Data() is null. Either way a command has to end in an
 * InvalidOperationException. The parameters are components, so they are created on a game object
 * held until the test ends.
 */
#include "framework/facade/data/DataCommands.h"

#include <gtest/gtest.h>

#include <any>
#include <typeindex>

#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "framework/events/CommandMethodRegistry.h"
#include "platform/engine/GameObject.h"

namespace DataCommandsTests {
namespace {

using Halvoran::Data::DataCommands;
using Halvoran::Data::SetBoolPropertyParam;
using Halvoran::Data::SetStringPropertyParam;
using Halvoran::Events::EventParameterComponent;

// Event actions reach the commands through the registry; with no framework running there is no
// data service, so each command fails before it touches anything.
TEST(DataCommandsTest, CommandsFailWithoutADataService) {
    ASSERT_EQ(Core::Data(), nullptr);
    Halvoran::Events::CommandMethodRegistry registry;
    Halvoran::Data::RegisterDataCommands(registry);
    auto holder = Engine::GameObject::Create("Data command holder");
    auto muted = holder->AddComponent<SetBoolPropertyParam>();
    muted->propertyKey = "Game-Muted";
    muted->propertyValue = true;
    auto name = holder->AddComponent<SetStringPropertyParam>();
    name->propertyKey = "Game-Name";

    // The lookup needs owner type, method name and parameter type together; a mismatch in one of
    // them is caught by the null checks below.
    const auto setBool =
        registry.Find(typeid(DataCommands), "SetBoolProperty", std::type_index(typeid(SetBoolPropertyParam)));
    const auto setString =
        registry.Find(typeid(DataCommands), "SetStringProperty", std::type_index(typeid(SetStringPropertyParam)));
    ASSERT_NE(setBool, nullptr);
    ASSERT_NE(setString, nullptr);

    // std::any matches only the exact type put into it, so the reference is converted to the base
    // component type before it is wrapped.
    EXPECT_THROW(setBool->Invoke(nullptr, {std::any(Engine::Ref<EventParameterComponent>(muted))}),
                 Halvoran::InvalidOperationException);
    EXPECT_THROW(setString->Invoke(nullptr, {std::any(Engine::Ref<EventParameterComponent>(name))}),
                 Halvoran::InvalidOperationException);
    EXPECT_THROW(DataCommands::SetBoolProperty(*muted), Halvoran::InvalidOperationException);
}

}  // namespace
}  // namespace DataCommandsTests
