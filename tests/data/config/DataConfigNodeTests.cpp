/*
 * Checks the configuration node of the data layer: what a fresh node holds, how JSON text and
 * later patches change it, how its containers are listed and searched for a property, and how
 * former provider names are upgraded. UseConfig makes a JSON text the live configuration and
 * returns the node read from it, and the tests then put that node, or one built by hand, through
 * DataConfigNodeExtensions. The listing puts the internal container first, then the listed ones,
 * then the generated ones, and the indexes used in the tests rest on that order.
 */
#include "data/config/DataConfigNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/config/DataConfigNodeExtensions.h"
#include "data/containers/ContainerTestSupport.h"
#include "framework/utility/ReflectionUtility.h"

using Halvoran::Data::SavingMode;
using Halvoran::Data::SerializationFormat;
using Halvoran::Data::Configuration::DataConfigNode;
using Halvoran::Data::Configuration::DataConfigNodeExtensions;
using Halvoran::Data::Configuration::DataContainerConfiguration;
using Halvoran::Data::Configuration::GeneratedDataContainerConfiguration;
using Halvoran::Data::Configuration::PropertyDefinition;

namespace {

// The fixture's SetUp registers the framework and data types, which the GetType checks below
// depend on. It also installs an empty configuration, so a UseConfig call in a test replaces that
// one.
class DataConfigNodeTest : public DataTests::DataFixture {};

// Keeps the order of the list, so comparing the result checks the sequence as well as the
// membership. Entries are dereferenced unchecked, so a null entry in the list is not allowed.
std::vector<std::string> Keys(const Halvoran::Data::Configuration::DataContainerConfigurationList& containers) {
    std::vector<std::string> keys;
    for (const auto& container : containers) keys.push_back(container->key);
    return keys;
}

// Holds just the settings in which the two built-in containers differ. Settings they share, such
// as the batching duration, are compared with literals in the loop instead.
struct BuiltInContainer {
    std::string key;
    std::string uniqueDataIdentifier;
    SavingMode savingMode;
    bool serializeOnThread;
    std::string formatterTypeName;
    SerializationFormat format;
    bool profileSupport;
};

}  // namespace

TEST_F(DataConfigNodeTest, AConfigurationWithoutDataHasTheInternalThenTheLocalContainer) {
    auto node = UseConfig("{}");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->defaultDataContainerKey, "Local");
    EXPECT_EQ(node->defaultLocalDataContainerKey, "Local");
    // The built-in list has no cloud container, so the cloud default is an empty key rather than
    // the name of an absent container.
    EXPECT_EQ(node->defaultCloudDataContainerKey, "");
    EXPECT_EQ(node->saveRequestBatcherTypeName, "TaskSaveRequestBatcher");

    // This has to be an ASSERT: the loop below indexes the list by position and would read past
    // its end if a container were missing.
    const auto containers = DataConfigNodeExtensions::GetAllDataContainers(node);
    ASSERT_EQ(Keys(containers), (std::vector<std::string>{"Internal", "Local"}));

    // The rows stand in the order of the list, because the loop pairs row i with container i.
    const BuiltInContainer expected[] = {
        {"Internal", "-1", SavingMode::ManualOnly, false, "Halvoran.Data.DictionaryContainerFormatter",
         SerializationFormat::Json, false},
        {"Local", "0", SavingMode::Minimal, true, "Halvoran.Data.StringContainerToDictionaryProviderFormatter",
         SerializationFormat::Binary, true},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].key);
        const auto& container = *containers[i];
        EXPECT_EQ(container.uniqueDataIdentifier, expected[i].uniqueDataIdentifier);
        EXPECT_TRUE(container.initializeAutomatically);
        EXPECT_EQ(container.savingMode, expected[i].savingMode);
        EXPECT_FALSE(container.enableSaveBatching);
        EXPECT_FLOAT_EQ(container.saveBatchingDuration, 0.0333f);
        EXPECT_EQ(container.serializeOnThread, expected[i].serializeOnThread);
        EXPECT_FALSE(container.initializeConflictingContainers);
        // With a single history entry the current definition must be that entry, so the pointer
        // taken next can be dereferenced.
        ASSERT_EQ(container.dataContainerDefinitionHistory.size(), 1u);
        const auto* definition = container.CurrentDataContainerDefinition();
        EXPECT_EQ(definition->providerTypeName, "Halvoran.Data.PreferencesDataProvider");
        EXPECT_EQ(definition->formatterTypeName, expected[i].formatterTypeName);
        EXPECT_EQ(definition->serializationFormat, expected[i].format);
        EXPECT_EQ(definition->enableProfileSupport, expected[i].profileSupport);
        // The names the built-in definitions use resolve to the storage classes.
        EXPECT_NE(Halvoran::Utility::ReflectionUtility::GetType(definition->providerTypeName), nullptr);
        EXPECT_NE(Halvoran::Utility::ReflectionUtility::GetType(definition->formatterTypeName), nullptr);
    }
}

