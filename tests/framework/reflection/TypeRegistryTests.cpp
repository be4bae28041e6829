/*
 * Checks how C++ types get their platform names, fields and enum members, and how a registry finds
 * them by name. A declaration made through any TypeRegistry holds for the whole program and is
 * read back through TypeOf, while a registry keeps its own list of types and its own table of
 * former names. Because declarations are shared, the empty record types serve one test each, and
 * tests that need a first declaration hold a RegistrationScope that takes it back. The last test
 * works on the global registry instead and resolves names as stored data spells them.
 */
#include "framework/reflection/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/RegistrationScope.h"
#include "framework/reflection/ReflectionTestTypes.h"
#include "support/LogCapture.h"

using Halvoran::Reflection::TypeInfo;
using Halvoran::Reflection::TypeKind;
using Halvoran::Reflection::TypeOf;
using Halvoran::Reflection::TypeRegistry;
using Halvoran::Utility::ReflectionUtility;

namespace RegistryTests {

// Empty types that serve as distinct identities for TypeOf. A test that needs a fresh type should
// add its own here: a declaration outlives the registry that made it, and a second name for the
// same type is refused.
struct PlainRecord {};
struct SameNameInOtherUnit {};
struct IgnoredType {};
struct Renamed {};
struct AlsoRenamed {};

// The explicit 4 leaves a gap, so the values are 0, 4 and 5. A lookup that confused a member's
// position with its value would find Grumpy under 2 instead of 5.
enum class Mood : std::int16_t { Calm, Cheerful = 4, Grumpy };
// Lists the names without values; the test expects 4 for Cheerful and 5 for Grumpy all the same,
// so the numbers come from the enum itself.
HALVORAN_ENUM(Mood, Calm, Cheerful, Grumpy)

struct FieldHolder {
    // A mark of this test's own, set on count, to show that a field's marks are found by their C++
    // type.
    class NoteMark : public Halvoran::Attribute {};

    int count = 1;
    // Starts at a value other than the 9 written in the test, so that write is a real change for
    // the listeners.
    Halvoran::SmartProperty<int> observed{5};

    // Lets the test see the private string without going through reflection.
    std::string Secret() const { return secret; }

private:
    std::string secret = "s";

public:
    // Stands inside the class, which is what lets the list name the private secret. NonPublic
    // affects what IsPublic reports; reading and writing through the field still work.
    HALVORAN_FIELDS(FieldHolder) {
        HALVORAN_FIELD(count).Mark<NoteMark>();
        HALVORAN_FIELD(observed);
        HALVORAN_FIELD(secret).NonPublic();
    }
};

// Registered only by the tests below, after containers over them were named.
struct LateRecord {};
// Kept apart from LateRecord, so that the dictionary key can still be without a name after
// LateRecord has been registered.
struct LateKey {};
struct LateArgument {};

// An open template with one parameter, matching the `1 in the name it is registered under. A
// closed form such as Holder<X> takes its name from that definition and from the name of X.
template <typename T>
struct Holder {
    T held{};
};

// A class of another layer that lists no fields of its own: its value is reached through
// accessors only.
class Gauge {
public:
    int Level() const { return level_; }
    // Counts its calls, so a test can tell a write through the setter from one made straight into
    // level_, and can see that a read does not call it.
    void SetLevel(int level) {
        level_ = level;
        ++writes;
    }
    int writes = 0;

private:
    int level_ = 0;
};

// A separate type, because its fields must be asked for before any list is given. Gauge cannot
// serve: its list is declared by another test without a scope and stays declared.
class GaugeAskedEarly : public Gauge {};

// Carries its field list inside the class, so that giving it another one at registration can be
// shown to fail.
struct ListedRecord {
    int value = 0;
    HALVORAN_FIELDS(ListedRecord) { HALVORAN_FIELD(value); }
};

// A record of the global registry, renamed since data was stored under its old name.
struct LanePin {
    int standing = 1;
    HALVORAN_FIELDS(LanePin) { HALVORAN_FIELD(standing); }
};

}  // namespace RegistryTests

