/*
 * Tests the registry that gives a property key one shared value object and assigns it to a data
 * container. A record arrives either by a GetProperty call, which creates it with a default, or
 * through SetPropertyData, which takes what loading found; the order of the two decides whether a
 * held object is updated, a record is moved or a type mismatch is reported. A record keeps two
 * container keys, the one it was loaded from and the current one, and a move changes the latter.
 * The last test covers PropertyData by itself.
 */
#include "data/properties/Properties.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/containers/ContainerTestSupport.h"
#include "data/properties/SmartPropertyTypes.h"
#include "base/time/DateTime.h"
#include "framework/reflection/TypeOf.h"

using Halvoran::ISmartProperty;
using Halvoran::SmartProperty;
using Halvoran::Data::DataContainerKey;
using Halvoran::Data::Properties;
using Halvoran::Data::PropertyData;

namespace {

// Containers "Local" (the default) and "Cloud"; "Game-Configured" belongs to "Cloud" with two
// converters.
class PropertiesTest : public DataTests::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        auto node = UseConfig(R"({"data": {"dataContainers": [
            {"key": "Local"},
            {"key": "Cloud", "propertiesDefinitions": [{"key": "Game-Configured", "converters": ["A", "B"]}]}]}})");
        properties.Initialize(node);
        // Keys are collected in the order of the events, so comparing the whole list also catches
        // a repeated or unexpected event. The handlers are added after Initialize and before the
        // first request.
        properties.PropertyCreated().Add([this](const std::shared_ptr<PropertyData>& record) {
            created.push_back(record->Key());
        });
        properties.PropertyRemoved().Add([this](const std::shared_ptr<PropertyData>& record) {
            removed.push_back(record->Key());
        });
    }

    // A record as loading hands it over: value object, version, key and loading container.
    static std::shared_ptr<PropertyData> Loaded(const std::string& key, std::shared_ptr<ISmartProperty> value,
                                                const std::string& container) {
        auto record = std::make_shared<PropertyData>();
        record->SetProperty(std::move(value));
        record->SetKey(key);
        // The current container is not set here; the tests look at it after a request through
        // properties has settled it.
        record->SetLoadingDataContainerKey(container);
        return record;
    }

    Properties properties;
    std::vector<std::string> created;
    std::vector<std::string> removed;
};

}  // namespace

TEST_F(PropertiesTest, OneKeyGivesOneSharedObjectOfTheFirstType) {
    auto first = properties.GetProperty<int>("Game-Count", 3);
    auto second = properties.GetProperty<int>("Game-Count");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), 3);
    EXPECT_EQ(properties.GetPropertyData("Game-Count")->CurrentDataContainerKey(), "Local");
    EXPECT_EQ(created, (std::vector<std::string>{"Game-Count"}));
    EXPECT_EQ(log_.Count("Create Property data 'Game-Count' with default value '3', Data Container 'Local', version '0'"), 1);

    // A request with another value type gets a null pointer instead of a converted value, and the
    // int record stays registered.
    EXPECT_EQ(properties.GetProperty<bool>("Game-Count"), nullptr);
    EXPECT_EQ(log_.Count("Property with Key 'Game-Count' was already created with different type "
                         "'Halvoran.SmartProperty`1[[System.Int32, mscorlib]]'."),
              1);
    EXPECT_EQ(properties.GetPropertyType("Game-Count")->FullName(), "Halvoran.SmartProperty`1[[System.Int32, mscorlib]]");
    // Compares addresses, so TypeOf has to give one and the same object per type.
    EXPECT_EQ(properties.GetPropertyValueType("Game-Count"), &Halvoran::Reflection::TypeOf<std::int32_t>());
    EXPECT_EQ(properties.GetPropertyType("Game-Missing"), nullptr);
}

TEST_F(PropertiesTest, ASecondContainerForAKeyIsRefusedAndTheFirstStays) {
    auto first = properties.GetProperty<int>("Game-Count", 5, "Local");
    // The record was created by a request for Local, so this second request is a conflict and not
    // a move. It still gets the shared object: 5, not its own default 7.
    auto second = properties.GetProperty<int>("Game-Count", 7, "Cloud");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), 5);
    EXPECT_EQ(properties.GetPropertyData("Game-Count")->CurrentDataContainerKey(), "Local");
    EXPECT_EQ(log_.Count("You are trying to access property 'Game-Count' from two different data containers: "
                         "'Local' and 'Cloud'."),
              1);
    EXPECT_TRUE(properties.MovedProperties().empty());
}

