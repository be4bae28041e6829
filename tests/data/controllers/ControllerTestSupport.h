/*
 * Builds the world a container controller test runs in: a JSON configuration, the property
 * registry made from it, and storage that can be written and read back beside the controller.
 * Tests put a Steering under a data identifier, and the provider the controller creates for that
 * identifier looks it up on each call and logs what it was asked. This shared static state is how
 * a test reaches a provider it did not create, so the fixture clears it before and after each
 * test. The usual order is steering and stored records first, then Use, then MakeController and
 * Initialize. Store and Stored go through containers of their own, so an expectation on stored
 * data does not depend on what the controller keeps in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/config/DataConfigNodeExtensions.h"
#include "data/containers/ContainerTestSupport.h"
#include "data/containers/DataContainer.h"
#include "data/controllers/ControllerTypes.h"
#include "data/controllers/DataContainerController.h"
#include "data/controllers/ISmartPropertyConverter.h"
#include "data/properties/Properties.h"
#include "data/providers/PreferencesDataProvider.h"
#include "framework/properties/SmartProperty.h"
#include "framework/utility/ReflectionUtility.h"

namespace ControllerTests {

using namespace Halvoran::Data;
using Halvoran::Event;
using Halvoran::EventToken;
using Halvoran::ISmartProperty;
using Halvoran::SmartProperty;

constexpr const char* PreferencesProvider = Configuration::PreferencesDataProviderTypeName;
// Has to be the same string in the configuration and in RegisterTestTypes, because the provider is
// found by this name.
constexpr const char* SteeredProviderName = "Tests.SteeredProvider";
constexpr const char* LegacyStoreProviderName = "Tests.LegacyStoreProvider";
constexpr const char* StringFormatter = Configuration::StringContainerFormatterTypeName;
constexpr const char* DictionaryFormatter = Configuration::DictionaryContainerFormatterTypeName;

// How the steered providers of one data identifier behave in a test.
struct Steering {
    // The defaults describe a provider that works, so a test sets just the field it wants to go
    // wrong.
    bool available = true;
    bool initializes = true;
    // Keeps the initialization's callback until the test answers it (AnswerInitialize).
    bool holdsInitialize = false;
    // False makes DeleteAll answer false and leave the store untouched.
    bool deletesAll = true;
    // The answer of OnPropertiesLoaded.
    bool propertiesLoaded = true;
    // (success, isEmpty) answered by IsProfileEmpty instead of asking the store.
    std::optional<std::pair<bool, bool>> profileEmpty;
};

// Steering by data identifier and the calls the steered providers saw ("IsProfileEmpty:U").
struct Steerings {
    // Writing through operator[] creates an entry with default behaviour, as in
    // ByIdentifier()["U"].available = false. The map lives as long as the process, so an entry
    // would leak into later tests without Reset.
    static std::map<std::string, Steering>& ByIdentifier() {
        static std::map<std::string, Steering> steerings;
        return steerings;
    }
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // Holds one callback per data identifier; a second held initialization of the same identifier
    // replaces the first.
    static std::map<std::string, std::function<void(bool)>>& HeldInitializations() {
        static std::map<std::string, std::function<void(bool)>> held;
        return held;
    }
    // Dropping the held callbacks does not answer them.
    static void Reset() {
        ByIdentifier().clear();
        Calls().clear();
        HeldInitializations().clear();
    }
    // Needs a held initialization for this identifier; without one, at() throws std::out_of_range
    // and the test fails.
    static void AnswerInitialize(const std::string& dataIdentifier, bool success) {
        // The callback is taken out and its entry erased before it runs. If it leads to another
        // held initialization of the same identifier, the new entry survives instead of being
        // erased afterwards.
        auto callback = std::move(HeldInitializations().at(dataIdentifier));
        HeldInitializations().erase(dataIdentifier);
        callback(success);
    }
};

// A preference-store provider steered per data identifier, with the events that the providers of
// this system never raise made real, so tests can raise them.
class SteeredProvider : public PreferencesDataProvider, public IDataContainerControllerPropertiesLoadedCallback {
public:
    using ConflictEvent = Event<const ConflictingDataProvidersMap&, const std::function<void()>&,
                                const std::function<void()>&, const std::function<void()>&>;

    // The steering is looked up at each call, so a test can change it while the provider is alive.
    bool IsAvailable() const override { return Steer().available; }
    using PreferencesDataProvider::Initialize;
    // Logs the call, then holds it or answers at once. The using declaration above keeps the base
    // overloads of Initialize visible, which this override would otherwise hide.
    void Initialize(Callback callback) override {
        Record("Initialize");
        if (Steer().holdsInitialize) {
            // The lambda holds a plain this pointer, so the provider must still exist when the
            // test calls AnswerInitialize. The success given there decides the outcome; the
            // initializes field is not read on this path.
            Steerings::HeldInitializations()[DataIdentifier()] = [this, callback](bool success) { Answer(success, callback); };
            return;
        }
        Answer(Steer().initializes, callback);
    }
    // The call is logged even when the deletion is refused, so Calls() shows what was asked and
    // not what succeeded.
    void DeleteAll(Callback callback) override {
        Record("DeleteAll");
        if (Steer().deletesAll) {
            PreferencesDataProvider::DeleteAll(std::move(callback));
        } else if (callback) {
            callback(false);
        }
    }
    void SaveAll(Callback callback) override {
        Record("SaveAll");
        PreferencesDataProvider::SaveAll(std::move(callback));
    }
    // Every question that reaches the provider is logged. A test can therefore tell an answer the
    // controller gave by itself from one that came from here.
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) override {
        Record("IsProfileEmpty");
        // A steered pair is passed on as it is, for example {false, false} for a question that
        // failed; the store is not consulted.
        if (const auto answer = Steer().profileEmpty) {
            callback(answer->first, answer->second);
            return;
        }
        PreferencesDataProvider::IsProfileEmpty(profileIdentifier, std::move(callback));
    }
    // Answers immediately and leaves no entry in Calls().
    void OnPropertiesLoaded(IDataContainerController&, std::function<void(bool)> callback) override {
        callback(Steer().propertiesLoaded);
    }

    // The accessors hand out the public event members below, so the subscriptions the controller
    // makes and the Invoke of a test meet on the same object.
    Event<>& DataUpdated() override { return dataUpdated; }
    Event<const std::string&>& PropertyDataUpdated() override { return propertyDataUpdated; }
    Event<>& WillCheckDataConflict() override { return willCheckDataConflict; }
    Event<>& DataConflictChecked() override { return dataConflictChecked; }
    DataUpdateConflictEvent& DataUpdateConflict() override { return dataUpdateConflict; }
    DataConflictResolutionFinishedEvent& DataConflictResolutionFinished() override {
        return dataConflictResolutionFinished;
    }

    // Public so that tests can raise the events and count their subscribers to see whether the
    // controller still follows the provider.
    Event<> dataUpdated;
    Event<const std::string&> propertyDataUpdated;
    Event<> willCheckDataConflict;
    Event<> dataConflictChecked;
    // Returned by reference as DataUpdateConflictEvent, so the argument list of ConflictEvent has
    // to keep matching that type.
    ConflictEvent dataUpdateConflict;
    Event<bool, const std::string&> dataConflictResolutionFinished;

private:
    // Uses find instead of operator[], so asking adds no entry, and an unknown identifier gets the
    // default behaviour. The result is a copy.
    Steering Steer() const {
        const auto found = Steerings::ByIdentifier().find(DataIdentifier());
        return found == Steerings::ByIdentifier().end() ? Steering{} : found->second;
    }
    void Record(const std::string& call) const { Steerings::Calls().push_back(call + ":" + DataIdentifier()); }
    // Success is handed on to the real preference store initialization, which gives the final
    // answer. Failure skips that step, so the base provider stays uninitialized.
    void Answer(bool success, const Callback& callback) {
        if (success) {
            PreferencesDataProvider::Initialize(callback);
        } else if (callback) {
            callback(false);
        }
    }
};

// A store of its own beside the preference store's entries (every key carries "legacy/"), as an
// earlier definition of a container kept its data somewhere else.
class LegacyStoreProvider : public PreferencesDataProvider {
public:
    // Reading, writing and deleting must add the same prefix. "Game-Coins" ends up under
    // "legacy/Game-Coins", the entry a test overwrites when it wants earlier data to be
    // unreadable.
    std::string GetString(const std::string& key) override { return PreferencesDataProvider::GetString("legacy/" + key); }
    void SetString(const std::string& key, const std::string& value) override {
        PreferencesDataProvider::SetString("legacy/" + key, value);
    }
    void DeleteKey(const std::string& key) override { PreferencesDataProvider::DeleteKey("legacy/" + key); }
};

// Converters that append their letter to a text value.
template <char Letter>
class AppendConverter : public ISmartPropertyConverter {
public:
    // Returns a new property and leaves the given one unchanged. Each letter shows which
    // converters ran and in what order: "x" through A, B and C becomes "xABC".
    std::shared_ptr<ISmartProperty> ConvertSmartProperty(const std::shared_ptr<ISmartProperty>& smartProperty) override {
        // Throws std::bad_any_cast for a property that does not hold a std::string.
        const auto text = std::any_cast<std::string>(smartProperty->GetValueObject());
        return std::make_shared<SmartProperty<std::string>>(text + Letter);
    }
};

class FailingConverter : public ISmartPropertyConverter {
public:
    // A null result stands for a converter that could be created but could not convert the value.
    std::shared_ptr<ISmartProperty> ConvertSmartProperty(const std::shared_ptr<ISmartProperty>&) override {
        return nullptr;
    }
};

// Registered without the converter interface, so its name is found but cannot be used as a
// converter.
struct NotAConverter {};

// Makes the classes creatable by the names used in the JSON. The Base and Implements entries tell
// the registry which interfaces a class has; a name that is absent here, such as
// "Tests.NoSuchProvider", serves the tests as an unknown type.
inline void RegisterTestTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    RegisterControllerTypes(registry);
    registry.Class<SteeredProvider>(SteeredProviderName, "Tests")
        .Base<PreferencesDataProvider>()
        .Implements<IDataProvider, IDataContainerControllerPropertiesLoadedCallback>();
    registry.Class<LegacyStoreProvider>(LegacyStoreProviderName, "Tests")
        .Base<PreferencesDataProvider>()
        .Implements<IDataProvider>();
    registry.Class<AppendConverter<'A'>>("Tests.AppendA", "Tests").Implements<ISmartPropertyConverter>();
    registry.Class<AppendConverter<'B'>>("Tests.AppendB", "Tests").Implements<ISmartPropertyConverter>();
    registry.Class<AppendConverter<'C'>>("Tests.AppendC", "Tests").Implements<ISmartPropertyConverter>();
    registry.Class<FailingConverter>("Tests.FailingConverter", "Tests").Implements<ISmartPropertyConverter>();
    registry.Class<NotAConverter>("Tests.NotAConverter", "Tests");
}

// One storage definition in two forms: ToDefinition opens the storage directly, Json puts the same
// definition into the configuration. Both must carry the same four values, or a test would look at
// different storage than its controller does.
struct Definition {
    std::string provider;
    std::string formatter;
    SerializationFormat format = SerializationFormat::Binary;
    bool profileSupport = true;

    Configuration::DataContainerDefinition ToDefinition() const { return {provider, formatter, format, profileSupport}; }
    // The format is written as the number of its enum value. Names are inserted without escaping,
    // so they must not contain quotes or backslashes.
    std::string Json() const {
        return R"({"providerTypeName": ")" + provider + R"(", "formatterTypeName": ")" + formatter +
               R"(", "serializationFormat": )" + std::to_string(static_cast<int>(format)) +
               R"(, "enableProfileSupport": )" + (profileSupport ? "true" : "false") + "}";
    }
};

// The migration tests recognize this object by its address, so it has to be passed by reference
// there and not as a copy.
inline const Definition CurrentString{PreferencesProvider, StringFormatter, SerializationFormat::Binary, true};
inline const Definition LegacyDictionary{LegacyStoreProviderName, DictionaryFormatter, SerializationFormat::Json, true};

// One container of the node "data"; extra holds further fields ("\"initializeAutomatically\": false").
inline std::string ContainerJson(const std::string& key, const std::string& uniqueDataIdentifier,
                                 const std::vector<Definition>& history, const std::string& extra = {}) {
    // The history keeps the order it is given in: earlier definitions first, the current one last.
    std::string definitions;
    for (const auto& definition : history) definitions += (definitions.empty() ? "" : ", ") + definition.Json();
    // The extra text is inserted unchecked as further members of the object, so it must be valid
    // JSON without a leading comma.
    return R"({"key": ")" + key + R"(", "uniqueDataIdentifier": ")" + uniqueDataIdentifier +
           R"(", "serializeOnThread": false, "dataContainerDefinitionHistory": [)" + definitions + "]" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

inline std::string DataConfigJson(const std::vector<std::string>& containers) {
    std::string list;
    for (const auto& container : containers) list += (list.empty() ? "" : ", ") + container;
    return R"({"data": {"dataContainers": [)" + list + "]}}";
}

// With version 0 a loaded value has seen no converter yet, so all the configured ones are due.
template <typename T>
std::shared_ptr<PropertyData> Record(const std::string& key, T value, std::uint32_t version = 0) {
    return std::make_shared<PropertyData>(key, std::make_shared<SmartProperty<T>>(std::move(value)), version, "");
}

// Keeps "not answered yet" apart from "answered with false", which tests of held or refused calls
// need.
struct Answer {
    bool called = false;
    bool success = false;
    std::string error;
};

// A live "data" node, the registry initialized with it, and the container configurations of it.
class ControllerFixture : public DataTests::DataFixture {
protected:
    // Runs before the test body, so steering has to be set in the body; anything set earlier would
    // be cleared here.
    void SetUp() override {
        DataFixture::SetUp();
        RegisterTestTypes();
        Steerings::Reset();
    }

    // Held callbacks are released while the base fixture is still set up, because they may refer
    // to objects of the test.
    void TearDown() override {
        Steerings::Reset();
        DataFixture::TearDown();
    }

    // Must come before MakeController. A second call replaces the node, the registry and the
    // configurations but does not clear the storage, which is how a test plays a restart.
    void Use(const std::vector<std::string>& containers) {
        node_ = UseConfig(DataConfigJson(containers));
        properties_ = std::make_shared<Properties>();
        properties_->Initialize(node_);
        configurations_ = Configuration::DataConfigNodeExtensions::GetAllDataContainers(node_);
    }

    // A missing key is recorded as a failure, but the test goes on, since a function with a return
    // value cannot use the ASSERT macros. The caller then gets null.
    std::shared_ptr<Configuration::DataContainerConfiguration> ConfigurationOf(const std::string& key) const {
        for (const auto& configuration : configurations_) {
            if (configuration->key == key) return configuration;
        }
        ADD_FAILURE() << "no container " << key;
        return nullptr;
    }

    // The controller comes back uninitialized and works on the registry of the latest Use.
    std::shared_ptr<DataContainerController> MakeController(const std::string& key, const std::string& profile = {}) {
        return std::make_shared<DataContainerController>(ConfigurationOf(key), profile, properties_);
    }

    // The callback writes into a local variable, so it must have run by the end of Pump. A test
    // that holds the initialization passes its own callback for the first call instead. An
    // unanswered call shows up as called == false.
    static Answer Initialize(DataContainerController& controller) {
        Answer answer;
        controller.Initialize([&](bool success) { answer = {true, success, {}}; });
        Pump();
        return answer;
    }

    static Answer SaveAll(DataContainerController& controller) {
        Answer answer;
        controller.SaveAllProperties(true, [&](bool success, const std::string& error) { answer = {true, success, error}; });
        Pump();
        return answer;
    }

    // A container of the definition over the same storage, initialized.
    static std::shared_ptr<DataContainer> Open(const Definition& definition, const std::string& uniqueDataIdentifier,
                                               const std::string& profile = {}) {
        // Passed by address below, so it needs a named object that outlives the call.
        const auto stored = definition.ToDefinition();
        // Uses the controller's own factory, so the storage opened here has the same layout as the
        // one under test.
        auto container = DataContainerController::CreateDataContainer(uniqueDataIdentifier, profile, &stored);
        EXPECT_TRUE(container);
        if (!container) return nullptr;
        container->Initialize(false, nullptr);
        return container;
    }

    // Stores exactly the records under the definition.
    static void Store(const Definition& definition, const std::string& uniqueDataIdentifier,
                      std::vector<std::shared_ptr<PropertyData>> records, const std::string& profile = {}) {
        // Opens a container of its own, so records can be written before a controller exists or
        // behind the back of a running one.
        auto container = Open(definition, uniqueDataIdentifier, profile);
        auto map = std::make_shared<PropertyDataMap>();
        for (auto& record : records) map->Set(record->Key(), record);
        Answer answer;
        container->SaveAll(map, true, [&](bool success, const std::string& error) { answer = {true, success, error}; });
        Pump();
        // Leaves just this helper when it fails; the calling test continues with the failure
        // recorded.
        ASSERT_TRUE(answer.success) << answer.error;
    }

    // What the definition's storage holds now; null when it cannot be read.
    static std::shared_ptr<PropertyDataMap> Stored(const Definition& definition, const std::string& uniqueDataIdentifier,
                                                   const std::string& profile = {}) {
        auto container = Open(definition, uniqueDataIdentifier, profile);
        std::shared_ptr<PropertyDataMap> records;
        // The error details are dropped on purpose: the null result already says that the data
        // cannot be read.
        if (!container->TryLoadAll(records, [](const std::exception_ptr&, const DataContainer::SerializationErrorSignal&) {
            })) {
            return nullptr;
        }
        // Storage that was read without yielding a set becomes an empty map, so null keeps its one
        // meaning, unreadable.
        return records ? records : std::make_shared<PropertyDataMap>();
    }

    // Empty when the key has no record or the record has no property. T must be the exact type
    // held; std::any_cast throws otherwise.
    template <typename T>
    std::optional<T> RegisteredValue(const std::string& key) const {
        const auto record = properties_->GetPropertyData(key);
        if (!record || !record->Property()) return std::nullopt;
        return std::any_cast<T>(record->Property()->GetValueObject());
    }

    // An unreadable storage (null records) and a missing key both give an empty result. A test
    // that must tell them apart checks the map itself first.
    template <typename T>
    static std::optional<T> StoredValue(const std::shared_ptr<PropertyDataMap>& records, const std::string& key) {
        if (!records) return std::nullopt;
        const auto* record = records->Find(key);
        // Find gives a pointer to the map's entry, so the entry, the record in it and the record's
        // property are checked in turn before the value is read.
        if (!record || !*record || !(*record)->Property()) return std::nullopt;
        return std::any_cast<T>((*record)->Property()->GetValueObject());
    }

    // Null when the controller has no provider yet or works with one of another class.
    static std::shared_ptr<SteeredProvider> Steered(const DataContainerController& controller) {
        return std::dynamic_pointer_cast<SteeredProvider>(controller.DataProvider());
    }

    std::shared_ptr<Configuration::DataConfigNode> node_;
    // Shared with the controllers made after Use, so values they load can be seen here directly.
    std::shared_ptr<Properties> properties_;
    Configuration::DataContainerConfigurationList configurations_;
};

}  // namespace ControllerTests