using namespace RegistryTests;

TEST(TypeRegistryTest, FirstTypeWithAFullNameWinsAndIgnoredAssembliesStayOut) {
    // The ignored assemblies are fixed at construction and compared with the second argument of
    // Class.
    TypeRegistry registry({"Ignored.Unit"});
    registry.Class<PlainRecord>("Registry.Shared", "First.Unit");
    // The full name is taken already, so this registry leaves the type out, although its assembly
    // differs. Not even the qualified name with Second.Unit finds it afterwards.
    registry.Class<SameNameInOtherUnit>("Registry.Shared", "Second.Unit");
    registry.Class<IgnoredType>("Registry.Ignored", "Ignored.Unit");

    ASSERT_EQ(registry.Types().size(), 1u);
    EXPECT_EQ(registry.FindByFullName("Registry.Shared"), &TypeOf<PlainRecord>());
    EXPECT_EQ(registry.FindByQualifiedName("Registry.Shared, Second.Unit"), nullptr);
    EXPECT_EQ(registry.FindByFullName("Registry.Ignored"), nullptr);
    EXPECT_TRUE(registry.IsIgnoredAssembly("Ignored.Unit"));
    // Both types are still declared for the whole program.
    EXPECT_EQ(TypeOf<SameNameInOtherUnit>().QualifiedName(), "Registry.Shared, Second.Unit");
}

TEST(TypeRegistryTest, RegisteringAgainKeepsTheDeclarationAndRefusesAnotherName) {
    TypeRegistry first;
    TypeRegistry second;
    first.Class<Renamed>("Registry.Renamed", "Unit").FormerlyKnownAs("Registry.Old");
    // A second registry takes the same declaration; the repeated marks change nothing.
    second.Class<Renamed>("Registry.Renamed", "Unit").FormerlyKnownAs("Registry.Old");
    EXPECT_EQ(TypeOf<Renamed>().GetMarks<Halvoran::FormerlyKnownAsAttribute>().size(), 1u);
    // The former name is entered in the second registry's own table as well, mapped to the present
    // qualified name, even though the mark existed on the type before.
    EXPECT_EQ(second.FormerNames().at("Registry.Old"), "Registry.Renamed, Unit");
    // The name is part of the shared declaration, so another full name for the same C++ type is an
    // error rather than an alias.
    EXPECT_THROW(second.Class<Renamed>("Registry.Other", "Unit"), Halvoran::InvalidOperationException);
}

TEST(TypeRegistryTest, AFormerNameGivenTwiceIsADuplicateKey) {
    TypeRegistry registry;
    registry.Class<AlsoRenamed>("Registry.AlsoRenamed", "Unit").FormerlyKnownAs("Registry.Taken");
    // A type may have several former names; this second one is accepted because its key is new.
    registry.AddFormerName("Registry.Free", "Registry.AlsoRenamed, Unit");
    // The target is the same type as before, so it is the repeated key alone that is refused. An
    // entry is neither overwritten nor quietly skipped.
    EXPECT_THROW(registry.AddFormerName("Registry.Taken", "Registry.AlsoRenamed, Unit"), Halvoran::ArgumentException);
}