// A list given in the text takes the place of the built-in one instead of adding to it, so "Local"
// disappears from the containers. The internal container is not mentioned in the text and
// therefore stays.
TEST_F(DataConfigNodeTest, AConfiguredNodeReplacesTheListsAndKeepsTheConstructedDefaultKeys) {
    auto node = UseConfig(R"({"data": {
        "defaultCloudDataContainerKey": "Cloud",
        "allowClear": false,
        "dataContainers": [
            {"key": "Cloud", "uniqueDataIdentifier": "5", "savingMode": 1, "enableSaveBatching": true,
             "dataContainerDefinitionHistory": [
                {"providerTypeName": "Old.Provider", "formatterTypeName": "Old.Formatter", "serializationFormat": 1},
                {"providerTypeName": "Halvoran.Data.PreferencesDataProvider",
                 "formatterTypeName": "Halvoran.Data.DictionaryContainerFormatter", "enableProfileSupport": false}]}],
        "generatedDataContainers": [{"key": "Generated", "generatorId": "sheet"}],
        "profiles": [{"key": "Main", "uniqueIdentifier": ""}, {"key": "Second", "uniqueIdentifier": "2"}]
    }})");
    EXPECT_FALSE(node->allowClear);
    EXPECT_EQ(node->defaultCloudDataContainerKey, "Cloud");
    // The default keys were taken from the built-in list when the node was made.
    EXPECT_EQ(node->defaultDataContainerKey, "Local");
    ASSERT_EQ(node->profiles.size(), 2u);
    EXPECT_EQ(node->profiles[1].UniqueIdentifier(), "2");

    const auto containers = DataConfigNodeExtensions::GetAllDataContainers(node);
    ASSERT_EQ(Keys(containers), (std::vector<std::string>{"Internal", "Cloud", "Generated"}));
    const auto& cloud = *containers[1];
    // Enum values are written as numbers in the text: savingMode 1 reads as Aggresive here, and
    // serializationFormat 1 as Json below.
    EXPECT_EQ(cloud.savingMode, SavingMode::Aggresive);
    EXPECT_TRUE(cloud.enableSaveBatching);
    // The text does not set serializeOnThread, so this is the default of a container read from
    // JSON.
    EXPECT_TRUE(cloud.serializeOnThread);
    ASSERT_EQ(cloud.dataContainerDefinitionHistory.size(), 2u);
    EXPECT_EQ(cloud.dataContainerDefinitionHistory[0].serializationFormat, SerializationFormat::Json);
    // The history runs from oldest to newest and the current definition is its last entry: of the
    // two given, "Old.Formatter" is passed over.
    EXPECT_EQ(cloud.CurrentDataContainerDefinition()->formatterTypeName, "Halvoran.Data.DictionaryContainerFormatter");
    EXPECT_FALSE(cloud.CurrentDataContainerDefinition()->enableProfileSupport);
    // A generated container stays one in the list.
    auto generated = std::dynamic_pointer_cast<GeneratedDataContainerConfiguration>(containers[2]);
    // A null result here would mean that the listing had copied the entry as its base type and
    // lost generatorId.
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->generatorId, "sheet");
}

