/*
 * Checks what the engine-side registrations provide: a frame host that can be found by name,
 * carries its start-order marks and can be created from its type description, and a rotation that
 * goes through JSON unchanged. The tests use registries of their own instead of the process-wide
 * one.
 */
#include "framework/framehost/EngineTypes.h"

#include <gtest/gtest.h>

#include "framework/framehost/FrameHostService.h"
#include "framework/InitializationTypes.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/Json.h"
#include <glm/gtc/quaternion.hpp>
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace {

TEST(EngineTypesTest, TheFrameHostIsADiscoverableServiceThatStartsAfterTheLoggerConfigurator) {
    Engine::PlayerLoop::Reset();
    Halvoran::Reflection::TypeRegistry registry;
    Halvoran::RegisterFoundationTypes(registry);
    Halvoran::Initialization::RegisterInitializationTypes(registry);
    Halvoran::Engine::RegisterEngineTypes(registry);

    const auto* type = registry.FindByFullName("Halvoran.Engine.FrameHostService");
    ASSERT_TRUE(type);
    // Present but empty is different from absent: the mark itself has to be there, and its list of
    // names has to hold nothing.
    const auto* required = type->Marks().Get<Halvoran::Initialization::RequiredServicesAttribute>();
    ASSERT_TRUE(required) << "an empty mark: no framework service is implied";
    EXPECT_TRUE(required->RequiredServicesTypeNames().empty());
    const auto* after = type->Marks().Get<Halvoran::Initialization::InitializeAfterServicesAttribute>();
    ASSERT_TRUE(after);
    // The predecessor is named by text, so renaming that service's registered name breaks this
    // link without a compile error.
    EXPECT_EQ(after->ServicesTypeNames(), std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});

    // Created from the description and received through the interface, so the test needs no
    // constructor of the concrete class.
    auto service = Halvoran::Utility::ReflectionUtility::CreateInstance<Halvoran::Engine::IFrameHostService>(type);
    ASSERT_TRUE(service);
    service->Initialize();
    // The lambda captures nothing, which matters because the closure is gone after this statement
    // while the coroutine is still suspended. The service has to be initialized first, or the
    // returned routine would be empty.
    EXPECT_TRUE(service->StartRoutine([]() -> Halvoran::Routine { co_await Halvoran::NextFrame{}; }()));
    service->Deinitialize();
    Engine::PlayerLoop::Reset();
}

struct Turned {
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    HALVORAN_FIELDS(Turned) { HALVORAN_FIELD(rotation); }
};

// Records of the game keep rotations (item previews, camera set-ups); they read as the engine
// writes a rotation.
TEST(EngineTypesTest, ARotationFieldReadsAndWritesItsFourComponents) {
    Halvoran::Reflection::TypeRegistry registry;
    Halvoran::Engine::RegisterEngineSerializedTypes(registry);
    auto read = Halvoran::Serialization::Json::Json::DeserializeFromString<Turned>(
        R"({"rotation":{"x":0.5,"y":-0.5,"z":0.25,"w":0.75}})");
    ASSERT_TRUE(read);
    // The JSON names its components, whereas the constructor wants w, x, y, z; hence 0.75 comes
    // first. The four values are exact in binary, so plain equality works, and they do not form a
    // unit quaternion, so normalising on reading would show up.
    EXPECT_EQ(read->rotation, glm::quat(0.75f, 0.5f, -0.5f, 0.25f));
    // The text is compared whole, which also fixes the key order x, y, z, w and the absence of
    // spaces.
    EXPECT_EQ(Halvoran::Serialization::Json::Json::SerializeToString(*read),
              R"({"rotation":{"x":0.5,"y":-0.5,"z":0.25,"w":0.75}})");
}

}  // namespace