TEST(TypeInfoTest, BuiltInAndContainerTypesCarryPlatformNames) {
    // A container's name is its generic name, a backtick with the number of arguments, and the
    // qualified name of each argument in brackets of its own. OrderedMap and std::map share the
    // kind Dictionary but differ in name: the first is the plain dictionary, the second the sorted
    // one.
    struct Case {
        const TypeInfo& type;
        TypeKind kind;
        const char* qualifiedName;
    } cases[] = {
        {TypeOf<bool>(), TypeKind::Boolean, "System.Boolean, mscorlib"},
        {TypeOf<std::uint16_t>(), TypeKind::UInt16, "System.UInt16, mscorlib"},
        {TypeOf<float>(), TypeKind::Single, "System.Single, mscorlib"},
        {TypeOf<Halvoran::TimeSpan>(), TypeKind::TimeSpan, "System.TimeSpan, mscorlib"},
        {TypeOf<std::vector<std::string>>(), TypeKind::List,
         "System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib"},
        {TypeOf<Halvoran::OrderedMap<std::string, int>>(), TypeKind::Dictionary,
         "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Int32, mscorlib]], mscorlib"},
        {TypeOf<std::map<int, bool>>(), TypeKind::Dictionary,
         "System.Collections.Generic.SortedDictionary`2[[System.Int32, mscorlib],[System.Boolean, mscorlib]], "
         "mscorlib"},
        {TypeOf<std::optional<double>>(), TypeKind::Optional, "System.Nullable`1[[System.Double, mscorlib]], mscorlib"},
        {TypeOf<std::shared_ptr<ReflectionTests::IShape>>(), TypeKind::Pointer, "ReflectionTests.IShape, Halvoran.Tests"},
    };
    // Needed for the pointer row: a shared_ptr carries the name of its pointee, so IShape must be
    // registered before the loop reads that name. The table above can be built earlier, since it
    // holds references and asks for no names.
    ReflectionTests::RegisterTestTypes();
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.Kind(), c.kind) << c.qualifiedName;
        EXPECT_EQ(c.type.QualifiedName(), c.qualifiedName);
    }
}

TEST(TypeInfoTest, EnumMembersComeFromTheEnumDeclaration) {
    const TypeInfo& mood = TypeOf<Mood>();
    ASSERT_EQ(mood.EnumMembers().size(), 3u);
    EXPECT_EQ(mood.FindEnumMember("Cheerful")->value, 4);
    // The number is a member's value, not its index: 5 is Cheerful plus one.
    EXPECT_EQ(mood.FindEnumMember(5)->name, "Grumpy");
    // Names are matched with their case, and a name that is not found gives null rather than an
    // exception.
    EXPECT_EQ(mood.FindEnumMember("cheerful"), nullptr);
    Mood value = Mood::Calm;
    // The scalar is passed as a 64-bit integer although the enum is stored in 16 bits; SetScalar
    // writes it at the enum's own width, and 5 arrives as Grumpy.
    EXPECT_TRUE(mood.SetScalar(&value, std::int64_t{5}));
    EXPECT_EQ(value, Mood::Grumpy);
}

TEST(TypeInfoTest, FieldsReadAndWriteDirectAndObservedStorage) {
    const TypeInfo& type = TypeOf<FieldHolder>();
    // The private field counts too: visibility is a property of a field here, not a reason to
    // leave it out.
    ASSERT_EQ(type.Fields().size(), 3u);
    const auto* count = type.FindField("count");
    const auto* observed = type.FindField("observed");
    const auto* secret = type.FindField("secret");
    EXPECT_TRUE(count->Has<FieldHolder::NoteMark>());
    EXPECT_TRUE(count->IsPublic());
    EXPECT_FALSE(secret->IsPublic());
    // An observable field is described by its content type.
    EXPECT_EQ(&observed->FieldType(), &TypeOf<int>());

    FieldHolder holder;
    std::vector<int> heard;
    holder.observed.ValueChanged().Add([&](const int& v) { heard.push_back(v); });
    // The callback receives a pointer to a value of the field's type, here int and not the
    // SmartProperty around it. The value it leaves there reaches the property in a way that its
    // listeners hear.
    observed->Write(type, &holder, [](void* value) { *static_cast<int*>(value) = 9; });
    secret->Write(type, &holder, [](void* value) { *static_cast<std::string*>(value) = "changed"; });
    int read = 0;
    observed->Read(type, &holder, [&](const void* value) { read = *static_cast<const int*>(value); });
    EXPECT_EQ(read, 9);
    // One entry for one write. The Read before this line would have added a second one if reading
    // also stored the value back.
    EXPECT_EQ(heard, std::vector<int>{9});
    EXPECT_EQ(holder.Secret(), "changed");
}