TEST_F(PropertiesTest, TheConfiguredContainerWinsOverTheRequestedOne) {
    auto property = properties.GetProperty<int>("Game-Configured", 1, "Local");
    ASSERT_TRUE(property);
    const auto record = properties.GetPropertyData("Game-Configured");
    EXPECT_EQ(record->CurrentDataContainerKey(), "Cloud");
    // Created in the newest form: one version per configured converter.
    EXPECT_EQ(record->Version(), 2u);
    EXPECT_EQ(log_.Count("Trying to get property 'Game-Configured' from container 'Local', but it is configured in "
                         "Data Config with container 'Cloud'. Container 'Cloud' will be used for this property."),
              1);
}

TEST_F(PropertiesTest, AnUnknownContainerGivesAPropertyThatBelongsNowhere) {
    auto property = properties.GetProperty<std::string>("Game-Name", "x", "Nowhere");
    ASSERT_TRUE(property);
    EXPECT_EQ(properties.GetPropertyData("Game-Name")->CurrentDataContainerKey(), "");
    EXPECT_EQ(log_.Count("Attempting to GetProperty 'Game-Name' from data container 'Nowhere', but 'Nowhere' is not "
                         "valid data container. Property will not be saved."),
              1);
    EXPECT_TRUE(properties.GetProperties("Local").Empty());
    EXPECT_TRUE(properties.GetProperties("Nowhere").Empty());

    // Without a configuration there is no default container either.
    Properties unconfigured;
    EXPECT_TRUE(unconfigured.GetProperty<int>("Game-Early"));
    EXPECT_EQ(unconfigured.GetPropertyData("Game-Early")->CurrentDataContainerKey(), "");
}

TEST_F(PropertiesTest, TheTwoArgumentFormsTellDefaultsFromContainers) {
    // A string literal converts to bool as a non-null pointer, giving true. The expected false
    // shows that the literal is taken as the container and the default is the type's own.
    EXPECT_EQ(properties.GetProperty<bool>("Game-Flag", "Cloud")->Value(), false);
    EXPECT_EQ(properties.GetPropertyData("Game-Flag")->CurrentDataContainerKey(), "Cloud");
    // For a string property a second string could be either, so DataContainerKey marks it as the
    // container.
    EXPECT_EQ(properties.GetProperty<std::string>("Game-Text", DataContainerKey("Cloud"))->Value(), "");
    EXPECT_EQ(properties.GetPropertyData("Game-Text")->CurrentDataContainerKey(), "Cloud");
    // A literal 0 is also a null pointer constant, so it could be mistaken for a container name;
    // here it must stay the default value.
    EXPECT_EQ(properties.GetProperty<int>("Game-Zero", 0)->Value(), 0);
    EXPECT_EQ(properties.GetPropertyData("Game-Zero")->CurrentDataContainerKey(), "Local");
}

TEST_F(PropertiesTest, ALoadedValueReachesTheHeldObjectAndItsListeners) {
    auto held = properties.GetProperty<int>("Game-Count", 1, "Cloud");
    std::vector<int> heard;
    held->ValueChanged().Add([&](const int& value) { heard.push_back(value); });

    // Loading writes 9 into the object the caller already holds instead of replacing it, so
    // references and listeners taken earlier stay valid.
    properties.SetPropertyData(Loaded("Game-Count", std::make_shared<SmartProperty<int>>(9), "Cloud"));
    EXPECT_EQ(properties.GetProperty<int>("Game-Count", "Cloud"), held);
    EXPECT_EQ(held->Value(), 9);
    EXPECT_EQ(heard, (std::vector<int>{9}));

    // A new key registers the loaded record itself, without PropertyCreated.
    auto record = Loaded("Game-Stored", std::make_shared<SmartProperty<int>>(4), "Cloud");
    properties.SetPropertyData(record);
    EXPECT_EQ(properties.GetPropertyData("Game-Stored"), record);
    EXPECT_EQ(created, (std::vector<std::string>{"Game-Count"}));

    // A stored value of another type leaves the held one as it is, and goes to its container.
    std::vector<std::string> mismatches;
    auto mismatch = properties.StoredTypeMismatch().Subscribe(
        [&](const std::shared_ptr<PropertyData>& stored, const std::string& asked) {
            mismatches.push_back(stored->LoadingDataContainerKey() + " " + stored->Property()->ToString() + " " + asked);
        });
    // The held int keeps 9 and its loading container Cloud. The event hands over the stored record
    // with the type that was asked for, so a listener sees Local, x and the int type.
    properties.SetPropertyData(Loaded("Game-Count", std::make_shared<SmartProperty<std::string>>("x"), "Local"));
    EXPECT_EQ(held->Value(), 9);
    EXPECT_EQ(properties.GetPropertyData("Game-Count")->LoadingDataContainerKey(), "Cloud");
    ASSERT_EQ(mismatches.size(), 1u);
    EXPECT_NE(mismatches[0].find("Local x Halvoran.SmartProperty`1[[System.Int32"), std::string::npos) << mismatches[0];
}