// The list follows the live node: containers that a patch brings in are seen by the next call,
// and another node gives its own containers.
TEST_F(DataConfigNodeTest, AllDataContainersFollowThePatchedNodeAndTheNodeGiven) {
    auto node = UseConfig(R"({"data": {"dataContainers": [{"key": "Local"}]}})");
    ASSERT_EQ(Keys(DataConfigNodeExtensions::GetAllDataContainers(node)),
              (std::vector<std::string>{"Internal", "Local"}));

    // config_ is the same object the live source hands out, so the patch reaches the node already
    // held and UseConfig is not called again. The patched list replaces the former one, which is
    // why "Local" appears once in the result and not twice.
    config_->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"data": {"dataContainers": [{"key": "Local"}, {"key": "Cloud"}]}})"));
    EXPECT_EQ(Keys(DataConfigNodeExtensions::GetAllDataContainers(node)),
              (std::vector<std::string>{"Internal", "Local", "Cloud"}));

    // This node is built by hand and never made live. Without an internal container the listing
    // starts directly with the listed ones and has no null entry in its place.
    DataConfigNode other;
    other.internalDataContainer.reset();
    other.dataContainers[0].key = "Elsewhere";
    EXPECT_EQ(Keys(DataConfigNodeExtensions::GetAllDataContainers(&other)), (std::vector<std::string>{"Elsewhere"}));
    // The cast gives the null pointer a type, since the function is called with shared and raw
    // pointers alike. A null node yields an empty list.
    EXPECT_TRUE(DataConfigNodeExtensions::GetAllDataContainers(static_cast<const DataConfigNode*>(nullptr)).empty());

    // The list holds copies: changing them leaves the node as it was.
    auto copies = DataConfigNodeExtensions::GetAllDataContainers(node);
    // Index 1 of the listing is index 0 of the node's own list, because the listing has the
    // internal container in front.
    copies[1]->key = "Changed";
    EXPECT_EQ(node->dataContainers[0].key, "Local");
}

// "shared" and "generatedInA" are each defined twice, so the container found shows the search
// order. "generatedInA" is found in A's generated definitions although B has it as its own, so a
// container is searched completely before the next one is tried.
TEST_F(DataConfigNodeTest, PropertyLookupWalksInternalListedThenGeneratedAndOwnDefinitionsFirst) {
    auto node = UseConfig(R"({"data": {
        "internalDataContainer": {"key": "Internal", "propertiesDefinitions": [{"key": "shared"}]},
        "dataContainers": [
            {"key": "A", "propertiesDefinitions": [{"key": "shared"}, {"key": "inA", "converters": ["C1", "C2"]}],
             "generatedPropertiesDefinitions": [{"generatorId": "g", "propertiesDefinitions": [{"key": "generatedInA"}]}]},
            {"key": "B", "propertiesDefinitions": [{"key": "generatedInA"}, {"key": "inB"}]}],
        "generatedDataContainers": [{"key": "G", "propertiesDefinitions": [{"key": "inG"}]}]
    }})");
    struct Case {
        std::string property;
        std::string container;
        // Tells whether the definition belongs to the property asked for: "inA" is the one with
        // converters, and it has two.
        std::size_t converters;
    };
    const Case cases[] = {
        {"shared", "Internal", 0}, {"inA", "A", 2}, {"generatedInA", "A", 0}, {"inB", "B", 0}, {"inG", "G", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // Reset for each case, so that a definition found in an earlier round cannot satisfy the
        // check.
        const PropertyDefinition* definition = nullptr;
        const auto* container = DataConfigNodeExtensions::FindPropertyConfig(node.get(), c.property, definition);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->key, c.container);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->converters.size(), c.converters);
    }
    const PropertyDefinition* definition = nullptr;
    // A property that no container defines gives null for the container and leaves the definition
    // null too.
    EXPECT_EQ(DataConfigNodeExtensions::FindPropertyConfig(node.get(), "nowhere", definition), nullptr);
    EXPECT_EQ(definition, nullptr);
}