TEST(TypeInfoTest, PointersKnowTheirObjectsClassAndRefuseForeignObjects) {
    ReflectionTests::RegisterTestTypes();
    using ShapePtr = std::shared_ptr<ReflectionTests::IShape>;
    const TypeInfo& pointerType = TypeOf<ShapePtr>();
    ShapePtr pointer = std::make_shared<ReflectionTests::Square>();
    const TypeInfo* dynamicType = nullptr;
    // Returns the address of the object and sets dynamicType to the class it really has, Square,
    // rather than the IShape that the pointer is declared with.
    const void* object = pointerType.Pointee(&pointer, dynamicType);
    EXPECT_EQ(dynamicType, &TypeOf<ReflectionTests::Square>());
    // The address is compared after a cast to Square, because the IShape part of an object need
    // not lie at its start. Code that casts the returned pointer to the dynamic type relies on
    // this.
    EXPECT_EQ(object, static_cast<const void*>(static_cast<ReflectionTests::Square*>(pointer.get())));

    auto circle = TypeOf<ReflectionTests::Circle>().CreateInstance();
    // The class is passed along with the object, so that SetPointee can decide whether this
    // pointer may hold it.
    ASSERT_TRUE(pointerType.SetPointee(&pointer, circle, TypeOf<ReflectionTests::Circle>()));
    EXPECT_EQ(pointer->Kind(), "circle");
    auto unrelated = TypeOf<ReflectionTests::Unrelated>().CreateInstance();
    // An object the pointer cannot hold is refused with false, not with an exception, and the
    // pointer keeps the circle it had.
    EXPECT_FALSE(pointerType.SetPointee(&pointer, unrelated, TypeOf<ReflectionTests::Unrelated>()));
    EXPECT_EQ(pointer->Kind(), "circle");
}

// A container's name is made of its elements' names; named before an element class is
// registered, it must not keep the empty place for good.
TEST(TypeInfoTest, ContainerNamesFollowTheRegistrationOfTheirElements) {
    // What a first declaration does, so the declarations are taken back for the next run.
    const Halvoran::Reflection::RegistrationScope scope;
    // Rows cover the unnamed record as a direct element, two levels deep, as a dictionary value
    // behind a pointer, and as a bare pointer. A bare pointer has no brackets of its own, so its
    // name is empty until its pointee has one.
    struct Case {
        const TypeInfo& type;
        const char* before;
        const char* after;
    } cases[] = {
        {TypeOf<std::vector<LateRecord>>(), "System.Collections.Generic.List`1[[]], mscorlib",
         "System.Collections.Generic.List`1[[Registry.LateRecord, Unit]], mscorlib"},
        {TypeOf<std::optional<std::vector<LateRecord>>>(),
         "System.Nullable`1[[System.Collections.Generic.List`1[[]], mscorlib]], mscorlib",
         "System.Nullable`1[[System.Collections.Generic.List`1[[Registry.LateRecord, Unit]], mscorlib]], mscorlib"},
        {TypeOf<std::map<std::int32_t, std::shared_ptr<LateRecord>>>(),
         "System.Collections.Generic.SortedDictionary`2[[System.Int32, mscorlib],[]], mscorlib",
         "System.Collections.Generic.SortedDictionary`2[[System.Int32, mscorlib],[Registry.LateRecord, Unit]], "
         "mscorlib"},
        {TypeOf<std::shared_ptr<LateRecord>>(), "", "Registry.LateRecord, Unit"},
    };
    // Asking for the names here matters as much as the comparison: a name kept from this first use
    // would still show empty brackets in the second loop.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.type.IsNamed()) << c.before;
        EXPECT_EQ(c.type.QualifiedName(), c.before);
    }
    TypeRegistry registry;
    // This single registration has to complete all four names, although none of the containers is
    // registered itself.
    registry.Class<LateRecord>("Registry.LateRecord", "Unit");
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.QualifiedName(), c.after);
        EXPECT_TRUE(c.type.IsNamed()) << c.after;
    }
    // A dictionary needs both of its arguments.
    const TypeInfo& byKey = TypeOf<std::map<std::shared_ptr<LateKey>, std::string>>();
    // The string argument has its name from the start, so it is the unregistered key alone that
    // keeps the dictionary from counting as named.
    EXPECT_FALSE(byKey.IsNamed());
    registry.Class<LateKey>("Registry.LateKey", "Unit");
    EXPECT_TRUE(byKey.IsNamed());
}