TEST_F(PropertiesTest, ALoadedValueOfAnotherTypeIsReplacedByTheAskedDefaultOnce) {
    std::vector<std::string> mismatches;
    auto mismatch = properties.StoredTypeMismatch().Subscribe(
        [&](const std::shared_ptr<PropertyData>& stored, const std::string&) {
            mismatches.push_back(stored->Key() + "=" + stored->Property()->ToString());
        });
    properties.SetPropertyData(Loaded("Game-Runs", std::make_shared<SmartProperty<std::string>>("3"), "Cloud"));
    // The stored text 3 is not converted to a number: the asked default 5 takes its place, and the
    // event is the listener's chance to see the old value.
    const auto runs = properties.GetProperty<int>("Game-Runs", 5, "Cloud");
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->Value(), 5);
    EXPECT_EQ(mismatches, (std::vector<std::string>{"Game-Runs=3"}));
    EXPECT_EQ(properties.GetPropertyData("Game-Runs")->CurrentDataContainerKey(), "Cloud");
    // The program's own second type for the key is its error, logged as before.
    EXPECT_FALSE(properties.GetProperty<bool>("Game-Runs", false, "Cloud"));
    EXPECT_EQ(mismatches.size(), 1u);
    EXPECT_EQ(log_.Count("Property with Key 'Game-Runs' was already created with different type"), 1);
    // A loaded value of the asked type is simply taken.
    properties.SetPropertyData(Loaded("Game-Same", std::make_shared<SmartProperty<int>>(7), "Cloud"));
    EXPECT_EQ(properties.GetProperty<int>("Game-Same", 0, "Cloud")->Value(), 7);
    EXPECT_EQ(mismatches.size(), 1u);
}

TEST_F(PropertiesTest, ARequestForAnotherContainerThanTheLoadedOneIsAMove) {
    properties.SetPropertyData(Loaded("Game-Stored", std::make_shared<SmartProperty<int>>(4), "Local"));
    // A loaded record that no request has claimed yet may change container, unlike one created by
    // a request. The loaded 4 wins over the default 0.
    auto property = properties.GetProperty<int>("Game-Stored", 0, "Cloud");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->Value(), 4);
    const auto record = properties.GetPropertyData("Game-Stored");
    EXPECT_EQ(record->CurrentDataContainerKey(), "Cloud");
    EXPECT_EQ(record->LoadingDataContainerKey(), "Local");
    ASSERT_EQ(properties.MovedProperties().size(), 1u);
    // True for both ends of the move: Cloud is the current container, Local the one the record was
    // loaded from.
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("Cloud"));
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("Local"));
    EXPECT_EQ(log_.Count("Changing container for property 'Game-Stored' from 'Local' to 'Cloud' based on request change."),
              1);
}

TEST_F(PropertiesTest, MovingTwiceListsEachRecordOnceAndKeepsTheLoadingContainers) {
    properties.GetProperty<int>("Game-A", 1, "Local");
    properties.GetProperty<int>("Game-B", 2, "Local");
    properties.GetProperty<int>("Game-C", 3, "Cloud");
    EXPECT_FALSE(properties.WasPropertyMovedToOrFromContainer("Local"));

    // The first call brings A and B to Cloud beside C; the second and third carry all three to
    // Local and back. C ends where it started and is still listed, so the list tells that a record
    // was moved at some time, not that its two containers differ.
    properties.MoveProperties("Local", "Cloud");
    properties.MoveProperties("Cloud", "Local");
    properties.MoveProperties("Local", "Cloud");

    ASSERT_EQ(properties.MovedProperties().size(), 3u);
    for (const auto& record : properties.MovedProperties()) {
        SCOPED_TRACE(record->Key());
        EXPECT_EQ(record->CurrentDataContainerKey(), "Cloud");
    }
    // A record created by a request counts its first container as the loading one.
    EXPECT_EQ(properties.GetPropertyData("Game-A")->LoadingDataContainerKey(), "Local");
    EXPECT_EQ(properties.GetPropertyData("Game-C")->LoadingDataContainerKey(), "Cloud");
    EXPECT_EQ(properties.GetProperties("Cloud").Count(), 3u);
}

TEST_F(PropertiesTest, ATemporaryPropertyIsAdoptedByALaterRequestWithoutAMove) {
    auto temporary = properties.GetTemporaryProperty<int>("Game-Temp", 2);
    EXPECT_EQ(properties.GetPropertyData("Game-Temp")->CurrentDataContainerKey(), "");
    EXPECT_EQ(properties.GetTemporaryProperty<int>("Game-Temp", 8), temporary);

    // A temporary record has no container, so there is nothing to move from: the request just
    // assigns Cloud, and the value stays 2, not 5.
    auto adopted = properties.GetProperty<int>("Game-Temp", 5, "Cloud");
    EXPECT_EQ(adopted, temporary);
    EXPECT_EQ(adopted->Value(), 2);
    EXPECT_EQ(properties.GetPropertyData("Game-Temp")->CurrentDataContainerKey(), "Cloud");
    EXPECT_TRUE(properties.MovedProperties().empty());
}

