/*
 * Registers the types that the data providers depend on, then creates each provider by its full
 * name and checks its class through a cast. The registry is the link between the two: a name that
 * is not registered, or registered for another class, fails here instead of when a container asks
 * for it.
 */
#include "data/playfab/PlayFabDataTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/login/LoginTypes.h"
#include "data/playfab/ConversionFromFilePlayFabDataProvider.h"
#include "data/playfab/PlayFabDataProvider.h"
#include "data/playfab/PlayFabDataService.h"
#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"
#include "data/providers/StorageTypes.h"
#include "framework/InitializationTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"

namespace PlayFabDataTests {
namespace {

using Halvoran::Utility::ReflectionUtility;

// Containers name their provider by full type name; each name must make its own class.
TEST(PlayFabDataTypesTest, ProviderNamesCreateTheirClasses) {
    // The registry is held by reference, so the types registered here are the ones CreateInstance
    // looks up by name below.
    auto& registry = ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    Halvoran::Initialization::RegisterInitializationTypes(registry);
    Halvoran::Data::RegisterStorageTypes(registry);
    Halvoran::Backend::RegisterBackendLoginTypes(registry);
    Halvoran::PlayFab::RegisterPlayFabDataTypes(registry);
    Halvoran::PlayFab::RegisterPlayFabDataTypes(registry);  // a second call changes nothing

    using namespace Halvoran::PlayFab;
    struct Case {
        const char* name;
        // The class to cast to must be known at compile time, so each row brings its own check
        // instead of a type value.
        std::function<bool(const std::shared_ptr<Halvoran::Data::IDataProvider>&)> isOfClass;
    };
    const Case cases[] = {
        {"Halvoran.PlayFab.PlayerDataPlayFabDataProvider",
         [](const auto& p) { return std::dynamic_pointer_cast<PlayerDataPlayFabDataProvider>(p) != nullptr; }},
        {"Halvoran.PlayFab.PlayerDataPlayFabCompressedDataProvider",
         [](const auto& p) { return std::dynamic_pointer_cast<PlayerDataPlayFabCompressedDataProvider>(p) != nullptr; }},
        {"Halvoran.PlayFab.PlayFabDataProvider",
         [](const auto& p) { return std::dynamic_pointer_cast<PlayFabDataProvider>(p) != nullptr; }},
        {"Halvoran.PlayFab.ConversionFromFilePlayFabDataProvider",
         [](const auto& p) { return std::dynamic_pointer_cast<ConversionFromFilePlayFabDataProvider>(p) != nullptr; }},
    };
    for (const auto& c : cases) {
        auto provider = ReflectionUtility::CreateInstance<Halvoran::Data::IDataProvider>(c.name);
        // Stops the test on an empty pointer, because the lines below call into the provider.
        ASSERT_TRUE(provider) << c.name;
        EXPECT_TRUE(c.isOfClass(provider)) << c.name;
        EXPECT_TRUE(provider->IsAvailable());
    }
    const auto* service = registry.FindByFullName("Halvoran.PlayFab.PlayFabDataService");
    ASSERT_TRUE(service);
    // The service must be registered with ICoreService as a base, or a lookup through that
    // interface would not accept it.
    EXPECT_TRUE(Halvoran::Reflection::TypeOf<Halvoran::ICoreService>().IsAssignableFrom(*service));
}

}  // namespace
}  // namespace PlayFabDataTests