// A generic class is indexed under its name at registration, so that name cannot follow later
// registrations: an argument without a name is refused rather than stored for good.
TEST(TypeRegistryTest, AGenericClassNeedsItsArgumentsRegisteredFirst) {
    // What a first declaration does, so the declarations are taken back for the next run.
    const Halvoran::Reflection::RegistrationScope scope;
    TypeRegistry registry;
    registry.GenericDefinition<Holder>("Registry.Holder`1", "Unit");
    EXPECT_THROW(registry.GenericClass<Holder<LateArgument>>(), Halvoran::InvalidOperationException);
    // The gap may lie deeper than the argument itself: the list's own name is not empty here but
    // reads List`1[[]], and it is refused all the same.
    EXPECT_THROW(registry.GenericClass<Holder<std::vector<LateArgument>>>(), Halvoran::InvalidOperationException);
    // Also shows that a refused class leaves no entry behind, which is what allows the same class
    // to be registered further down.
    EXPECT_EQ(registry.Types().size(), 1u);  // the definition alone

    // Naming the innermost type is enough. The list gets its name from it and needs no
    // registration before the generic class over it is accepted.
    registry.Class<LateArgument>("Registry.LateArgument", "Unit");
    const TypeInfo& holder = registry.GenericClass<Holder<std::vector<LateArgument>>>().Type();
    EXPECT_EQ(holder.QualifiedName(),
              "Registry.Holder`1[[System.Collections.Generic.List`1[[Registry.LateArgument, Unit]], mscorlib]], Unit");
    EXPECT_EQ(registry.FindByQualifiedName(holder.QualifiedName()), &holder);
}

