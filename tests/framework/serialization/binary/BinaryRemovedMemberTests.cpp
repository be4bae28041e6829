// Stored records of a class that has since lost a member: the bytes below are what the
// serializer writes for the class as it was, and they are read with the class as it is now.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/reflection/TypeRegistry.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/binary/BinaryTestBytes.h"
#include "framework/serialization/binary/BinaryTestTypes.h"

namespace BinaryTests {
namespace {

using Halvoran::Serialization::BinarySerializer;

// The class as it was written: the member "gone" of type M between two members that stay.
// Each case is its own class, registered under the name of the class that replaced it.
template <int Case, typename M>
struct Before {
    // The removed member lies between two that stay, so a reader that skips too few or too many
    // bytes of it cannot find level where it expects it.
    std::int32_t coins = 0;
    M gone{};
    std::int32_t level = 0;
    HALVORAN_FIELDS(Before) {
        HALVORAN_FIELD(coins);
        HALVORAN_FIELD(gone);
        HALVORAN_FIELD(level);
    }
};

// The class as it is now.
template <int Case>
struct After {
    // After<0> is used as a plain carrier for the two numbers by all cases and is not itself
    // registered; only the instances with a value of Case are.
    std::int32_t coins = 0;
    std::int32_t level = 0;
    HALVORAN_FIELDS(After) {
        HALVORAN_FIELD(coins);
        HALVORAN_FIELD(level);
    }
};

// Shares one object between the member that went and one that stays.
template <int Case>
struct SharedBefore {
    // Comes before the member that stays, so the body of the shared object is stored here and kept
    // holds nothing but a reference to it.
    std::shared_ptr<Point> gone;
    std::shared_ptr<Point> kept;
    HALVORAN_FIELDS(SharedBefore) {
        HALVORAN_FIELD(gone);
        HALVORAN_FIELD(kept);
    }
};

template <int Case>
struct SharedAfter {
    std::shared_ptr<Point> kept;
    HALVORAN_FIELDS(SharedAfter) { HALVORAN_FIELD(kept); }
};

// Used as template arguments, so each case gets distinct classes that can be registered under a
// name of their own. Counting starts at 1, which leaves 0 free for After<0>.
enum Case { DerivedPet = 1, PresentOptional, ListOfNumbers, DeclaredText, DeclaredRecord, UndeclaredText, UndeclaredRecord, SharedPoint };

using DogBefore = Before<DerivedPet, std::shared_ptr<Animal>>;
using OptionalBefore = Before<PresentOptional, std::optional<std::int32_t>>;
using ListBefore = Before<ListOfNumbers, std::vector<std::int32_t>>;
using DeclaredTextBefore = Before<DeclaredText, std::string>;
using DeclaredRecordBefore = Before<DeclaredRecord, Point>;
using UndeclaredTextBefore = Before<UndeclaredText, std::string>;
using UndeclaredRecordBefore = Before<UndeclaredRecord, Point>;

constexpr std::string_view DogName = "BinaryTests.Dog, Halvoran.Tests.Binary";

// The classes as they were live in a registry of their own: stored names resolve to the present
// classes only.
Halvoran::Reflection::TypeRegistry& FormerClasses() {
    // Built on the first call and kept until the process ends, so later calls from other suites
    // get the same registry. It has to be separate because the same names are given to the present
    // classes in the global registry.
    static auto* registry = [] {
        auto* former = new Halvoran::Reflection::TypeRegistry();
        former->Class<DogBefore>("BinaryTests.RemovedPet", TestAssembly);
        former->Class<OptionalBefore>("BinaryTests.RemovedOptional", TestAssembly);
        former->Class<ListBefore>("BinaryTests.RemovedList", TestAssembly);
        former->Class<DeclaredTextBefore>("BinaryTests.RemovedDeclaredText", TestAssembly);
        former->Class<DeclaredRecordBefore>("BinaryTests.RemovedDeclaredRecord", TestAssembly);
        former->Class<UndeclaredTextBefore>("BinaryTests.RemovedText", TestAssembly);
        former->Class<UndeclaredRecordBefore>("BinaryTests.RemovedRecord", TestAssembly);
        former->Class<SharedBefore<SharedPoint>>("BinaryTests.RemovedShared", TestAssembly);
        return former;
    }();
    return *registry;
}

void RegisterPresentClasses() {
    // FormerMember is declared only where the stored bytes do not tell the type of "gone". The
    // pet, the optional and the list name enough themselves, and the two Undeclared classes leave
    // it out so that reading them fails.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    registry.Class<After<DerivedPet>>("BinaryTests.RemovedPet", TestAssembly);
    registry.Class<After<PresentOptional>>("BinaryTests.RemovedOptional", TestAssembly);
    registry.Class<After<ListOfNumbers>>("BinaryTests.RemovedList", TestAssembly);
    registry.Class<After<DeclaredText>>("BinaryTests.RemovedDeclaredText", TestAssembly)
        .FormerMember<std::string>("gone");
    registry.Class<After<DeclaredRecord>>("BinaryTests.RemovedDeclaredRecord", TestAssembly)
        .FormerMember<Point>("gone");
    registry.Class<After<UndeclaredText>>("BinaryTests.RemovedText", TestAssembly);
    registry.Class<After<UndeclaredRecord>>("BinaryTests.RemovedRecord", TestAssembly);
    registry.Class<SharedAfter<SharedPoint>>("BinaryTests.RemovedShared", TestAssembly)
        .FormerMember<std::shared_ptr<Point>>("gone");
}

// Members as the serializer writes them: an untyped Int32 (type index 1 names the none type),
// and a Point's two members after the names "x" and "y" at nameIndex and the next one.
Bytes Int32Member(std::uint8_t nameIndex, std::uint8_t value) {
    // Both arguments are written as single bytes, so the index must be 1 to 255; index 0 would be
    // the lone byte 0x00 in compact form. The result is right only if the type table has the none
    // type at index 1, as the tables here do because coins comes first.
    return {0x06, 0x01, nameIndex, 0x01, 0x01, 0x01, value, 0x00, 0x00, 0x00};
}

struct RemovedMemberCase {
    const char* name;
    // A function rather than finished bytes, because gtest evaluates the list of cases before
    // SetUpTestSuite has registered the classes.
    std::function<Bytes()> write;  // the class as it was
    Bytes golden;
    std::function<After<0>(const Bytes&)> read;  // the class as it is; coins and level
};

template <int C>
After<0> ReadNow(const Bytes& bytes) {
    // Reads as the present class of the case and copies the result into After<0>, so that readers
    // of different classes fit one function type.
    auto back = BinarySerializer::Deserialize<After<C>>(bytes);
    // Throws because the ASSERT macros can only be used in functions that return void.
    if (!back) throw std::runtime_error("read back as none");
    return After<0>{back->coins, back->level};
}

// Takes a copy and fills in the two members that stay, so a case sets only the removed one. The
// values 7 and 9 are the ones the goldens and the test expect.
template <typename T>
Bytes Write(T value) {
    value.coins = 7;
    value.level = 9;
    return BinarySerializer::Serialize(value);
}

class BinaryRemovedMemberTest : public ::testing::TestWithParam<RemovedMemberCase> {
protected:
    static void SetUpTestSuite() {
        RegisterBinaryTestTypes();
        RegisterPresentClasses();
        FormerClasses();
    }
};

// Each golden keeps the names of the removed member and its content in the table, which moves the
// index of level: it is 5 after a Dog with two members, but 3 after a plain text.
std::vector<RemovedMemberCase> SkippedCases() {
    const std::string_view none = "";
    return {
        {"ADerivedObjectNamesItsClass",
         [] {
             // Declared as Animal but holding a Dog, so the element names its class at type index
             // 2. Its members then need no type names, since the class supplies them.
             auto dog = std::make_shared<Dog>();
             dog->legs = 3;
             dog->breed = "Rex";
             DogBefore before;
             before.gone = dog;
             return Write(before);
         },
         Cat({Tables({"Root", "coins", "gone", "breed", "legs", "level"},
                     {"BinaryTests.RemovedPet, Halvoran.Tests.Binary", none, DogName}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7),
              {0x02, 0x01, 0x02, 0x01, 0x02, 0x01, 0x02},  // gone: a Dog, its own members first
              {0x06, 0x01, 0x03, 0x01, 0x01, 0x01, 0x03, 'R', 'e', 'x'}, Int32Member(4, 3), Int32Member(5, 9)}),
         &ReadNow<DerivedPet>},
        {"APresentOptionalNamesItsContent",
         [] {
             OptionalBefore before;
             // The content type differs from the declared optional, so the element names Int32,
             // and with it the four bytes to pass over.
             before.gone = 42;
             return Write(before);
         },
         Cat({Tables({"Root", "coins", "gone", "level"},
                     {"BinaryTests.RemovedOptional, Halvoran.Tests.Binary", none, Int32Name}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7),
              {0x06, 0x01, 0x02, 0x01, 0x02, 0x01, 42, 0x00, 0x00, 0x00}, Int32Member(3, 9)}),
         &ReadNow<PresentOptional>},
        {"AListOfItsDeclaredTypeNamesItsItems",
         [] {
             ListBefore before;
             // The list has the none type, yet its element type is still written, here as index 2.
             // That is enough to walk both items, which share the unnamed entry at name index 3.
             before.gone = {4, 5};
             return Write(before);
         },
         Cat({Tables({"Root", "coins", "gone", "", "level"},
                     {"BinaryTests.RemovedList, Halvoran.Tests.Binary", none, Int32Name}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7),
              {0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02, 0x00, 0x01, 0x02}, Int32Member(3, 4), Int32Member(3, 5),
              Int32Member(4, 9)}),
         &ReadNow<ListOfNumbers>},
        {"ATextOfItsDeclaredTypeDeclaredAsAFormerMember",
         [] {
             DeclaredTextBefore before;
             // The value bytes follow a none type, so the stream does not say that they are a
             // length and a text. Only the declared former member does.
             before.gone = "Ace";
             return Write(before);
         },
         Cat({Tables({"Root", "coins", "gone", "level"},
                     {"BinaryTests.RemovedDeclaredText, Halvoran.Tests.Binary", none}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7),
              {0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x03, 'A', 'c', 'e'}, Int32Member(3, 9)}),
         &ReadNow<DeclaredText>},
        {"ARecordOfItsDeclaredTypeDeclaredAsAFormerMember",
         [] {
             DeclaredRecordBefore before;
             // The record and its members x and y all have the none type. Knowing Point from the
             // declaration is what gives the two numbers their width.
             before.gone = Point{1, 2};
             return Write(before);
         },
         Cat({Tables({"Root", "coins", "gone", "x", "y", "level"},
                     {"BinaryTests.RemovedDeclaredRecord, Halvoran.Tests.Binary", none}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7), {0x02, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02},
              Int32Member(3, 1), Int32Member(4, 2), Int32Member(5, 9)}),
         &ReadNow<DeclaredRecord>},
    };
}

TEST_P(BinaryRemovedMemberTest, IsSkippedAndTheOtherMembersRead) {
    const RemovedMemberCase& c = GetParam();
    // An assertion, so that bytes the serializer would not produce are never used to judge the
    // reader.
    ASSERT_EQ(c.write(), c.golden) << "the serializer no longer writes these bytes";
    const After<0> now = c.read(c.golden);
    EXPECT_EQ(now.coins, 7);
    EXPECT_EQ(now.level, 9);
}

INSTANTIATE_TEST_SUITE_P(RemovedMembers, BinaryRemovedMemberTest, ::testing::ValuesIn(SkippedCases()),
                         [](const auto& param) { return std::string(param.param.name); });

class BinaryRemovedMemberReadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterBinaryTestTypes();
        RegisterPresentClasses();
        // The result is not needed; the call is made to build the registry before a test
        // serializes one of the former classes.
        FormerClasses();
    }
};

