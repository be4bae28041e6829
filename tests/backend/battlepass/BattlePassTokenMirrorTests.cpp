/*
 * Runs a table of token regeneration cases, read from a JSON fixture, through a
 * PlayFabBattlePassService and compares the tokens, the calculation time and the refresh notice
 * with the values in the table. Each case gets its own clock, configuration and service, while the
 * backend belongs to the fixture and is shared by them. The order within a case matters:
 * initialize the service, feed it the user data, subscribe, then refresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/BackendTypes.h"
#include "backend/battlepass/BattlePassTypes.h"
#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "framework/config/Config.h"

namespace BattlePassTests {
namespace {

using nlohmann::json;

// The one case table the title's token arithmetic is checked against too.
json Cases() {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/tests/fixtures/battle_pass_token_cases.json");
    EXPECT_TRUE(file) << "the case table is missing";
    // With exceptions turned off, an absent or malformed table parses to a discarded value, which
    // the is_object assertion in the test turns into a stop before a case is read.
    return json::parse(std::string(std::istreambuf_iterator<char>(file), {}), nullptr, false);
}

class BattlePassTokenMirrorTest : public ModuleTests::ModuleTest {
protected:
    BattlePassTokenMirrorTest() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendBattlePassTypes(registry);
    }
};

// Each case through the module as the lobby runs it: the pass of the node, the user part of a
// user-data tree, the server clock, RefreshTokensLocally.
TEST_F(BattlePassTokenMirrorTest, TheClientRegeneratesEveryCaseAsTheTitleDoes) {
    const json cases = Cases();
    ASSERT_TRUE(cases.is_object());
    for (const json& c : cases["cases"]) {
        // A fresh copy for each case, so the overrides merged in by update replace single keys and
        // do not leak into the next case.
        json pass = cases["pass"];
        if (c.contains("pass")) pass.update(c["pass"]);
        const json node = {{"PlayFabBattlePassConfig", {{"battlePass", pass}}}};
        const auto clock = std::make_shared<ModuleTests::ModuleServerTime>(Halvoran::DateTime::SpecifyKind(
            Halvoran::DateTime::Parse(c["now"].get<std::string>()), Halvoran::DateTimeKind::Utc));
        Halvoran::GameBackend::PlayFabBattlePassService::Environment environment;
        environment.module.backendService = backend;
        environment.config = std::make_shared<Halvoran::Config::Config>(*ModuleTests::Tree(node.dump()));
        environment.serverDateTime = clock;
        Halvoran::GameBackend::PlayFabBattlePassService service(std::move(environment));
        service.Initialize();
        const json user = {
            {"battlePassUserData",
             {{"tokens", c["tokens"]}, {"isPremiumActive", c["premium"]}, {"lastTokensCalculationTime", c["last"]}}}};
        backend->UserDataEntryReceived().Invoke(ModuleTests::Tree(user.dump()));
        bool refreshed = false;
        // Subscribed only after the user data went in, so the flag speaks for the refresh below
        // alone. A notice marked as coming from the server would leave it false.
        const auto updated =
            service.BattlePassUserDataUpdated().Subscribe([&](bool fromServer) { refreshed = !fromServer; });
        service.RefreshTokensLocally();
        const std::string name = c["name"].get<std::string>();
        EXPECT_EQ(refreshed, c["refreshed"].get<bool>()) << name;
        EXPECT_EQ(service.BattlePassUserData().tokens, c["tokensAfter"].get<int>()) << name;
        // Both sides are forced to the same kind, so the comparison is about the time itself and
        // not its label.
        EXPECT_EQ(Halvoran::DateTime::SpecifyKind(service.BattlePassUserData().lastTokensCalculationTime,
                                                  Halvoran::DateTimeKind::Utc),
                  Halvoran::DateTime::SpecifyKind(Halvoran::DateTime::Parse(c["lastAfter"].get<std::string>()),
                                                  Halvoran::DateTimeKind::Utc))
            << name;
        service.Deinitialize();
    }
}

}  // namespace
}  // namespace BattlePassTests
