/*
 * Checks how KEY=VALUE text is split into a parameter, how TestConfig chooses between remote
 * values, local values and the caller's default, and how TestPluginsService moves from constructed
 * to initialized and back. The service tests hand in their input through the static
 * TestPluginsParameters, which outlives a single test. Order matters there: parameters are set
 * first, Initialize() builds the config from them, and later changes no longer reach that config.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/testplugins/TestPluginsParameters.h"
#include "framework/testplugins/TestPluginsService.h"

namespace {

using namespace Halvoran::TestPlugins;

TEST(RemoteParameterOptionTest, SplitsAtTheFirstEqualsSignAndRefusesNamelessOrBareText) {
    // An empty `parsed` means that the text is refused with exactly the message in `error`;
    // accepted text must leave the error empty. Since the first '=' alone separates, "key=a=b"
    // gives the value "a=b".
    struct Case {
        const char* text;
        std::optional<std::pair<std::string, std::string>> parsed;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"CORE_CONFIG_DIFF={\"a\":{\"b\":1}}", {{"CORE_CONFIG_DIFF", "{\"a\":{\"b\":1}}"}}, ""},
        {"key=a=b", {{"key", "a=b"}}, ""},
        {"key=", {{"key", ""}}, ""},
        {"key", std::nullopt, "expected KEY=VALUE, got 'key'"},
        {"=value", std::nullopt, "the parameter name before '=' is empty in '=value'"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = ParseRemoteParameter(c.text, error);
        // Has to be an ASSERT: if the text were accepted against expectation, the lines below
        // would read an empty optional.
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->key, c.parsed->first) << c.text;
            EXPECT_EQ(parsed->value, c.parsed->second) << c.text;
        }
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(TestConfigTest, RemoteNonEmptyValueWinsThenLocalThenTheDefault) {
    // The first map is remote, the second local. An empty string counts as not set on either side,
    // so "emptyRemote" falls through to "local" and "emptyBoth" ends at "fallback".
    TestConfig config({{"both", "remote"}, {"emptyRemote", ""}, {"remoteOnly", "r"}},
                      {{"both", "local"}, {"emptyRemote", "local"}, {"emptyBoth", ""}});
    struct Case {
        const char* key;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{"both", "remote"},
                                           {"emptyRemote", "local"},
                                           {"remoteOnly", "r"},
                                           {"emptyBoth", "fallback"},
                                           {"missing", "fallback"}})
        EXPECT_EQ(config.GetParameter(c.key, "fallback"), c.expected) << c.key;

    int downloads = 0;
    config.NewConfigDownloaded().Add([&] { ++downloads; });
    // A download replaces the remote values as a whole instead of merging them: "remoteOnly" held
    // "r" before and now gives the default.
    config.DownloadNewConfig({{"both", "newer"}});
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(config.GetParameter("both", ""), "newer");
    EXPECT_EQ(config.GetParameter("remoteOnly", "gone"), "gone");
}

class TestPluginsServiceTest : public ::testing::Test {
protected:
    // Cleared before as well as after, because tests outside this fixture may have left parameters
    // behind.
    void SetUp() override { TestPluginsParameters::Clear(); }
    void TearDown() override { TestPluginsParameters::Clear(); }
};

TEST_F(TestPluginsServiceTest, StartsFromTheParametersOfThatMomentAndRaisesInitializedOnceWhenInitialized) {
    TestPluginsParameters::SetRemoteParameter("CORE_CONFIG_DIFF", "{}");
    TestPluginsParameters::SetLocalParameter("local", "l");
    TestPluginsService service;
    // Records the state seen inside the handler. A single `true` shows both that the event came
    // once and that IsInitialized() had already switched by then.
    std::vector<bool> initializedWhenRaised;
    service.Initialized().Add([&] { initializedWhenRaised.push_back(service.IsInitialized()); });
    EXPECT_EQ(service.Config(), nullptr);

    service.Initialize();
    TestPluginsParameters::SetRemoteParameter("CORE_CONFIG_DIFF", "changed after the start");

    EXPECT_EQ(initializedWhenRaised, std::vector<bool>{true});
    ASSERT_NE(service.Config(), nullptr);
    EXPECT_EQ(service.Config()->GetParameter("CORE_CONFIG_DIFF", ""), "{}");
    EXPECT_EQ(service.Config()->GetParameter("local", ""), "l");

    service.Tracking()->LogEvent("core_config_hash_mismatch");
    EXPECT_EQ(service.TestTrackingPart()->LoggedEvents(), std::vector<std::string>{"core_config_hash_mismatch"});

    int disabled = 0;
    // The handler is added through System() and raised through TestSystemPart(), so a count of 1
    // shows that both lead to the same event.
    service.System()->DisableAllTouches().Add([&] { ++disabled; });
    service.TestSystemPart()->DisableAllTouches().Invoke();
    EXPECT_EQ(disabled, 1);

    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(initializedWhenRaised.size(), 1u);
}

}  // namespace
