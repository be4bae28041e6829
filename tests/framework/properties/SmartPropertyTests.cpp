/*
 * Checks when a SmartProperty counts a write as a change, in which order it then notifies, and how
 * it handles untyped values and texts. RecordedProperty writes the virtual hook and the three
 * events into one list, so a single change gives four entries in a fixed order. Tests that expect
 * no change look for an empty list.
 */
#include "framework/properties/SmartProperty.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using Halvoran::ISmartProperty;
using Halvoran::SmartProperty;
using Strings = std::vector<std::string>;

namespace {

// Records every notification of a property, the hook included, in the order they come.
template <typename T>
class RecordedProperty : public SmartProperty<T> {
public:
    // The base takes the start value before the handlers are attached, so that value leaves no
    // entry. The handlers capture this, so the object must stay where it was built.
    explicit RecordedProperty(T value = T{}) : SmartProperty<T>(std::move(value)) {
        this->ValueChanged().Add([this](const T& v) { events.push_back("changed " + Text(v)); });
        this->ValueChangedFrom().Add(
            [this](const T& v, const T& old) { events.push_back("from " + Text(v) + " " + Text(old)); });
        this->SmartPropertyValueChanged().Add([this](ISmartProperty& p) {
            // The pointer is converted to the interface first, because that part of the object may
            // have another address than the whole.
            events.push_back(std::string("untyped ") + (&p == static_cast<ISmartProperty*>(this) ? "self" : "other"));
        });
    }
    Strings events;

protected:
    void ValueChange() override { events.push_back("hook " + Text(this->Value())); }

private:
    static std::string Text(const T& v) { return Halvoran::Detail::ValueText(v); }
};

TEST(SmartPropertyTest, AChangeStoresFirstThenNotifiesInOrder) {
    RecordedProperty<bool> property(false);
    bool seen = false;
    property.ValueChanged().Add([&](const bool&) { seen = property.Value(); });
    property.SetValue(true);
    EXPECT_EQ(property.events,
              (Strings{"hook True", "changed True", "from True False", "untyped self"}));
    EXPECT_TRUE(seen);
}

TEST(SmartPropertyTest, AnEqualValueChangesNothing) {
    RecordedProperty<std::string> text("abc");
    text.SetValue(std::string("ab") + "c");
    RecordedProperty<double> number(std::numeric_limits<double>::quiet_NaN());
    // NaN is not equal to itself under ==, so a plain comparison would report a change on each
    // such write. The property has to treat NaN as equal to NaN.
    number.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(number.Update(std::nan("1")));
    auto shared = std::make_shared<std::string>("x");
    RecordedProperty<std::shared_ptr<std::string>> reference(shared);
    reference.SetValue(shared);
    EXPECT_TRUE(text.events.empty());
    EXPECT_TRUE(number.events.empty());
    EXPECT_TRUE(reference.events.empty());
    // Other objects with equal content are a change for pointers: identity is their equality.
    reference.SetValue(std::make_shared<std::string>("x"));
    EXPECT_EQ(reference.events.size(), 4u);
}

TEST(SmartPropertyTest, AHandlerSettingAgainRunsANestedSequence) {
    SmartProperty<int> property(0);
    Strings events;
    property.ValueChanged().Add([&](const int& v) {
        events.push_back("first " + std::to_string(v));
        // The condition also ends the recursion, since the nested call arrives with 2.
        if (v == 1) property.SetValue(2);
    });
    property.ValueChanged().Add([&](const int& v) { events.push_back("second " + std::to_string(v)); });
    property.ValueChangedFrom().Add(
        [&](const int& v, const int& old) {
            events.push_back("from " + std::to_string(v) + "<" + std::to_string(old));
        });
    property.SetValue(1);
    EXPECT_EQ(property.Value(), 2);
    // Setting 2 inside the first handler runs a full sequence before the outer one goes on. The
    // outer one then still passes its own values, so the last entries are "second 1" and "from
    // 1<0" although the property already holds 2.
    EXPECT_EQ(events, (Strings{"first 1", "first 2", "second 2", "from 2<1", "second 1", "from 1<0"}));
}

TEST(SmartPropertyTest, UpdateStoresSilentlyUntilTheUpdateEventIsSent) {
    RecordedProperty<int> property(3);
    EXPECT_FALSE(property.Update(3));
    EXPECT_TRUE(property.Update(4));
    EXPECT_EQ(property.Value(), 4);
    EXPECT_TRUE(property.events.empty());
    // The caller supplies the old value, since Update has already overwritten it; the new one, 4,
    // is read from the property.
    property.SendUpdateEvent(3);
    EXPECT_EQ(property.events, (Strings{"hook 4", "changed 4", "from 4 3", "untyped self"}));
}

TEST(SmartPropertyTest, UntypedWritesConvertOrFailBeforeStoring) {
    RecordedProperty<int> number(1);
    ISmartProperty& untypedNumber = number;
    untypedNumber.SetValueObject(std::any(5));
    EXPECT_EQ(number.Value(), 5);
    EXPECT_EQ(std::any_cast<int>(untypedNumber.GetValueObject()), 5);
    // The stored type has to match exactly: the text "5" is not parsed and a long is not narrowed.
    // An empty any stands for null, which an int cannot hold.
    EXPECT_THROW(untypedNumber.SetValueObject(std::any(std::string("5"))), Halvoran::InvalidCastException);
    EXPECT_THROW(untypedNumber.SetValueObject(std::any(5L)), Halvoran::InvalidCastException);
    EXPECT_THROW(untypedNumber.SetValueObject(std::any()), Halvoran::NullReferenceException);
    EXPECT_EQ(number.Value(), 5);
    // Four entries come from the one write that succeeded, and the three failed ones added none.
    EXPECT_EQ(number.events.size(), 4u);

    RecordedProperty<std::shared_ptr<std::string>> reference(std::make_shared<std::string>("x"));
    ISmartProperty& untypedReference = reference;
    // For a pointer type the empty any is a valid null, and it counts as a change.
    untypedReference.SetValueObject(std::any());
    EXPECT_EQ(reference.Value(), nullptr);
    EXPECT_EQ(reference.events.back(), "untyped self");
    EXPECT_THROW(untypedReference.SetValueObject(std::any(7)), Halvoran::InvalidCastException);
}

TEST(SmartPropertyTest, TextsAndDefaults) {
    EXPECT_EQ(SmartProperty<std::shared_ptr<std::string>>().ToString(), "null");
    EXPECT_EQ(SmartProperty<std::shared_ptr<std::string>>(std::make_shared<std::string>("t")).ToString(), "t");
    EXPECT_EQ(SmartProperty<bool>(true).ToString(), "True");
    EXPECT_EQ(SmartProperty<int>(-42).ToString(), "-42");
    EXPECT_EQ(SmartProperty<std::string>("plain").ToString(), "plain");
    // Records without a text of their own can be held too.
    SmartProperty<std::shared_ptr<std::vector<int>>> record(std::make_shared<std::vector<int>>(3));
    EXPECT_EQ(record.Value()->size(), 3u);
    (void)record.ToString();

    std::shared_ptr<SmartProperty<int>> none;
    // A missing property reads as the default of its value type, 0 here and false for bool.
    EXPECT_EQ(Halvoran::ValueOrDefault(none), 0);
    EXPECT_FALSE(Halvoran::ValueOrDefault(std::shared_ptr<SmartProperty<bool>>()));
    SmartProperty<int> seven(7);
    int converted = seven;
    EXPECT_EQ(converted, 7);
}

}  // namespace