TEST_F(BinaryRemovedMemberReadTest, AnUndeclaredMemberOfItsDeclaredTypeMakesTheRecordUnreadableNamingIt) {
    UndeclaredTextBefore text;
    text.gone = "Ace";
    UndeclaredRecordBefore record;
    record.gone = Point{1, 2};
    const struct {
        const char* what;
        // Finished bytes are fine here, unlike in the parameterized cases, because the table is
        // built in the test body after the registration.
        Bytes written;
        Bytes golden;
        std::function<void(const Bytes&)> read;
    } cases[] = {
        {"a text", Write(text),
         Cat({Tables({"Root", "coins", "gone", "level"}, {"BinaryTests.RemovedText, Halvoran.Tests.Binary", ""}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7),
              {0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x03, 'A', 'c', 'e'}, Int32Member(3, 9)}),
         [](const Bytes& bytes) { BinarySerializer::Deserialize<After<UndeclaredText>>(bytes); }},
        // Its own members name no type either: walking it does not tell where it ends.
        {"a record", Write(record),
         Cat({Tables({"Root", "coins", "gone", "x", "y", "level"},
                     {"BinaryTests.RemovedRecord, Halvoran.Tests.Binary", ""}),
              {0x02, 0x00, 0x00, 0x01, 0x03}, Int32Member(1, 7), {0x02, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02},
              Int32Member(3, 1), Int32Member(4, 2), Int32Member(5, 9)}),
         [](const Bytes& bytes) { BinarySerializer::Deserialize<After<UndeclaredRecord>>(bytes); }},
    };
    // The written bytes are compared first, so the failure to read is tied to a stream the
    // serializer really produces.
    for (const auto& c : cases) {
        ASSERT_EQ(c.written, c.golden) << c.what;
        try {
            c.read(c.golden);
            ADD_FAILURE() << c.what << ": an untyped unknown member must not be read past";
        } catch (const Halvoran::FormatException& e) {
            // Checks that the message names the member, because a FormatException for another
            // reason, such as a misread length, would otherwise pass as well.
            EXPECT_NE(std::string(e.what()).find("The stored member 'gone' is no longer a field of"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST_F(BinaryRemovedMemberReadTest, AnObjectSharedWithARemovedMemberStillReachesTheMemberThatStays) {
    SharedBefore<SharedPoint> before;
    before.gone = std::make_shared<Point>(Point{3, 4});
    before.kept = before.gone;
    // The point is stored in full only under gone. The reader has to build it and keep it under id
    // 2 although no field takes it, or the reference in kept would lead nowhere.
    const Bytes golden = Cat({Tables({"Root", "gone", "x", "y", "kept"}, {"BinaryTests.RemovedShared, Halvoran.Tests.Binary", ""}),
                              {0x02, 0x00, 0x00, 0x01, 0x02},
                              {0x08, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x02},  // gone: Point with id 2
                              Int32Member(2, 3), Int32Member(3, 4),
                              {0x09, 0x01, 0x04, 0x01, 0x01, 0x01, 0x02}});  // kept: a reference to id 2
    ASSERT_EQ(BinarySerializer::Serialize(before), golden);

    auto now = BinarySerializer::Deserialize<SharedAfter<SharedPoint>>(golden);
    ASSERT_TRUE(now);
    ASSERT_TRUE(now->kept);
    EXPECT_EQ(*now->kept, (Point{3, 4}));
}

}  // namespace
}  // namespace BinaryTests
