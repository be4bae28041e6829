/*
 * Builds the default "data" node, brings old provider names in it up to date and checks it for
 * problems. The constructor fills a new node from the two built-in containers. UpgradeVersion
 * edits definitions in place, while CollectProblems changes nothing in the node and only adds to
 * the caller's list. The checks run over the internal, listed and generated containers with one
 * shared set of keys, then over the default keys, which are looked up among those same containers,
 * and last over the batcher's type name.
 */
#include "data/config/DataConfigNode.h"

#include <set>

#include "base/text/Format.h"
#include "data/config/DataConfigNodeExtensions.h"
#include "data/formatters/IFormatter.h"
#include "data/providers/IDataProvider.h"
#include "framework/config/ConfigProblems.h"
#include "framework/reflection/TypeOf.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data::Configuration {

DataConfigNode::DataConfigNode()
    : ConfigNode(DefaultNodeFileName),
      dataContainers{DefaultLocalContainer()},
      internalDataContainer(DefaultInternalContainer()) {
    // The default keys are set in the body because they are declared before dataContainers: in the
    // initializer list they would be read from a vector not yet constructed. Both become "Local"
    // here, and the cloud key stays empty.
    defaultDataContainerKey = dataContainers.front().key;
    defaultLocalDataContainerKey = dataContainers.front().key;
}

namespace {

DataContainerConfiguration BuiltInContainer(std::string key, std::string uniqueDataIdentifier, SavingMode savingMode,
                                            bool serializeOnThread, DataContainerDefinition definition) {
    DataContainerConfiguration container;
    container.key = std::move(key);
    container.uniqueDataIdentifier = std::move(uniqueDataIdentifier);
    container.savingMode = savingMode;
    container.serializeOnThread = serializeOnThread;
    // The single definition is the whole history and also its last entry, the one
    // CollectContainerProblems treats as current.
    container.dataContainerDefinitionHistory.push_back(std::move(definition));
    return container;
}

}  // namespace

// The string formatter makes this a container of another kind than the internal one, which has a
// dictionary formatter. Both use the preferences provider but differ in key and identifier.
DataContainerConfiguration DataConfigNode::DefaultLocalContainer() {
    return BuiltInContainer(
        "Local", "0", SavingMode::Minimal, true,
        {PreferencesDataProviderTypeName, StringContainerFormatterTypeName, SerializationFormat::Binary, true});
}

// This container goes into internalDataContainer and not into the dataContainers list, so loops
// over that list, such as the one in UpgradeVersion, do not meet it.
DataContainerConfiguration DataConfigNode::DefaultInternalContainer() {
    return BuiltInContainer(
        "Internal", "-1", SavingMode::ManualOnly, false,
        {PreferencesDataProviderTypeName, DictionaryContainerFormatterTypeName, SerializationFormat::Json, false});
}

// Returns true only when at least one name was replaced, so an old node whose names all resolve
// gives false. As the version stays as it was, a later call on the same node walks its names
// again.
bool DataConfigNode::UpgradeVersion() {
    if (version >= 1) return false;
    bool changed = false;
    for (auto& container : dataContainers) {
        // The whole history is upgraded, not just the current definition, since older entries are
        // still used to look for older data.
        for (auto& definition : container.dataContainerDefinitionHistory) {
            // A name that resolves directly is left as written; former names are tried only after
            // that lookup fails.
            if (Utility::ReflectionUtility::GetType(definition.providerTypeName)) continue;
            const auto* resolved = Utility::ReflectionUtility::GetTypeIncludingFormerNames(definition.providerTypeName);
            // A name that resolves neither way is kept, so that CollectProblems can report it as
            // configured when it stands in the last definition.
            if (!resolved) continue;
            definition.providerTypeName = resolved->FullName();
            changed = true;
        }
    }
    return changed;
}

namespace {

using Halvoran::Config::ConfigProblems;

// The converters and the batchers are made by folders that read this one, so their bases are
// found by name.
constexpr const char* ConverterBaseTypeName = "Halvoran.Data.ISmartPropertyConverter";
constexpr const char* BatcherBaseTypeName = "Halvoran.Data.SaveRequestBatcher";

// Works for any definition type that has an indexable list named converters. Both indexes go into
// the path, so a problem points to the one converter at fault.
template <typename Definition>
void CollectConverterProblems(ConfigProblems& check, const std::string& path, const std::vector<Definition>& definitions) {
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const auto& converters = definitions[i].converters;
        for (std::size_t k = 0; k < converters.size(); ++k) {
            check.RequireType(path + ConfigProblems::Item(".propertiesDefinitions", i, ConfigProblems::Item("converters", k)),
                              converters[k], ConverterBaseTypeName);
        }
    }
}

