/*
 * Supplies the records that the binary serializer tests write and read, and the function that
 * enters them in the global registry. Each record lists its fields in a HALVORAN_FIELDS block, and
 * the registration gives the class the name it is stored under. Both are needed before a record
 * can be written. A fixture therefore calls the registration before its first test, and a new
 * record has to be added there too.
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
#include "framework/properties/SmartProperty.h"
#include "base/time/TimeSpan.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeOf.h"

// Records for the binary serializer's tests, registered into the global registry as an area's
// RegisterXxxTypes would.
namespace BinaryTests {

// The second half of each stored type name, as in "BinaryTests.Point, Halvoran.Tests.Binary". The
// streams built by hand spell it out, so a change here has to be made there as well.
inline constexpr const char* TestAssembly = "Halvoran.Tests.Binary";

// Blue lies outside the range of a byte: cut down to eight bits, 300 would come back as 44.
enum class Color : std::int32_t { Red = 1, Green = 2, Blue = 300 };
HALVORAN_ENUM(Color, Red, Green, Blue)

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    HALVORAN_FIELDS(Point) {
        HALVORAN_FIELD(x);
        HALVORAN_FIELD(y);
    }
};

struct Pair {
    std::shared_ptr<Point> first;
    std::shared_ptr<Point> second;
    HALVORAN_FIELDS(Pair) {
        HALVORAN_FIELD(first);
        HALVORAN_FIELD(second);
    }
};

struct Maybe {
    std::optional<std::int32_t> value;
    HALVORAN_FIELDS(Maybe) { HALVORAN_FIELD(value); }
};

// The defaulted comparison covers each member, so a field added here but left out of the field
// list makes the round trip fail as soon as a test gives it a value other than its default.
struct AllScalars {
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t octet = 0;
    char16_t letter = 0;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    std::int32_t intValue = 0;
    std::uint32_t uintValue = 0;
    std::int64_t longValue = 0;
    std::uint64_t ulongValue = 0;
    float single = 0;
    double dbl = 0;
    std::string text;
    Color color = Color::Red;
    Halvoran::DateTime when;
    Halvoran::TimeSpan span;
    friend bool operator==(const AllScalars&, const AllScalars&) = default;
    HALVORAN_FIELDS(AllScalars) {
        HALVORAN_FIELD(flag);
        HALVORAN_FIELD(tiny);
        HALVORAN_FIELD(octet);
        HALVORAN_FIELD(letter);
        HALVORAN_FIELD(shortValue);
        HALVORAN_FIELD(ushortValue);
        HALVORAN_FIELD(intValue);
        HALVORAN_FIELD(uintValue);
        HALVORAN_FIELD(longValue);
        HALVORAN_FIELD(ulongValue);
        HALVORAN_FIELD(single);
        HALVORAN_FIELD(dbl);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(color);
        HALVORAN_FIELD(when);
        HALVORAN_FIELD(span);
    }
};

// One field per rule of what is stored.
class FieldRules {
public:
    // The values a reader starts from. Fields that are not stored keep their defaults, here 30 for
    // hidden and 40 for excluded.
    FieldRules() = default;
    FieldRules(int a, int b, int c, int d) : shown(a), kept(b), hidden(c), excluded(d) {}
    int Shown() const { return shown; }
    int Kept() const { return kept; }
    int Hidden() const { return hidden; }
    int Excluded() const { return excluded; }

    int shown = 10;

private:
    int kept = 20;
    int hidden = 30;

public:
    int excluded = 40;

    HALVORAN_FIELDS(FieldRules) {
        HALVORAN_FIELD(shown);
        // Access is stated by hand with NonPublic(), so it has to follow the private section
        // above. A non-public field is stored if it carries the SerializeField mark, which hidden
        // lacks.
        HALVORAN_FIELD(kept).NonPublic().Mark<Halvoran::SerializeFieldAttribute>();
        HALVORAN_FIELD(hidden).NonPublic();
        HALVORAN_FIELD(excluded).Mark<Halvoran::NonSerializedAttribute>();
    }
};

// The virtual destructor makes the class polymorphic, which dynamic_pointer_cast in the tests
// requires.
struct Animal {
    virtual ~Animal() = default;
    std::int32_t legs = 4;
    HALVORAN_FIELDS(Animal) { HALVORAN_FIELD(legs); }
};

// Lists just its own field; legs stays in Animal's list, and Base<Animal>() at registration
// connects the two.
struct Dog : Animal {
    std::string breed;
    HALVORAN_FIELDS(Dog) { HALVORAN_FIELD(breed); }
};

// A graph with shared nodes and cycles.
struct Node {
    std::string name;
    std::shared_ptr<Node> next;
    std::vector<std::shared_ptr<Node>> children;
    HALVORAN_FIELDS(Node) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(next);
        HALVORAN_FIELD(children);
    }
};

struct Nested {
    std::vector<std::vector<std::int32_t>> grid;
    Halvoran::OrderedMap<std::string, Point> places;
    std::map<std::int32_t, std::string> byNumber;
    std::vector<std::shared_ptr<Animal>> animals;
    std::optional<Point> maybePoint;
    Halvoran::SmartProperty<std::int32_t> observed;
    HALVORAN_FIELDS(Nested) {
        HALVORAN_FIELD(grid);
        HALVORAN_FIELD(places);
        HALVORAN_FIELD(byNumber);
        HALVORAN_FIELD(animals);
        HALVORAN_FIELD(maybePoint);
        HALVORAN_FIELD(observed);
    }
};

// Known before under another namespace and assembly.
struct Renamed {
    std::int32_t value = 0;
    HALVORAN_FIELDS(Renamed) { HALVORAN_FIELD(value); }
};

// A record whose class no longer has some of the members stored for it.
struct Trimmed {
    std::int32_t kept = 0;
    // Starts at 5 rather than 0, so a test can tell a member left alone from one that was assigned
    // an empty value.
    std::int32_t untouched = 5;
    HALVORAN_FIELDS(Trimmed) {
        HALVORAN_FIELD(kept);
        HALVORAN_FIELD(untouched);
    }
};

// Never registered: it has no name to be stored under.
struct Unregistered {
    std::int32_t value = 0;
    HALVORAN_FIELDS(Unregistered) { HALVORAN_FIELD(value); }
};

struct Shelter {
    std::shared_ptr<Animal> resident;
    HALVORAN_FIELDS(Shelter) { HALVORAN_FIELD(resident); }
};

// Works on the one global registry and is called by more than one fixture, so it can run
// repeatedly in a process. Unregistered has to stay out of it, because tests expect writing that
// type to fail.
inline void RegisterBinaryTestTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    registry.Enum<Color>("BinaryTests.Color", TestAssembly);
    registry.Class<Point>("BinaryTests.Point", TestAssembly);
    registry.Class<Pair>("BinaryTests.Pair", TestAssembly);
    registry.Class<Maybe>("BinaryTests.Maybe", TestAssembly);
    registry.Class<AllScalars>("BinaryTests.AllScalars", TestAssembly);
    registry.Class<FieldRules>("BinaryTests.FieldRules", TestAssembly);
    registry.Class<Animal>("BinaryTests.Animal", TestAssembly);
    // Without the base a Dog could not be accepted where a pointer to Animal is declared, as in
    // Nested and Shelter.
    registry.Class<Dog>("BinaryTests.Dog", TestAssembly).Base<Animal>();
    registry.Class<Node>("BinaryTests.Node", TestAssembly);
    registry.Class<Nested>("BinaryTests.Nested", TestAssembly);
    // The former name includes its assembly, exactly as older data holds it in the types table.
    registry.Class<Renamed>("BinaryTests.Renamed", TestAssembly)
        .FormerlyKnownAs("OldGame.Records.RenamedRecord, OldGame.Assembly");
    registry.Class<Trimmed>("BinaryTests.Trimmed", TestAssembly);
    registry.Class<Shelter>("BinaryTests.Shelter", TestAssembly);
}

}  // namespace BinaryTests
