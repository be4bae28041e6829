/*
 * Checks that a property holding a map of record lists is stored beside simpler properties, and
 * that a value of an unregistered type fails its save without harming stored data. Each test saves
 * through a container built from the current parameter, then closes the store and loads with a new
 * container, as a restart would. SetUp has to register the enum, the record and the property type
 * before this can work.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/containers/ContainerTestSupport.h"
#include "data/containers/DataContainer.h"
#include "data/containers/DataContainerUtility.h"
#include "data/properties/PropertyData.h"
#include "data/properties/SmartPropertyTypes.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "support/CaseNames.h"

namespace RecordListMapTests {

// One of the values is negative, so the sign has to survive storage in each format as well.
enum class Way : std::int32_t { Local = -1, Remote = 0, Server = 1 };
HALVORAN_ENUM(Way, Local, Remote, Server)

// A bought item awaiting delivery, as a store keeps them by purchase token.
struct Delivery {
    std::string id;
    Way way = Way::Local;
    std::uint32_t price = 0;
    // Comparing whole maps relies on this operator. It covers each member, so a field lost on the
    // way through storage makes the comparison fail.
    friend bool operator==(const Delivery&, const Delivery&) = default;
    HALVORAN_FIELDS(Delivery) {
        HALVORAN_FIELD(id);
        HALVORAN_FIELD(way);
        HALVORAN_FIELD(price);
    }
};
using Deliveries = std::map<std::string, std::vector<Delivery>>;
// Never registered as a property's value type.
using UnregisteredDeliveries = std::map<std::string, std::vector<Delivery>, std::less<>>;

namespace {

using namespace Halvoran::Data;
using Definition = Halvoran::Data::Configuration::DataContainerDefinition;

struct Kind {
    const char* name;
    const char* formatter;
    SerializationFormat format;
    bool serializeOnThread;
};
const Kind Kinds[] = {
    {"DictionaryJson", Configuration::DictionaryContainerFormatterTypeName, SerializationFormat::Json, false},
    {"DictionaryBinary", Configuration::DictionaryContainerFormatterTypeName, SerializationFormat::Binary, false},
    {"DictionaryBinaryOnWorker", Configuration::DictionaryContainerFormatterTypeName, SerializationFormat::Binary, true},
    {"StringJson", Configuration::StringContainerFormatterTypeName, SerializationFormat::Json, false},
    {"StringBinary", Configuration::StringContainerFormatterTypeName, SerializationFormat::Binary, false},
    {"StringBinaryOnWorker", Configuration::StringContainerFormatterTypeName, SerializationFormat::Binary, true},
};
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

template <typename T>
std::shared_ptr<PropertyData> Record(const std::string& key, T value) {
    return std::make_shared<PropertyData>(key, std::make_shared<Halvoran::SmartProperty<T>>(std::move(value)), 0, "Local");
}

template <typename T>
T ValueOf(const PropertyDataMap& records, const std::string& key) {
    // A missing key yields T{}, which equals an expected empty map. It is this check that tells an
    // empty map that was stored from one that was lost.
    EXPECT_TRUE(records.ContainsKey(key)) << key;
    if (!records.ContainsKey(key) || !records.At(key)->Property()) return T{};
    return std::any_cast<T>(records.At(key)->Property()->GetValueObject());
}

class RecordListMapPropertyTest : public DataTests::DataFixture, public ::testing::WithParamInterface<Kind> {
protected:
    // This runs before each test, so the same types are registered again for each row of Kinds.
    // Only Deliveries becomes a property value type; the other map alias is left out on purpose
    // for the failure test.
    void SetUp() override {
        DataFixture::SetUp();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        registry.Enum<Way>("RecordListMapTests.Way", "Halvoran.Tests.Data");
        registry.Class<Delivery>("RecordListMapTests.Delivery", "Halvoran.Tests.Data");
        RegisterSmartPropertyType<Deliveries>(registry);
    }

    // The worker flag is applied here, so it holds for each save in this fixture. The result of
    // Initialize is ignored: a failure there shows only when the container is used.
    std::shared_ptr<DataContainer> Make() {
        const Definition definition{Configuration::PreferencesDataProviderTypeName, GetParam().formatter,
                                    GetParam().format, true};
        auto container = DataContainerUtility::CreateDataContainer(GetParam().formatter);
        container->SetupProvider("D", "", &definition);
        container->SetSerializeOnThread(GetParam().serializeOnThread);
        container->Initialize(false, [](bool) {});
        return container;
    }
    // (success, error) of saving the records.
    std::pair<bool, std::string> Save(DataContainer& container, std::shared_ptr<PropertyDataMap> records) {
        // The preset text tells a callback that never ran from a save that was refused. The save
        // is unforced so that the worker rows really use their worker, and Pump then collects the
        // answer.
        std::pair<bool, std::string> answer{false, "no answer"};
        container.SaveAll(std::move(records), false,
                          [&](bool success, const std::string& error) { answer = {success, error}; });
        Pump();
        return answer;
    }
    // What the next start reads.
    std::shared_ptr<PropertyDataMap> Reopen() {
        Engine::PlayerPrefs::Close();
        std::shared_ptr<PropertyDataMap> loaded;
        EXPECT_TRUE(Make()->TryLoadAll(loaded, nullptr));
        return loaded ? loaded : std::make_shared<PropertyDataMap>();
    }
};

}  // namespace

TEST_P(RecordListMapPropertyTest, AMapOfRecordListsIsStoredBesideTheContainersOtherProperties) {
    // The values cover an empty list, whose key "18" must not vanish, a list of two records whose
    // order counts, and all three enum values.
    const Deliveries several{{"17", {{"gems_2", Way::Local, 499}, {"offer", Way::Server, 199}}},
                             {"18", {}},
                             {"19", {{"coins_1", Way::Remote, 20}}}};
    auto records = std::make_shared<PropertyDataMap>();
    records->Set("Game-Deliveries", Record("Game-Deliveries", several));
    records->Set("Game-None", Record("Game-None", Deliveries{}));
    records->Set("Game-Count", Record<std::int32_t>("Game-Count", 5));
    // The container is a temporary that lives to the end of this statement, which is long enough
    // because Save pumps before it returns.
    const auto saved = Save(*Make(), records);
    ASSERT_TRUE(saved.first) << saved.second;

    const auto loaded = Reopen();
    EXPECT_EQ(ValueOf<Deliveries>(*loaded, "Game-Deliveries"), several);
    EXPECT_EQ(ValueOf<Deliveries>(*loaded, "Game-None"), Deliveries{});
    EXPECT_EQ(ValueOf<std::int32_t>(*loaded, "Game-Count"), 5);
    EXPECT_TRUE(DumpFiles().empty());
}

// A value whose property type was never registered cannot be written so that it reads back: the
// save fails, and what the container stored before is read at the next start, nothing dumped.
TEST_P(RecordListMapPropertyTest, AnUnregisteredValueTypeFailsTheSaveAndLeavesTheStoredDataReadable) {
    auto container = Make();
    auto first = std::make_shared<PropertyDataMap>();
    first->Set("Game-Count", Record<std::int32_t>("Game-Count", 5));
    ASSERT_TRUE(Save(*container, first).first);

    auto second = std::make_shared<PropertyDataMap>();
    second->Set("Game-Count", Record<std::int32_t>("Game-Count", 5));
    // The other comparator, std::less<>, makes this a different C++ type with the same contents,
    // so the registration of Deliveries does not cover it.
    second->Set("Game-Lost", Record("Game-Lost", UnregisteredDeliveries{{"17", {{"gems_2", Way::Local, 499}}}}));
    const auto failed = Save(*container, second);
    EXPECT_FALSE(failed.first);
    EXPECT_NE(failed.second.find("not registered"), std::string::npos) << failed.second;

    // Game-Count was part of the failed save too. It must be readable and Game-Lost absent, so the
    // failure wrote no part of the new set and left no damaged text to dump.
    const auto loaded = Reopen();
    EXPECT_EQ(ValueOf<std::int32_t>(*loaded, "Game-Count"), 5);
    EXPECT_FALSE(loaded->ContainsKey("Game-Lost"));
    EXPECT_TRUE(DumpFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordListMapPropertyTest, ::testing::ValuesIn(Kinds), TestSupport::NameField());

}  // namespace RecordListMapTests