TEST(TypeRegistryTest, FieldsDeclaredFromOutsideTheTypeGoThroughItsAccessors) {
    // Shared by both registrations below. The level goes through a getter and setter because
    // level_ is private, while writes is public and is reached by a plain member pointer.
    const auto describe = [](Halvoran::Reflection::FieldListBuilder<Gauge>& fields) {
        fields.Add("level", &Gauge::Level, &Gauge::SetLevel).NonPublic().Mark<Halvoran::SerializeFieldAttribute>();
        fields.Add("writes", &Gauge::writes);
    };
    TypeRegistry first;
    TypeRegistry second;
    const TypeInfo& type = first.Class<Gauge>("Registry.Gauge", "Unit").Fields(describe).Type();
    // A later registration keeps the declaration; its field list changes nothing.
    second.Class<Gauge>("Registry.Gauge", "Unit").Fields(describe);

    ASSERT_EQ(type.Fields().size(), 2u);
    const auto* level = type.FindField("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(&level->FieldType(), &TypeOf<int>());
    EXPECT_FALSE(level->IsPublic());
    EXPECT_TRUE(level->Has<Halvoran::SerializeFieldAttribute>());

    Gauge gauge;
    // The 7 left by the callback reaches the gauge through one call of SetLevel, so writes goes
    // from 0 to 1. A write past the setter would leave it at 0.
    level->Write(type, &gauge, [](void* value) { *static_cast<int*>(value) = 7; });
    EXPECT_EQ(gauge.Level(), 7);
    EXPECT_EQ(gauge.writes, 1);
    int read = 0;
    level->Read(type, &gauge, [&](const void* value) { read = *static_cast<const int*>(value); });
    EXPECT_EQ(read, 7);
    // Still 1: Read uses the getter and does not hand the value back to the setter.
    EXPECT_EQ(gauge.writes, 1);
}

TEST(TypeRegistryTest, AnOutsideFieldListAppearsEvenWhenFieldsWereAskedBeforeAndIsGivenOnce) {
    // What a first declaration does, so the declarations are taken back for the next run.
    const Halvoran::Reflection::RegistrationScope scope;
    // Fields asked for before the registration: none then, the declared ones after.
    EXPECT_TRUE(TypeOf<GaugeAskedEarly>().Fields().empty());
    TypeRegistry registry;
    // Accessors may also be callables that take the object. Level and SetLevel are inherited, so
    // pointers to them would be members of Gauge rather than of the type whose list is being
    // built.
    const auto describe = [](Halvoran::Reflection::FieldListBuilder<GaugeAskedEarly>& fields) {
        fields.Add("level", [](const GaugeAskedEarly& g) { return g.Level(); },
                   [](GaugeAskedEarly& g, int level) { g.SetLevel(level); });
    };
    // Kept in a variable because the refusal below needs this same declaration. A Fields call on a
    // later registration of a type is ignored instead, as the test with Gauge shows.
    auto declaration = registry.Class<GaugeAskedEarly>("Registry.GaugeAskedEarly", "Unit");
    declaration.Fields(describe);
    // The empty answer given before the registration must not be remembered, or this would still
    // be 0.
    ASSERT_EQ(TypeOf<GaugeAskedEarly>().Fields().size(), 1u);
    EXPECT_EQ(TypeOf<GaugeAskedEarly>().Fields()[0]->Name(), "level");

    // A type with a list of its own, or one given already, refuses another.
    EXPECT_THROW(declaration.Fields(describe), Halvoran::InvalidOperationException);
    // The list inside the class counts as given, so even an empty one from outside throws, and the
    // record keeps its single field.
    EXPECT_THROW(registry.Class<ListedRecord>("Registry.ListedRecord", "Unit")
                     .Fields([](Halvoran::Reflection::FieldListBuilder<ListedRecord>&) {}),
                 Halvoran::InvalidOperationException);
    EXPECT_EQ(TypeOf<ListedRecord>().Fields().size(), 1u);
}

// Stored data names lists and dictionaries of records that nobody registered by hand, often
// with an element under a name it had before.
TEST(TypeRegistryTest, ContainersOfRegisteredRecordsResolveByNameAlsoThroughFormerElementNames) {
    // The lookups below take a name and no registry, so the record has to be known to the
    // program's shared one.
    auto& registry = ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    registry.Class<LanePin>("RegistryTests.LanePin", "Halvoran.Tests").FormerlyKnownAs("OldLanes.Pin, OldLanes");
    // A list of references to the record shares the list's name: the name stands for the records.
    TypeOf<std::vector<std::shared_ptr<LanePin>>>();

    // The three closed containers that the rows may resolve to. A sorted dictionary over the
    // record is not among them, and its row expects no result.
    const TypeInfo* list = &TypeOf<std::vector<LanePin>>();
    const TypeInfo* byString = &TypeOf<Halvoran::OrderedMap<std::string, LanePin>>();
    const TypeInfo* nested = &TypeOf<std::vector<std::vector<LanePin>>>();
    // Stops before the assembly part, so the rows can add it, leave it out or place the name
    // inside another list.
    const std::string listName = "System.Collections.Generic.List`1[[RegistryTests.LanePin, Halvoran.Tests]]";
    // A null result comes in two kinds. An unknown element or a malformed name logs an error,
    // whereas a well-formed name over known arguments that fits no known container gives null
    // without a message.
    struct Case {
        std::string label;
        std::string name;
        const TypeInfo* expected;
        const char* error;  // the one error logged, or none
    } cases[] = {
        {"list of record", listName + ", mscorlib", list, nullptr},
        {"list of record without assembly", listName, list, nullptr},
        {"list with version parts",
         "System.Collections.Generic.List`1[[RegistryTests.LanePin, Halvoran.Tests, Version=1.0.0.0, "
         "Culture=neutral]], mscorlib, Version=4.0.0.0",
         list, nullptr},
        {"dictionary of string to record",
         "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[RegistryTests.LanePin, "
         "Halvoran.Tests]], mscorlib",
         byString, nullptr},
        {"list of list of record",
         "System.Collections.Generic.List`1[[" + listName + ", mscorlib]], mscorlib", nested, nullptr},
        {"former element name", "System.Collections.Generic.List`1[[OldLanes.Pin, OldLanes]], mscorlib", list,
         nullptr},
        {"former element name in a dictionary",
         "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[OldLanes.Pin, OldLanes]], mscorlib",
         byString, nullptr},
        {"former element name in a nested list",
         "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[OldLanes.Pin, OldLanes]], "
         "mscorlib]], mscorlib",
         nested, nullptr},
        {"unknown element", "System.Collections.Generic.List`1[[Nowhere.Thing, Nowhere]], mscorlib", nullptr,
         "Unknown type 'Nowhere.Thing, Nowhere' while resolving generic type."},
        {"record of another container kind",
         "System.Collections.Generic.SortedDictionary`2[[System.String, mscorlib],[RegistryTests.LanePin, "
         "Halvoran.Tests]], mscorlib",
         nullptr, nullptr},
        {"unbalanced brackets", "System.Collections.Generic.List`1[[RegistryTests.LanePin, Halvoran.Tests], mscorlib",
         nullptr, "do not balance"},
        {"no arguments", "System.Collections.Generic.List`1[], mscorlib", nullptr,
         "Invalid generic arguments format for type 'System.Collections.Generic.List'"},
    };
    // The same TypeInfo address is expected for all spellings of one container, be it without the
    // assembly, with version parts or with the element's former name at any depth.
    for (const auto& c : cases) {
        // Created anew for each row, so that an error logged by one name cannot be counted for the
        // next.
        TestSupport::LogCapture log;
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(c.name), c.expected) << c.label;
        const auto errors = log.Messages(Engine::LogType::Error);
        if (c.error) {
            // Has to end the test on a mismatch, since the next check reads errors[0].
            ASSERT_EQ(errors.size(), 1u) << c.label;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.label << ": " << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.label << ": " << (errors.empty() ? "" : errors[0]);
        }
    }

    // Found through a former name, the container is the present one: named under the present
    // names and made like any registered class.
    const TypeInfo* resolved = ReflectionUtility::GetTypeIncludingFormerNames(
        "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[OldLanes.Pin, OldLanes]], mscorlib");
    // Ends the test if the lookup failed, because resolved is dereferenced next.
    ASSERT_EQ(resolved, byString);
    EXPECT_EQ(resolved->QualifiedName(),
              "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[RegistryTests.LanePin, "
              "Halvoran.Tests]], mscorlib");
    auto made = ReflectionUtility::CreateInstance(resolved);
    ASSERT_TRUE(made);
    using PinsByName = Halvoran::OrderedMap<std::string, LanePin>;
    // The created object comes without its static type; this cast holds because resolved was
    // checked to be the type of exactly this map.
    EXPECT_EQ(static_cast<PinsByName*>(made.get())->Count(), 0u);
    EXPECT_FALSE(registry.Contains(*list)) << "a container is found by name, never listed among the types";
}