namespace {
// Has no behaviour: the registry needs a type to attach the current and the former name to.
struct RenamedProvider {};
}  // namespace

TEST_F(DataConfigNodeTest, UpgradeReplacesProviderNamesKnownOnlyByFormerNamesBelowVersionOne) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    registry.Class<RenamedProvider>("Tests.Data.RenamedProvider", "Tests").FormerlyKnownAs("Tests.Data.OldProvider");

    // The history covers the three situations an upgrade can meet: a former name, a current name
    // and a name the registry does not know. The internal container gets the former name as well,
    // to show that it is left alone.
    auto makeNode = [](int version) {
        auto node = std::make_shared<DataConfigNode>();
        node->version = version;
        node->dataContainers[0].dataContainerDefinitionHistory = {
            {"Tests.Data.OldProvider", "F", SerializationFormat::Binary, true},
            {"Halvoran.Data.PreferencesDataProvider", "F", SerializationFormat::Binary, true},
            {"Unknown.Provider", "F", SerializationFormat::Binary, true}};
        node->internalDataContainer->dataContainerDefinitionHistory[0].providerTypeName = "Tests.Data.OldProvider";
        return node;
    };

    // From version 1 on nothing is looked up, so even a former name stays as written.
    auto current = makeNode(1);
    EXPECT_FALSE(current->UpgradeVersion());
    EXPECT_EQ(current->dataContainers[0].dataContainerDefinitionHistory[0].providerTypeName, "Tests.Data.OldProvider");

    auto old = makeNode(0);
    EXPECT_TRUE(old->UpgradeVersion());
    const auto& history = old->dataContainers[0].dataContainerDefinitionHistory;
    EXPECT_EQ(history[0].providerTypeName, "Tests.Data.RenamedProvider");
    EXPECT_EQ(history[1].providerTypeName, "Halvoran.Data.PreferencesDataProvider");
    EXPECT_EQ(history[2].providerTypeName, "Unknown.Provider");
    // Only the listed containers are upgraded, and the version itself stays.
    EXPECT_EQ(old->internalDataContainer->dataContainerDefinitionHistory[0].providerTypeName, "Tests.Data.OldProvider");
    EXPECT_EQ(old->version, 0);
    // The version is still 0, yet the second run returns false, because no former name is left in
    // the listed containers. The result thus tells whether something was replaced, not whether the
    // version was old.
    EXPECT_FALSE(old->UpgradeVersion());
}

// The shipped node names a local and a cloud container, both stored by classes that exist.
TEST_F(DataConfigNodeTest, TheShippedNodeHasTheDefaultContainersWithResolvableStorage) {
    // Without the variable the path is taken relative to the working directory, so the test must
    // then be run from the source folder.
    const char* sourceDir = std::getenv("HALVORAN_SOURCE_DIR");
    const auto path = std::filesystem::path(sourceDir ? sourceDir : ".") / "resources" / "Core" / "config.json";
    auto node = UseConfig(ReadFile(path));
    EXPECT_EQ(node->defaultLocalDataContainerKey, "Local");
    EXPECT_EQ(node->defaultCloudDataContainerKey, "Cloud");
    const auto containers = DataConfigNodeExtensions::GetAllDataContainers(node);
    ASSERT_EQ(Keys(containers), (std::vector<std::string>{"Internal", "Local", "Cloud"}));
    for (const auto& container : containers) {
        SCOPED_TRACE(container->key);
        const auto* definition = container->CurrentDataContainerDefinition();
        ASSERT_NE(definition, nullptr);
        EXPECT_NE(Halvoran::Utility::ReflectionUtility::GetType(definition->providerTypeName), nullptr);
        EXPECT_NE(Halvoran::Utility::ReflectionUtility::GetType(definition->formatterTypeName), nullptr);
    }
    // Index 0 is the internal container, so this compares "Local" with "Cloud". With equal
    // identifiers the two could not be told apart by them.
    EXPECT_NE(containers[1]->uniqueDataIdentifier, containers[2]->uniqueDataIdentifier);
}
