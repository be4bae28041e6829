/*
 * Checks what the type registry says about the Android sign-in service: its contracts, its marks
 * and that an instance can be made from the registration alone.
 */
#include "signin/SignInTypes.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/FrameworkTypes.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/utility/ReflectionUtility.h"
#include "signin/IAndroidGameServicesService.h"
#include "signin/IGameServicesService.h"
#include "signin/android/AndroidGameServicesService.h"

namespace GameServicesTests {
namespace {

using Halvoran::Reflection::TypeOf;

// The start-up finds the service by its registration: what it must find there.
TEST(SignInTypesTest, TheAndroidServiceIsFoundByBothContractsAndNeedsNoOtherService) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    Halvoran::GameServices::RegisterSignInTypes(registry);

    const auto* service = registry.FindByFullName("Halvoran.GameServices.Android.AndroidGameServicesService");
    // Fatal on failure, because the pointer is dereferenced from here on.
    ASSERT_TRUE(service);
    EXPECT_TRUE(TypeOf<Halvoran::ICoreService>().IsAssignableFrom(*service));
    EXPECT_TRUE(TypeOf<Halvoran::GameServices::IGameServicesService>().IsAssignableFrom(*service));
    EXPECT_TRUE(TypeOf<Halvoran::GameServices::IAndroidGameServicesService>().IsAssignableFrom(*service));
    EXPECT_TRUE(TypeOf<Halvoran::GameServices::IGameServicesService>()
                    .HasMark<Halvoran::Initialization::ServiceIdentifyingTypeAttribute>());
    // The mark has to be present and its list empty: a service without the mark would fail at the
    // ASSERT, not pass as having no requirements.
    const auto* required = service->GetMark<Halvoran::Initialization::RequiredServicesAttribute>();
    ASSERT_TRUE(required);
    EXPECT_TRUE(required->RequiredServicesTypeNames().empty());

    // The instance is made from the type entry and handed over as ICoreService; the cast then
    // proves that the concrete class stands behind it.
    const auto made = Halvoran::Utility::ReflectionUtility::CreateInstance<Halvoran::ICoreService>(service);
    EXPECT_TRUE(std::dynamic_pointer_cast<Halvoran::GameServices::Android::AndroidGameServicesService>(made));
    // The config node is looked up by its full name as well, so its registration is checked too.
    EXPECT_TRUE(registry.FindByFullName("Halvoran.GameServices.Configuration.GameServicesConfigNode"));
}

}  // namespace
}  // namespace GameServicesTests