TEST_F(PropertiesTest, TheRunTimeTypedFormCreatesRegisteredValueTypesOnly) {
    const auto& intType = Halvoran::Reflection::TypeOf<std::int32_t>();
    auto property = properties.GetProperty("Game-Dynamic", intType, std::any(std::int32_t{6}), "Cloud");
    ASSERT_TRUE(property);
    EXPECT_EQ(std::any_cast<std::int32_t>(property->GetValueObject()), 6);
    EXPECT_EQ(properties.GetProperty<int>("Game-Dynamic", "Cloud"), std::dynamic_pointer_cast<SmartProperty<int>>(property));
    // An empty default is the value type's default.
    auto empty = properties.GetProperty("Game-DynamicEmpty", Halvoran::Reflection::TypeOf<Halvoran::DateTime>(),
                                        std::any(), "Cloud");
    ASSERT_TRUE(empty);
    EXPECT_EQ(std::any_cast<Halvoran::DateTime>(empty->GetValueObject()), Halvoran::DateTime());

    // A wrong default leaves no record behind; the key stays free for a later request.
    EXPECT_EQ(properties.GetProperty("Game-Wrong", intType, std::any(std::string("x")), "Cloud"), nullptr);
    EXPECT_FALSE(properties.ContainsPropertyKey("Game-Wrong"));
    ASSERT_EQ(errors_.reported.size(), 1u);
    EXPECT_NE(errors_.reported[0].find("Cannot assign value 'x' of type 'System.String' to SmartProperty of type "
                                       "'Halvoran.SmartProperty`1[[System.Int32, mscorlib]]'"),
              std::string::npos);

    struct Unregistered {};
    // A vector of a local struct has no registered way to build a property, so the call reports an
    // error and returns null. The error count is cumulative: this is the second.
    EXPECT_EQ(properties.GetProperty("Game-Unknown", Halvoran::Reflection::TypeOf<std::vector<Unregistered>>(),
                                     std::any(), "Cloud"),
              nullptr);
    ASSERT_EQ(errors_.reported.size(), 2u);
    EXPECT_NE(errors_.reported[1].find("Failed to create SmartProperty of type"), std::string::npos);
    EXPECT_FALSE(properties.ContainsPropertyKey("Game-Unknown"));
}

TEST_F(PropertiesTest, RemovingUnregistersAndTellsOnlyForRegisteredKeys) {
    properties.GetProperty<int>("Game-A", 1);
    EXPECT_TRUE(properties.RemoveProperty("Game-A"));
    // The second removal finds nothing: it returns false and raises no event, so removed still
    // holds one entry.
    EXPECT_FALSE(properties.RemoveProperty("Game-A"));
    EXPECT_FALSE(properties.ContainsPropertyKey("Game-A"));
    EXPECT_EQ(removed, (std::vector<std::string>{"Game-A"}));
    // A new request starts a new record.
    EXPECT_EQ(properties.GetProperty<int>("Game-A", 4)->Value(), 4);
}

TEST(PropertyDataTest, UpdatesAreHeardOnlyWhileSomebodyListensAndFollowANewValueObject) {
    auto first = std::make_shared<SmartProperty<int>>(0);
    PropertyData record("Game-A", first, 0, "Local");
    int updates = 0;
    const auto token = record.AddPropertyUpdatedHandler([&](PropertyData& updated) {
        EXPECT_EQ(&updated, &record);
        ++updates;
    });
    // The record subscribes to its value object once it has a handler itself; the count shows that
    // subscription.
    EXPECT_EQ(first->SmartPropertyValueChanged().Count(), 1u);
    first->SetValue(1);
    EXPECT_EQ(updates, 1);

    auto second = std::make_shared<SmartProperty<int>>(0);
    // The subscription moves along with the value object. Setting 2 on the old one is not heard,
    // setting 3 on the new one is, so updates goes from 1 to 2; the replacement itself raised no
    // update.
    record.SetProperty(second);
    EXPECT_EQ(first->SmartPropertyValueChanged().Count(), 0u);
    first->SetValue(2);
    second->SetValue(3);
    EXPECT_EQ(updates, 2);

    EXPECT_TRUE(record.RemovePropertyUpdatedHandler(token));
    // With the last handler gone the record drops its subscription, so setting 4 leaves updates as
    // it was.
    EXPECT_EQ(second->SmartPropertyValueChanged().Count(), 0u);
    second->SetValue(4);
    EXPECT_EQ(updates, 2);
}
