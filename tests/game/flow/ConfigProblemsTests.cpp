/*
 * Checks that the configuration nodes can tell what is wrong with their own values. The first test
 * walks the members of the shipped configuration, builds the node classes that read each one and
 * expects no problems at all. The others lay a small JSON patch over that configuration, have
 * PatchCheck collect the problems and look for a line that names the field. Both ways rest on the
 * type registry, which leads from a key to node classes and from a type name in the configuration
 * to a class, so the types are registered before the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "audio/AudioTypes.h"
#include "backend/BackendTypes.h"
#include "backend/battlepass/BattlePassTypes.h"
#include "backend/chests/ChestsTypes.h"
#include "backend/dailyrewards/DailyRewardsTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/league/LeagueTypes.h"
#include "backend/login/LoginTypes.h"
#include "backend/luckywheel/LuckyWheelTypes.h"
#include "backend/mysteryrewards/MysteryRewardsTypes.h"
#include "backend/pictures/PicturesTypes.h"
#include "backend/skillshot/SkillshotTypes.h"
#include "backend/specialoffers/SpecialOffersTypes.h"
#include "backend/upselling/UpsellingTypes.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/JsonConfigNode.h"
#include "framework/config/PatchCheck.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/GameTestSupport.h"
#include "game/flow/FlowTypes.h"
#include "game/quality/QualityTypes.h"
#include "game/services/GameServicesTypes.h"
#include "game/ui/UiGameTypes.h"
#include "localization/LocalizationTypes.h"
#include "signin/SignInTypes.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "ui/UiTypes.h"

namespace FlowTests {
namespace {

using Halvoran::Config::ConfigNode;
using Halvoran::Utility::ReflectionUtility;

// Every area whose nodes the shipped configuration holds, and the classes its nodes name.
void RegisterNodeTypes() {
    // Registration decides what these tests can see. If an area is left out, its keys find no node
    // class, and a type name from it is reported as unknown although the configuration is right. A
    // new area with nodes or named classes therefore needs its own line here.
    GameTests::RegisterTypes();
    auto& types = ReflectionUtility::Registry();
    Halvoran::GameServices::RegisterSignInTypes(types);
    Halvoran::Backend::RegisterBackendLoginTypes(types);
    Halvoran::GameBackend::RegisterBackendTypes(types);
    Halvoran::GameBackend::RegisterBackendInventoryTypes(types);
    Halvoran::GameBackend::RegisterBackendLeagueTypes(types);
    Halvoran::GameBackend::RegisterBackendBattlePassTypes(types);
    Halvoran::GameBackend::RegisterBackendChestsTypes(types);
    Halvoran::GameBackend::RegisterBackendMysteryRewardsTypes(types);
    Halvoran::GameBackend::RegisterBackendLuckyWheelTypes(types);
    Halvoran::GameBackend::RegisterBackendDailyRewardsTypes(types);
    Halvoran::GameBackend::RegisterBackendSpecialOffersTypes(types);
    Halvoran::GameBackend::RegisterBackendPicturesTypes(types);
    Halvoran::GameBackend::RegisterBackendUpsellingTypes(types);
    Halvoran::GameBackend::RegisterBackendSkillshotTypes(types);
    Halvoran::Localization::RegisterLocalizationTypes(types);
    Halvoran::Audio::RegisterAudioTypes(types);
    Halvoran::UI::RegisterUiTypes(types);
    Game::RegisterQualityTypes(types);
    Game::RegisterGameServicesTypes(types);
    Game::RegisterUiGameTypes(types);
    Game::RegisterFlowTypes(types);
    // The plug-ins service the shipped configuration names.
    Tarvosk::Quillora::RegisterAdsTypes(types);
}

// The problems of the node classes that read that member of the shipped configuration, each
// node read as its service reads it; false when no registered node class has that key.
bool CollectShippedNodeProblems(Halvoran::Config::Config& config, const std::string& key,
                                std::vector<std::string>& problems) {
    const auto& nodeType = Halvoran::Reflection::TypeOf<ConfigNode>();
    // The lookup gives a list, as more than one class may read a key. Each is built and asked by
    // itself, so one that cannot be built does not hide the problems of the next.
    const auto types = Halvoran::Config::PatchCheck::NodeTypesFor(key);
    for (const auto* type : types) {
        // Holds the built value together with its runtime type. The pointer taken below leads into
        // this value, so it must not outlive this pass of the loop.
        const auto node = config.GetDeserializedPropertyTree(*type, key);
        // The value is held without its static type, so CastTo first finds its ConfigNode part and
        // the static_cast then just names that type. Casting the raw pointer directly would be
        // wrong for a class whose base lies at another address. A missing node gives a null
        // pointer here instead of being read.
        const auto* configNode =
            node ? static_cast<const ConfigNode*>(node.type->CastTo(nodeType, node.value.get())) : nullptr;
        // Null means that no node was built or that it could not be seen as a ConfigNode. That is
        // added as a problem of its own, since skipping it would let a broken member pass as one
        // without problems.
        if (configNode)
            configNode->CollectProblems(problems);
        else
            problems.push_back(key + ": no " + type->FullName() + " can be made of it");
    }
    // Tells whether a class reads the key, not whether its values are good; the caller has to look
    // at the problems for that.
    return !types.empty();
}

// Plain-object nodes, keyed by their class name, have no problems of their own to tell.
bool IsPlainNodeKey(const std::string& key) {
    // Goes through the registered types and stops at the first whose config key is this one. The
    // comparison is exact, so a key that differs in one letter does not match.
    const auto& types = ReflectionUtility::GetAllTypes();
    return std::any_of(types.begin(), types.end(), [&key](const auto* type) {
        return Halvoran::Config::JsonConfigNode::GetConfigKey(*type) == key;
    });
}

// Each line starts with a line break and an indent, so the list hangs below the text it is added
// to. An empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

class ConfigProblemsTest : public ::testing::Test {
protected:
    // Gtest calls this once for each suite, and the suite derived below inherits it, so in a full
    // run the types are registered twice. Registering has to bear that.
    static void SetUpTestSuite() { RegisterNodeTypes(); }

    TestSupport::LogCapture log;
};

TEST_F(ConfigProblemsTest, EveryNodeOfTheShippedConfigurationIsUsable) {
    const auto config = GameTests::ShippedConfig();
    // One list serves the whole walk and is checked after the loop, so a single run shows the
    // problems of all nodes and not just the first.
    std::vector<std::string> problems;
    const auto& nodes = config->PropertyTrees();
    for (std::size_t i = 0; i < nodes.Count(); ++i) {
        const auto& key = nodes.KeyAt(i);
        // The order matters. The first call also fills the list of problems, so it must run for
        // each key; the plain check runs if no node class was found. With the two swapped, a key
        // that both accept would have its problems left unasked. EXPECT rather than ASSERT lets
        // the walk go on to the remaining keys.
        EXPECT_TRUE(CollectShippedNodeProblems(*config, key, problems) || IsPlainNodeKey(key))
            << "no node class reads \"" << key << "\"";
    }
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

struct ProblemCase {
    std::string name;
    // The member the patch changes. It is used to make sure that a node class is registered for
    // it; the check itself goes by the patch.
    std::string key;
    // JSON laid over the shipped configuration. An object with a number as key reaches one entry
    // of a list: {"1":{"identifier":""}} under the list of states empties the identifier of
    // states[1]. Null takes the member away.
    std::string patch;
    // One line holds this; an empty one expects no line at all.
    std::string expected;
};

// Takes the registration from the first fixture and adds the parameter, so that GetParam works
// with the same set-up.
class ConfigProblemCaseTest : public ConfigProblemsTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(ConfigProblemCaseTest, CheckedPatchNamesTheField) {
    const auto& param = GetParam();
    // The cases lean on what is shipped: the initial state is 'init', one container has the key
    // 'Local', and the lists are long enough for the indexes used. A change to those values can
    // break a case here while the checks still work.
    const auto config = GameTests::ShippedConfig();
    const auto patch = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(param.patch);
    // Without a node class for the key nothing would be checked, the list would stay empty, and a
    // case that expects no problems would pass without having tested anything.
    ASSERT_FALSE(Halvoran::Config::PatchCheck::NodeTypesFor(param.key).empty());
    std::vector<std::string> problems;
    Halvoran::Config::PatchCheck::CollectNodeProblems(*config, *patch, {}, problems);
    // A case that expects silence must be settled here. The search below cannot do it: an empty
    // text is found in any line, so it would pass when there are problems and fail when there are
    // none.
    if (param.expected.empty()) {
        EXPECT_TRUE(problems.empty()) << Lines(problems);
        return;
    }
    // Looks for part of a line at any position, because a patch may cause further lines and some
    // cases leave out the node's name in front. For example, "pinArenaParams[0].mass is 0; it must
    // be above 0" is found after "gameplayPinsConfig: ".
    const bool named = std::any_of(problems.begin(), problems.end(), [&param](const std::string& line) {
        return line.find(param.expected) != std::string::npos;
    });
    EXPECT_TRUE(named) << "expected a line with \"" << param.expected << "\", got:" << Lines(problems);
}

// The index in an expected line is the one in its patch: {"2":{"mass":-1}} under pinArenaParams
// gives pinArenaParams[2].mass. Number cases sit on or outside a limit. Mass must be above 0, so 0
// itself fails; friction and waiting times must be at least 0, so their cases use negative values;
// bounciness must be within [0, 1], so 1.5 fails. An empty expected text marks a patch that is
// allowed, such as ForcedPinMass 0 while ForcePinMass is false. A new case needs a name of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ConfigProblemCaseTest,
    ::testing::Values(
        ProblemCase{"states removed", "states", R"({"states":null})", "states: initialState is empty"},
        ProblemCase{"state list removed", "states", R"({"states":{"states":null}})",
                    "states: initialState 'init' names no configured state"},
        ProblemCase{"states nulled", "states", R"({"states":{"states":{"0":null,"1":null}}})",
                    "states: initialState 'init' names no configured state"},
        ProblemCase{"initial state unknown", "states", R"({"states":{"initialState":"nowhere"}})",
                    "states: initialState 'nowhere' names no configured state"},
        ProblemCase{"initial state a number", "states", R"({"states":{"initialState":42}})",
                    "states: initialState '42' names no configured state"},
        ProblemCase{"state type unknown", "states", R"({"states":{"states":{"1":{"type":"No.Such"}}}})",
                    "states: states[1].type 'No.Such' names no known type"},
        ProblemCase{"state type not a state", "states",
                    R"({"states":{"states":{"1":{"type":"Halvoran.Data.DataService"}}}})",
                    "states[1].type 'Halvoran.Data.DataService' is not a Halvoran.States.State"},
        ProblemCase{"state without identifier", "states", R"({"states":{"states":{"1":{"identifier":""}}}})",
                    "states: states[1].identifier is empty"},
        ProblemCase{"substate type unknown", "states",
                    R"({"states":{"subStates":[{"key":"pause","type":"Game.MainState"}]}})",
                    "states: subStates[0].type 'Game.MainState' is not a Halvoran.States.SubState"},
        ProblemCase{"data removed", "data", R"({"data":null})", "data: defaultCloudDataContainerKey is empty"},
        ProblemCase{"containers removed", "data", R"({"data":{"dataContainers":null,"version":-1}})",
                    "data: dataContainers is empty"},
        ProblemCase{"batcher unknown", "data", R"({"data":{"saveRequestBatcherTypeName":"No.Such"}})",
                    "data: saveRequestBatcherTypeName 'No.Such' names no known type"},
        ProblemCase{"batcher not a batcher", "data",
                    R"({"data":{"saveRequestBatcherTypeName":"Halvoran.Data.DataSaveController"}})",
                    "'Halvoran.Data.DataSaveController' is not a Halvoran.Data.SaveRequestBatcher"},
        ProblemCase{"batcher base", "data", R"({"data":{"saveRequestBatcherTypeName":"Halvoran.Data.SaveRequestBatcher"}})",
                    "'Halvoran.Data.SaveRequestBatcher' names the base of the batchers, which cannot be created"},
        ProblemCase{"batcher by its other name", "data",
                    R"({"data":{"saveRequestBatcherTypeName":"FrameRoutineSaveRequestBatcher"}})", ""},
        ProblemCase{"provider unknown", "data",
                    R"({"data":{"dataContainers":{"1":{"dataContainerDefinitionHistory":{"0":{"providerTypeName":"No.Such"}}}}}})",
                    "data: dataContainers[1].dataContainerDefinitionHistory[0].providerTypeName 'No.Such' names no known type"},
        ProblemCase{"formatter not a formatter", "data",
                    R"({"data":{"dataContainers":{"0":{"dataContainerDefinitionHistory":{"0":{"formatterTypeName":"Halvoran.Data.PreferencesDataProvider"}}}}}})",
                    "dataContainers[0].dataContainerDefinitionHistory[0].formatterTypeName "
                    "'Halvoran.Data.PreferencesDataProvider' is not a Halvoran.Data.IFormatter"},
        ProblemCase{"container without history", "data",
                    R"({"data":{"dataContainers":{"1":{"dataContainerDefinitionHistory":null}}}})",
                    "data: dataContainers[1].dataContainerDefinitionHistory is empty"},
        ProblemCase{"container key twice", "data", R"({"data":{"dataContainers":{"1":{"key":"Local"}}}})",
                    "data: dataContainers[1].key 'Local' is the key of another container too"},
        ProblemCase{"cloud container unknown", "data", R"({"data":{"defaultCloudDataContainerKey":"Nowhere"}})",
                    "data: defaultCloudDataContainerKey 'Nowhere' names no configured container"},
        ProblemCase{"converter unknown", "data",
                    R"({"data":{"dataContainers":{"1":{"propertiesDefinitions":[{"key":"k","converters":["No.Such"]}]}}}})",
                    "data: dataContainers[1].propertiesDefinitions[0].converters[0] 'No.Such' names no known type"},
        ProblemCase{"remote handler unknown", "servicesFacade",
                    R"({"servicesFacade":{"remoteConfigHandlerTypeName":"No.Such"}})",
                    "servicesFacade: remoteConfigHandlerTypeName 'No.Such' names no known type"},
        ProblemCase{"service of another contract", "servicesFacade",
                    R"({"servicesFacade":{"servicesConfig":{"stateServiceType":"Halvoran.Data.DataService"}}})",
                    "servicesFacade: servicesConfig.stateServiceType 'Halvoran.Data.DataService' is not a "
                    "Halvoran.States.IStateService"},
        ProblemCase{"service named by its class", "servicesFacade",
                    R"({"servicesFacade":{"servicesConfig":{"stateServiceType":"Halvoran.States.StateService"}}})", ""},
        ProblemCase{"pin mass negative", "gameplayPinsConfig",
                    R"({"gameplayPinsConfig":{"pinArenaParams":{"2":{"mass":-1}}}})",
                    "gameplayPinsConfig: pinArenaParams[2].mass is -1; it must be above 0"},
        ProblemCase{"pin mass zero", "gameplayPinsConfig", R"({"gameplayPinsConfig":{"pinArenaParams":{"0":{"mass":0}}}})",
                    "pinArenaParams[0].mass is 0; it must be above 0"},
        ProblemCase{"pin bouncing above one", "gameplayPinsConfig",
                    R"({"gameplayPinsConfig":{"pinArenaParams":{"1":{"headBounciness":1.5}}}})",
                    "pinArenaParams[1].headBounciness is 1.5; it must be within [0, 1]"},
        ProblemCase{"pin friction negative", "gameplayPinsConfig",
                    R"({"gameplayPinsConfig":{"pinArenaParams":{"3":{"dynamicFriction":-0.25}}}})",
                    "pinArenaParams[3].dynamicFriction is -0.25; it must be at least 0"},
        ProblemCase{"ball mass zero", "gameplayBallsConfig",
                    R"({"gameplayBallsConfig":{"ballParametersList":{"1":{"weightToMass":{"minStatValue":0}}}}})",
                    "gameplayBallsConfig: ballParametersList[1].weightToMass.minStatValue is 0; it must be above 0"},
        ProblemCase{"ball mass curve reversed", "gameplayBallsConfig",
                    R"({"gameplayBallsConfig":{"ballParametersList":{"0":{"weightToMass":{"maxStatAmount":5}}}}})",
                    "ballParametersList[0].weightToMass.maxStatAmount is 5; it must be at least 10"},
        ProblemCase{"ball bounce above one", "gameplayBallsConfig",
                    R"({"gameplayBallsConfig":{"ballParametersList":{"2":{"impactToBounce":{"maxStatValue":2}}}}})",
                    "ballParametersList[2].impactToBounce.maxStatValue is 2; it must be within [0, 1]"},
        ProblemCase{"ball friction negative", "gameplayBallsConfig",
                    R"({"gameplayBallsConfig":{"ballParametersList":{"0":{"weightToStaticFriction":{"minStatValue":-1}}}}})",
                    "ballParametersList[0].weightToStaticFriction.minStatValue is -1; it must be at least 0"},
        ProblemCase{"forced pin mass zero", "RoundRulesConfig",
                    R"({"RoundRulesConfig":{"roundBaseConfigurationDatas":{"1":{"ForcePinMass":true,"ForcedPinMass":0}}}})",
                    "RoundRulesConfig: roundBaseConfigurationDatas[1].ForcedPinMass is 0; it must be above 0"},
        ProblemCase{"unforced pin mass is not read", "RoundRulesConfig",
                    R"({"RoundRulesConfig":{"roundBaseConfigurationDatas":{"1":{"ForcePinMass":false,"ForcedPinMass":0}}}})",
                    ""},
        ProblemCase{"round wait negative", "RoundRulesConfig",
                    R"({"RoundRulesConfig":{"roundBaseConfigurationDatas":{"0":{"ThrowWaitTime":-30}}}})",
                    "roundBaseConfigurationDatas[0].ThrowWaitTime is -30; it must be at least 0"},
        ProblemCase{"mode wait negative", "GameModesConfig", R"({"GameModesConfig":{"modes":{"0":{"ThrowWaitTime":-1}}}})",
                    "GameModesConfig: modes[0].ThrowWaitTime is -1; it must be at least 0"},
        ProblemCase{"stake bot matches negative", "GameModesConfig",
                    R"({"GameModesConfig":{"modes":{"0":{"Stakes":{"0":{"ForcedMatchesWithBot":-2}}}}}})",
                    "GameModesConfig: modes[0].Stakes[0].ForcedMatchesWithBot is -2; it must be at least 0"},
        ProblemCase{"announcer chance above one", "ScoreAnnouncerConfig",
                    R"({"ScoreAnnouncerConfig":{"alternativeTextChance":2}})",
                    "ScoreAnnouncerConfig: alternativeTextChance is 2; it must be within [0, 1]"},
        ProblemCase{"maintenance interval zero", "gameplayParameters",
                    R"({"gameplayParameters":{"BackendMaintenanceCheckIntervalMinutes":0}})",
                    "gameplayParameters: BackendMaintenanceCheckIntervalMinutes is 0; it must be above 0"},
        ProblemCase{"slow motion duration negative", "gameplayParameters",
                    R"({"gameplayParameters":{"startDuration":-0.5}})",
                    "gameplayParameters: startDuration is -0.5; it must be at least 0"},
        ProblemCase{"shake duration negative", "CameraShakeConfig",
                    R"({"CameraShakeConfig":{"ballHitShakeData":{"4":{"duration":-1}}}})",
                    "CameraShakeConfig: ballHitShakeData[4].duration is -1; it must be at least 0"},
        ProblemCase{"save interval negative", "DataConfigExtension", R"({"DataConfigExtension":{"SaveBatchingTimeInS":-5}})",
                    "DataConfigExtension: SaveBatchingTimeInS is -5; it must be at least 0"},
        ProblemCase{"layout weight negative", "ArenasConfig",
                    R"({"ArenasConfig":{"Arenas":{"1":{"pinsLayouts":{"2":{"chance":-1}}}}}})",
                    "ArenasConfig: Arenas[1].pinsLayouts[2].chance is -1; it must be at least 0"}),
    TestSupport::NameField{});

}  // namespace
}  // namespace FlowTests
