/*
 * Declares small records with known default values and one function that registers the types the
 * mapper looks up by name or by base. Records list their mapped fields through HALVORAN_FIELDS,
 * and the order of that list is the order of the members in the JSON text the tests compare. The
 * defaults double as expected values, so changing one, or moving a field in its list, breaks exact
 * strings in the tests. RegisterMappingTypes has to run before the mapping is used; the test
 * fixtures call it from SetUpTestSuite.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/OrderedMap.h"
#include "framework/properties/PropertyTree.h"
#include "base/time/TimeSpan.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "framework/serialization/json/JsonMapperAttributes.h"

// Records as the program's areas declare them, for the object mapping tests.
namespace MappingTests {

using namespace Halvoran::Serialization::Json;
// Second half of a type name in JSON: Dog is written as "MappingTests.Dog, Halvoran.Tests".
inline constexpr const char* TestAssembly = "Halvoran.Tests";

struct Base {
    int baseValue = 7;
    HALVORAN_FIELDS(Base) { HALVORAN_FIELD(baseValue); }
};

// Which fields the mapping takes.
class Selection : public Base {
public:
    int x = 5;
    int skipped = 9;
    int transient = 1;
    int kept = 2;
    const std::string& Y() const { return y; }

private:
    std::string hidden = "h";
    std::string y = "a";

public:
    HALVORAN_FIELDS(Selection) {
        HALVORAN_FIELD(x);
        // Listed but marked out, in both directions: text that says "skipped":0 leaves the 9 in
        // place.
        HALVORAN_FIELD(skipped).Mark<DontSerializeToJsonAttribute>();
        HALVORAN_FIELD(transient).Mark<Halvoran::NonSerializedAttribute>();
        // The serialize mark wins over the non-serialized one, so kept is written while transient,
        // with only the latter, is not.
        HALVORAN_FIELD(kept).Mark<Halvoran::NonSerializedAttribute>().Mark<SerializeToJsonAttribute>();
        // A non-public field needs the serialize mark to be taken; hidden has none and stays out,
        // y has it and is mapped.
        HALVORAN_FIELD(hidden).NonPublic();
        HALVORAN_FIELD(y).NonPublic().Mark<SerializeToJsonAttribute>();
    }
};

// Fast is 3 although it stands second, so writing a member's position (1) instead of its value
// would show.
enum class Speed { Slow, Fast = 3 };
HALVORAN_ENUM(Speed, Slow, Fast)
// Registered with SerializeToJsonAsString on the type.
enum class Tint : std::uint8_t { Red, Blue };
HALVORAN_ENUM(Tint, Red, Blue)

struct Enums {
    Speed plain = Speed::Fast;
    // Same type and value as plain; only the mark on the field makes this one "Fast" and the other
    // 3.
    Speed named = Speed::Fast;
    Tint tint = Tint::Blue;
    HALVORAN_FIELDS(Enums) {
        HALVORAN_FIELD(plain);
        HALVORAN_FIELD(named).Mark<SerializeToJsonAsStringAttribute>();
        HALVORAN_FIELD(tint);
    }
};

struct Aliased {
    int count = 4;
    bool flag = true;
    HALVORAN_FIELDS(Aliased) {
        HALVORAN_FIELD(count).Mark<SerializeToJsonAsAttribute>("k");
        HALVORAN_FIELD(flag).Mark<SerializeToJsonAsStringAttribute>();
    }
};

struct IAnimal {
    virtual ~IAnimal() = default;
    virtual std::string Sound() const = 0;
};

struct Dog : IAnimal {
    std::string name = "rex";
    int age = 3;
    std::string Sound() const override { return "woof"; }
    HALVORAN_FIELDS(Dog) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(age);
    }
};

struct Cat : IAnimal {
    int lives = 9;
    std::string Sound() const override { return "meow"; }
    HALVORAN_FIELDS(Cat) { HALVORAN_FIELD(lives); }
};

// Registered, but no animal.
struct Rock {
    int weight = 100;
    HALVORAN_FIELDS(Rock) { HALVORAN_FIELD(weight); }
};

// The first three fields are declared with the abstract type, so their JSON has to name the
// concrete class. keeperDog is declared as Dog and holds a Dog, so it is written without a type
// name.
struct Zoo {
    std::shared_ptr<IAnimal> star;
    std::vector<std::shared_ptr<IAnimal>> animals;
    Halvoran::OrderedMap<std::string, std::shared_ptr<IAnimal>> byName;
    std::shared_ptr<Dog> keeperDog;
    HALVORAN_FIELDS(Zoo) {
        HALVORAN_FIELD(star);
        HALVORAN_FIELD(animals);
        HALVORAN_FIELD(byName);
        HALVORAN_FIELD(keeperDog);
    }
};

struct Scalars {
    char16_t letter = u'A';
    int number = 4;
    std::string text = "x";
    // The last argument, 123, does not appear in the written text, which stops at whole seconds:
    // 2024-03-05T14:07:09.
    Halvoran::DateTime when{2024, 3, 5, 14, 7, 9, 123};
    // One day and two hours, written as "1.02:00:00".
    Halvoran::TimeSpan span{1, 2, 0, 0};
    HALVORAN_FIELDS(Scalars) {
        HALVORAN_FIELD(letter);
        HALVORAN_FIELD(number);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(when);
        HALVORAN_FIELD(span);
    }
};

struct Dictionaries {
    // 2 stands before 1, so a mapping that sorted the keys would give a different text.
    Halvoran::OrderedMap<int, std::string> byNumber{{2, "b"}, {1, "a"}};
    Halvoran::OrderedMap<Speed, int> bySpeed{{Speed::Fast, 1}};
    // A date is not accepted as a dictionary key: this field is written as null and one error is
    // logged.
    std::map<Halvoran::DateTime, int> byDate{{Halvoran::DateTime(2020, 1, 1), 1}};
    HALVORAN_FIELDS(Dictionaries) {
        HALVORAN_FIELD(byNumber);
        HALVORAN_FIELD(bySpeed);
        HALVORAN_FIELD(byDate);
    }
};

struct Inner {
    int a = 0;
    std::vector<int> values;
    HALVORAN_FIELDS(Inner) {
        HALVORAN_FIELD(a);
        HALVORAN_FIELD(values);
    }
    // Lets the tests compare inner, inners and named as whole values.
    friend bool operator==(const Inner&, const Inner&) = default;
};

struct Outer {
    Inner inner;
    std::vector<Inner> inners;
    // Both optionals are always written: one holding 0 gives 0, an empty one gives null.
    std::optional<int> maybe;
    std::optional<int> absent;
    Halvoran::OrderedMap<std::string, Inner> named;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> words;
    bool flag = false;
    double ratio = 0;
    float single = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    Speed speed = Speed::Slow;
    HALVORAN_FIELDS(Outer) {
        HALVORAN_FIELD(inner);
        HALVORAN_FIELD(inners);
        HALVORAN_FIELD(maybe);
        HALVORAN_FIELD(absent);
        HALVORAN_FIELD(named);
        HALVORAN_FIELD(grid);
        HALVORAN_FIELD(words);
        HALVORAN_FIELD(flag);
        HALVORAN_FIELD(ratio);
        HALVORAN_FIELD(single);
        HALVORAN_FIELD(big);
        HALVORAN_FIELD(small);
        HALVORAN_FIELD(speed);
    }
};

// Maps itself to one leaf.
struct Custom : ICustomJsonSerialization {
    int secret = 0;
    // The value is doubled here and halved in Deserialize, so 21 is stored as "42" and comes back
    // as 21. A mapping that went round these two methods would not produce that text.
    std::shared_ptr<Halvoran::PropertyTree> Serialize() const override {
        auto tree = std::make_shared<Halvoran::PropertyTree>();
        tree->AddProperty("v", std::to_string(secret * 2));
        return tree;
    }
    void Deserialize(const std::shared_ptr<Halvoran::PropertyTree>& tree) override {
        // Needs a leaf "v" that starts with a number; std::stoi throws on other text.
        secret = std::stoi(tree->GetProperty("v")->Value()) / 2;
    }
};

struct Completed : Halvoran::IDeserializationCallback {
    int value = 0;
    // Left out of the field list, so JSON neither sets nor shows it; it changes only when the
    // callback runs.
    int calls = 0;
    void OnDeserialization(const void*) override { ++calls; }
    HALVORAN_FIELDS(Completed) { HALVORAN_FIELD(value); }
};

struct Holder {
    Custom custom;
    std::shared_ptr<Completed> completed;
    std::shared_ptr<Halvoran::PropertyTree> extra;
    HALVORAN_FIELDS(Holder) {
        HALVORAN_FIELD(custom);
        HALVORAN_FIELD(completed);
        HALVORAN_FIELD(extra);
    }
};

inline void RegisterMappingTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    registry.Enum<Speed>("MappingTests.Speed", TestAssembly);
    // The mark sits on the type, so a Tint field is written by name without a mark of its own.
    registry.Enum<Tint>("MappingTests.Tint", TestAssembly).Mark<SerializeToJsonAsStringAttribute>();
    registry.Interface<IAnimal>("MappingTests.IAnimal", TestAssembly);
    // Text stored under the former name still resolves to Dog.
    registry.Class<Dog>("MappingTests.Dog", TestAssembly).Implements<IAnimal>().FormerlyKnownAs("Old.Zoo.Hound, Old.Zoo");
    registry.Class<Cat>("MappingTests.Cat", TestAssembly).Implements<IAnimal>();
    // No Implements<IAnimal> here: the name is found, but the class does not fit an IAnimal slot.
    registry.Class<Rock>("MappingTests.Rock", TestAssembly);
    registry.Class<Custom>("MappingTests.Custom", TestAssembly).Implements<ICustomJsonSerialization>();
    registry.Class<Completed>("MappingTests.Completed", TestAssembly).Implements<Halvoran::IDeserializationCallback>();
    registry.Class<Base>("MappingTests.Base", TestAssembly);
    // Selection's field list does not name baseValue; the link to Base is declared here, and the
    // tests expect baseValue after Selection's own fields.
    registry.Class<Selection>("MappingTests.Selection", TestAssembly).Base<Base>();
}

}  // namespace MappingTests