// Only the last definition of the history is made at every start; an earlier one that no longer
// resolves is passed over when the container looks for older data.
void CollectContainerProblems(ConfigProblems& check, const std::string& path, const DataContainerConfiguration& container,
                              std::set<std::string>& keys) {
    // The order matters: an empty key is reported as empty and never enters the set, so two
    // containers without keys are not also reported as duplicates. For a repeated key, insert
    // gives false and the later container is reported; a listed container named "Internal" is, for
    // example, when the internal container has that key too.
    if (check.RequireNotEmpty(path + ".key", container.key) && !keys.insert(container.key).second)
        check.Add(path + ".key", Text::FormatWith("'{0}' is the key of another container too", container.key));
    const auto& history = container.dataContainerDefinitionHistory;
    // An empty history has to be ruled out first: back() would be undefined on it, and size() - 1
    // would wrap round to a huge index. With three definitions the current one has index 2.
    if (history.empty()) {
        check.Add(path + ".dataContainerDefinitionHistory", "is empty; the container has no way of storing its data");
    } else {
        const std::string current = path + ConfigProblems::Item(".dataContainerDefinitionHistory", history.size() - 1);
        check.RequireType(current + ".providerTypeName", history.back().providerTypeName,
                          Reflection::TypeOf<IDataProvider>());
        // The container's kind is chosen by the formatter's present name.
        const auto* formatter = check.RequireType(current + ".formatterTypeName", history.back().formatterTypeName,
                                                  Reflection::TypeOf<IFormatter>(), {.formerNames = false});
        // One of the two interfaces is enough. The null test limits this check to a formatter that
        // RequireType handed back, so a name that failed there gets no second message here.
        if (formatter && !Reflection::TypeOf<IStringContainerFormatter>().IsAssignableFrom(*formatter) &&
            !Reflection::TypeOf<IDictionaryContainerFormatter>().IsAssignableFrom(*formatter)) {
            check.Add(current + ".formatterTypeName",
                      Text::FormatWith("'{0}' formats neither strings nor dictionaries", history.back().formatterTypeName));
        }
    }
    // Converters are checked even when the history is empty, so one pass reports both kinds of
    // problem.
    CollectConverterProblems(check, path, container.propertiesDefinitions);
    for (std::size_t i = 0; i < container.generatedPropertiesDefinitions.size(); ++i) {
        CollectConverterProblems(check, path + ConfigProblems::Item(".generatedPropertiesDefinitions", i),
                                 container.generatedPropertiesDefinitions[i].propertiesDefinitions);
    }
}

}  // namespace

void DataConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    ConfigProblems check(Key(), problems);
    std::set<std::string> keys;
    // A node without an internal container is accepted. When there is one it goes first, so its
    // key is the one that later containers collide with.
    if (internalDataContainer) CollectContainerProblems(check, "internalDataContainer", *internalDataContainer, keys);
    // Generated containers do not make up for an empty dataContainers list.
    if (dataContainers.empty()) check.Add("dataContainers", "is empty; the game keeps its data in them");
    for (std::size_t i = 0; i < dataContainers.size(); ++i)
        CollectContainerProblems(check, ConfigProblems::Item("dataContainers", i), dataContainers[i], keys);
    for (std::size_t i = 0; i < generatedDataContainers.size(); ++i)
        CollectContainerProblems(check, ConfigProblems::Item("generatedDataContainers", i), generatedDataContainers[i],
                                 keys);

    // The table holds pointers to the key fields, which avoids copying the strings. Its pairs must
    // all have the same type, or the loop's initializer list could not be deduced.
    for (const auto& [field, key] : {std::pair{"defaultDataContainerKey", &defaultDataContainerKey},
                                     std::pair{"defaultLocalDataContainerKey", &defaultLocalDataContainerKey},
                                     std::pair{"defaultCloudDataContainerKey", &defaultCloudDataContainerKey}}) {
        // The lookup covers all three groups, so a default key may also name the internal
        // container or a generated one.
        if (check.RequireNotEmpty(field, *key) && !DataConfigNodeExtensions::FindDataContainer(this, *key))
            check.Add(field, Text::FormatWith("'{0}' names no configured container", *key));
    }

    // Batchers are made by a factory mark of their own; the base class has none.
    const auto* batcher = check.RequireType("saveRequestBatcherTypeName", saveRequestBatcherTypeName,
                                            BatcherBaseTypeName, {.creatable = false});
    // The resolved type's full name is compared, not the configured text, so the base is caught
    // however its name was written.
    if (batcher && batcher->FullName() == BatcherBaseTypeName)
        check.Add("saveRequestBatcherTypeName",
                  Text::FormatWith("'{0}' names the base of the batchers, which cannot be created",
                                   saveRequestBatcherTypeName));
}

}  // namespace Halvoran::Data::Configuration
