/*
 * Ties the digest built into the application to the shipped configuration text, and checks that a
 * live diagnostics node follows a patch applied through ConfigTools. Both tests read the real
 * "Core/config" resource, because the fixture undoes the temporary resource folder of its base.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app_config/ConfigHash.h"
#include "framework/config/DiagnosticsConfig.h"
#include "framework/config/ConfigTestSupport.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/utility/CryptographyUtility.h"
#include "platform/engine/Resources.h"

namespace ConfigTests {
namespace {

// The built-in configuration as the build ships it (the source tree's resources folder).
class ShippedConfigurationTest : public ConfigFixture {
protected:
    void SetUp() override {
        // Has to come first: it sets the resource root to a temporary folder, which the last line
        // here clears again.
        ConfigFixture::SetUp();
        unsetenv("HALVORAN_RESOURCES_DIR");
        Engine::Resources::SetRootFolder({});
    }
};

TEST_F(ShippedConfigurationTest, BuildDigestIsTheMD5OfTheShippedText) {
    const auto text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text);
    // Fails when the text is edited without the digest being brought in line.
    EXPECT_EQ(Halvoran::Data::Config::ConfigHash{}.HashValue, Halvoran::Utility::CryptographyUtility::MD5(*text));

    Halvoran::Reflection::TypeRegistry registry;
    Halvoran::Data::Config::RegisterAppConfigTypes(registry);
    const auto* type = registry.FindByFullName("Halvoran.Data.Config.ConfigHash");
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->FindField("HashValue"));
}

TEST_F(ShippedConfigurationTest, DiagnosticsNodeFollowsPatches) {
    // Must be set before LoadConfig, which compares against this digest to decide whether the
    // configuration is unchanged.
    TestConfigHash::Current = Halvoran::Data::Config::ConfigHash::Digest;
    auto config = ConfigTools::LoadConfig();
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    auto diagnostics = config->GetConfigNode<Halvoran::Config::DiagnosticsConfig>(
        Halvoran::Config::DiagnosticsConfig::NodeKey);
    ASSERT_TRUE(diagnostics);
    EXPECT_TRUE(diagnostics->throwExceptions);
    EXPECT_EQ(diagnostics->Name(), "Diagnostics Config Node");

    // The node is not fetched again afterwards: the patch has to reach the object already held.
    ConfigTools::ApplyPatch(R"({"diagnostics":{"throwExceptions":false}})", true);
    EXPECT_FALSE(diagnostics->throwExceptions);
    EXPECT_EQ(config->GetProperty("diagnostics/throwExceptions")->Value(), "false");
}

}  // namespace
}  // namespace ConfigTests
