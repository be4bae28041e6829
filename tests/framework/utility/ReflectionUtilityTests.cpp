/*
 * Checks how ReflectionUtility turns stored type names into registered types, lists types and
 * fields, and creates instances by name. A name is first freed of its version parts, then looked
 * up directly, by a former name, or through a generic definition and its arguments. The lookups
 * share one registry for the whole program, so the types must be registered before any lookup and
 * names added by a test can be seen by later ones. Failures show in three ways: as a null result,
 * as a logged error, or through the error policy, which either reports or throws.
 */
#include "framework/utility/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/reflection/ReflectionTestTypes.h"
#include "framework/reflection/RegistrationScope.h"
#include "support/LogCapture.h"

using Halvoran::Utility::ReflectionUtility;
using Halvoran::Reflection::TypeInfo;
using Halvoran::Reflection::TypeOf;
using namespace ReflectionTests;

namespace {

class ReflectionUtilityTest : public ::testing::Test {
protected:
    // Runs before the first test of the suite, because the tests find these types by name and
    // expect them in the registry already.
    static void SetUpTestSuite() { RegisterTestTypes(); }
};

// Compares types by readable names, so a failed check prints them instead of addresses. The order
// is kept, since the listing tests depend on it.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (auto type : types) names.push_back(type->FullName());
    return names;
}

}  // namespace

TEST_F(ReflectionUtilityTest, StripsVersionCultureAndKeyParts) {
    // Type name and assembly stay, and the version, culture and key parts go wherever they occur.
    // In the last case they are removed both inside the brackets, leaving "System.Int32,
    // mscorlib", and after the outer assembly.
    struct Case {
        const char* name;
        const char* stripped;
    } cases[] = {
        {"A.B, Asm, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", "A.B, Asm"},
        {"A.B, Asm, Culture=neutral", "A.B, Asm"},
        {"A.B, Asm", "A.B, Asm"},
        {"G`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], Asm, "
         "Version=0.0.0.0",
         "G`1[[System.Int32, mscorlib]], Asm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(c.name), c.stripped) << c.name;
    }
    // Names come from data: a part of any length is stripped without running out of stack.
    const std::string longKey = "A.B, Asm, PublicKeyToken=" + std::string(300000, 'f') + ", Culture=neutral";
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(longKey), "A.B, Asm");
    const std::string longVersion = "A.B, Asm, Version=" + std::string(300000, '9') + ".0.0.0";
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(longVersion), "A.B, Asm");
}

// Every spelling under which stored data names a type, and what it resolves to.
TEST_F(ReflectionUtilityTest, ResolvesFullQualifiedFormerAndGenericNames) {
    // A type has one TypeInfo, so the results can be compared by address.
    const TypeInfo* circle = &TypeOf<Circle>();
    const TypeInfo* boxOfCircle = &TypeOf<Box<Circle>>();
    const TypeInfo* boxOfInt = &TypeOf<Box<int>>();
    // The assembly may be left out, but a wrong one is not forgiven: "ReflectionTests.Circle" is
    // found, and the same name with Wrong.Assembly gives null. In a generic name the argument is
    // resolved first, so Legacy.Shapes.Ring becomes Circle and the whole name leads to Box over
    // Circle. Legacy.IntCrate is a former name of a closed type and needs no brackets.
    struct Case {
        const char* name;
        const TypeInfo* expected;
    } cases[] = {
        {"ReflectionTests.Circle", circle},
        {"ReflectionTests.Circle, Halvoran.Tests", circle},
        {"ReflectionTests.Circle, Halvoran.Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", circle},
        {"Legacy.Shapes.Ring, Legacy.Assembly", circle},
        {"Legacy.Shapes.Ring, Legacy.Assembly, Version=2.1.0.0, Culture=neutral", circle},
        {"Legacy.Shapes.Disc", circle},
        {"System.Int32", &TypeOf<int>()},
        {"ReflectionTests.Box`1[[ReflectionTests.Circle, Halvoran.Tests]], Halvoran.Tests", boxOfCircle},
        // The generic argument written with its former name.
        {"ReflectionTests.Box`1[[Legacy.Shapes.Ring, Legacy.Assembly]], Halvoran.Tests", boxOfCircle},
        {"ReflectionTests.Box`1[[Legacy.Shapes.Ring, Legacy.Assembly, Version=1.0.0.0]], Halvoran.Tests", boxOfCircle},
        {"Legacy.IntCrate, Legacy.Assembly", boxOfInt},
        {"ReflectionTests.Unknown, Halvoran.Tests", nullptr},
        {"ReflectionTests.Circle, Wrong.Assembly", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(c.name), c.expected) << c.name;
    }
}

// Generic names arrive in data (stored type names, instance types in configuration): each is
// resolved through its definition and arguments, and answers none - never recursing without
// end - when the type made of them was never registered.
TEST_F(ReflectionUtilityTest, GenericNamesResolveThroughTheirPartsOrAnswerNone) {
    // Adding a former name twice throws, and the registry lasts as long as the program, so a
    // repeated run of this test would fail without the check.
    if (!ReflectionUtility::FormerTypeNamesMap().contains("Legacy.Crate, Legacy.Assembly")) {
        // The former name belongs to the open definition and is registered without the `1 mark. A
        // lookup of Legacy.Crate`1 with arguments therefore has to drop the mark to find it, and
        // then put the arguments to the new definition.
        ReflectionUtility::AddFormerTypeName(TypeOf<Halvoran::Reflection::GenericDefinitionTag<Box>>(),
                                             "Legacy.Crate, Legacy.Assembly");
    }
    const TypeInfo* boxOfCircle = &TypeOf<Box<Circle>>();
    const TypeInfo* boxOfInt = &TypeOf<Box<int>>();
    const TypeInfo* listOfInt = &TypeOf<std::vector<int>>();
    const TypeInfo* listOfCircle = &TypeOf<std::vector<Circle>>();
    const TypeInfo* intByString = &TypeOf<Halvoran::OrderedMap<std::string, int>>();
    // An example with both parts renamed: Legacy.Crate leads to Box and Legacy.Shapes.Disc to
    // Circle, so the result is Box over Circle. Box over Square has two known parts and still
    // gives null, because resolving finds registered types and does not make new ones. Unbalanced
    // or empty brackets also give null and no exception.
    struct Case {
        std::string name;
        const TypeInfo* expected;
    } cases[] = {
        // Containers resolve over their registered element types, also ones named by a former name.
        {"System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib", listOfInt},
        {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral]], mscorlib, "
         "Version=4.0.0.0",
         listOfInt},
        {"System.Collections.Generic.List`1[[Legacy.Shapes.Ring, Legacy.Assembly]], mscorlib", listOfCircle},
        {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Int32, mscorlib]], mscorlib",
         intByString},
        // The definition under its former name, alone or with a former argument.
        {"Legacy.Crate`1[[System.Int32, mscorlib]], Legacy.Assembly", boxOfInt},
        {"Legacy.Crate`1[[Legacy.Shapes.Ring, Legacy.Assembly]], Legacy.Assembly", boxOfCircle},
        {"Legacy.Crate`1[[Legacy.Shapes.Disc]], Legacy.Assembly", boxOfCircle},
        // Known parts, but never registered together.
        {"Legacy.Crate`1[[ReflectionTests.Square, Halvoran.Tests]], Legacy.Assembly", nullptr},
        {"ReflectionTests.Box`1[[ReflectionTests.Box`1[[Legacy.Shapes.Ring, Legacy.Assembly]], Halvoran.Tests]], "
         "Halvoran.Tests",
         nullptr},
        {"ReflectionTests.Box`1[[ReflectionTests.Circle, Halvoran.Tests]][], Halvoran.Tests", nullptr},
        // Malformed.
        {"ReflectionTests.Box`1[[ReflectionTests.Circle, Halvoran.Tests], Halvoran.Tests", nullptr},
        {"ReflectionTests.Box`1]][[ReflectionTests.Circle, Halvoran.Tests, Halvoran.Tests", nullptr},
        {"ReflectionTests.Box`1[], Halvoran.Tests", nullptr},
    };
    TestSupport::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(c.name), c.expected) << c.name;
    }
}

TEST_F(ReflectionUtilityTest, NamesNestedWithoutBoundAreRefusedWithOneError) {
    std::string name = "System.Int32, mscorlib";
    // Every pass wraps the name in one more Box, which makes 5000 levels. Resolving one stack
    // frame or more per level could exhaust the stack, so the depth must be limited.
    for (int i = 0; i < 5000; ++i) name = "ReflectionTests.Box`1[[" + name + "]], Halvoran.Tests";
    TestSupport::LogCapture log;
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(name), nullptr);
    // One error for the whole name: the refusal must not be logged again at each level on the way
    // back out.
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "nest too deeply"), 1);
}

TEST_F(ReflectionUtilityTest, GetTypeFindsFullAndQualifiedNamesButNotFormerOnes) {
    EXPECT_EQ(ReflectionUtility::GetType("ReflectionTests.Square"), &TypeOf<Square>());
    EXPECT_EQ(ReflectionUtility::GetType("ReflectionTests.Square, Halvoran.Tests"), &TypeOf<Square>());
    // The same name gives Circle through GetTypeIncludingFormerNames, so code that reads stored
    // data has to use that method and not this one.
    EXPECT_EQ(ReflectionUtility::GetType("Legacy.Shapes.Disc"), nullptr);
    const TypeInfo* found = nullptr;
    EXPECT_FALSE(ReflectionUtility::TryGetType("Nope", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(ReflectionUtilityTest, UnqualifiedGenericNameThatIsNotFoundGoesToTheErrorPolicy) {
    // The argument has its assembly but the outer type has none. With ", Halvoran.Tests" added at
    // the end, the same name resolves to Box over Circle.
    const std::string name = "ReflectionTests.Box`1[[Legacy.Shapes.Ring, Legacy.Assembly]]";
    const std::string message = "Invalid type name exception for type '" + name +
                                "'. Generic types names are required to have assembly name specified";
    {
        // With false the policy collects the error and the lookup goes on to return null; with
        // true the same error is thrown. Each scope has its own block, so the first policy has
        // ended before the second begins.
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        TestSupport::LogCapture log;
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(name), nullptr);
        ASSERT_EQ(policy.reported.size(), 1u);
        EXPECT_NE(policy.reported[0].find(message), std::string::npos);
    }
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(true);
        EXPECT_THROW(ReflectionUtility::GetTypeIncludingFormerNames(name), Halvoran::Exception);
    }
}

TEST_F(ReflectionUtilityTest, GenericArgumentThatCannotBeResolvedIsLogged) {
    TestSupport::LogCapture log;
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("ReflectionTests.Box`1[[Nowhere.Type, X]], Halvoran.Tests"),
              nullptr);
    // The message names the argument that failed and not the whole generic name, which shows the
    // part of a long name that has to be corrected.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Unknown type 'Nowhere.Type, X' while resolving generic type."), 1);
}

TEST_F(ReflectionUtilityTest, FormerNamesCanBeAddedButNotTwice) {
    // The names go into the program's registry, which the next test and the next run share.
    const Halvoran::Reflection::RegistrationScope scope(ReflectionUtility::Registry());
    ReflectionUtility::AddFormerTypeName(TypeOf<Square>(), "Legacy.Shapes.Quad, Legacy.Assembly");
    // The new name must work at once, without registering the type again.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Legacy.Shapes.Quad, Legacy.Assembly"), &TypeOf<Square>());
    EXPECT_EQ(ReflectionUtility::FormerTypeNamesMap().at("Legacy.Shapes.Ring, Legacy.Assembly"),
              "ReflectionTests.Circle, Halvoran.Tests");
    // Legacy.Shapes.Disc already belongs to Circle. Even adding it for the same type is refused,
    // so callers that may run twice must check the map first.
    EXPECT_THROW(ReflectionUtility::AddFormerTypeName("ReflectionTests.Circle, Halvoran.Tests", "Legacy.Shapes.Disc"),
                 Halvoran::ArgumentException);
}

// The scan in registration order, with every filter.
TEST_F(ReflectionUtilityTest, GetInheritingTypesFiltersInRegistrationOrder) {
    const TypeInfo* shape = &TypeOf<IShape>();
    const std::vector<const TypeInfo*> none;
    // The lists are compared in order, so a change to the order in which the test types are
    // registered changes the expected results. Excluding a type also removes what derives from it:
    // without IRound, Wheel is gone too, while excluding Square removes Square alone. The base
    // type itself appears just when asked for, and then at its own place in the registration
    // order, which is first here.
    struct Case {
        bool includeAbstract;
        bool includeInterfaces;
        const char* customAssembly;
        std::vector<const TypeInfo*> excluding;
        bool includeBaseType;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, "", none, false,
         {"ReflectionTests.Circle", "ReflectionTests.Square", "ReflectionTests.Wheel"}},
        // Interfaces count as abstract: the interface flag alone adds nothing.
        {false, true, "", none, false, {"ReflectionTests.Circle", "ReflectionTests.Square", "ReflectionTests.Wheel"}},
        {true, false, "", none, false,
         {"ReflectionTests.ShapeBase", "ReflectionTests.Circle", "ReflectionTests.Square", "ReflectionTests.Wheel"}},
        {true, true, "", none, false,
         {"ReflectionTests.ShapeBase", "ReflectionTests.Circle", "ReflectionTests.IRound", "ReflectionTests.Square",
          "ReflectionTests.Wheel"}},
        {true, true, "", none, true,
         {"ReflectionTests.IShape", "ReflectionTests.ShapeBase", "ReflectionTests.Circle", "ReflectionTests.IRound",
          "ReflectionTests.Square", "ReflectionTests.Wheel"}},
        {false, false, "", {&TypeOf<IRound>()}, false, {"ReflectionTests.Circle", "ReflectionTests.Square"}},
        {false, false, "", {&TypeOf<Square>()}, false, {"ReflectionTests.Circle", "ReflectionTests.Wheel"}},
        {false, false, OtherAssembly, none, false, {"ReflectionTests.Wheel"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(ReflectionUtility::GetInheritingTypes(shape, c.includeAbstract, c.includeInterfaces,
                                                              c.customAssembly, c.excluding, c.includeBaseType)),
                  c.expected)
            << c.includeAbstract << c.includeInterfaces << c.customAssembly << c.includeBaseType;
    }
}

TEST_F(ReflectionUtilityTest, GenericDefinitionMatchesTypesMadeFromIt) {
    // The tag stands for Box without arguments, so it can serve as the base for whatever closed
    // Box is registered.
    const TypeInfo* definition = &TypeOf<Halvoran::Reflection::GenericDefinitionTag<Box>>();
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(&TypeOf<Box<int>>(), definition));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(&TypeOf<Circle>(), definition));
    // A closed generic type as base matches nothing but itself.
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(&TypeOf<Box<int>>(), &TypeOf<Box<Circle>>()));
    // Called with the base alone, the method uses its default filters. The result also pins which
    // closed forms of Box are registered, so registering another one means extending this list.
    EXPECT_EQ(Names(ReflectionUtility::GetInheritingTypes(definition)),
              (std::vector<std::string>{"ReflectionTests.Box`1[[ReflectionTests.Circle, Halvoran.Tests]]",
                                        "ReflectionTests.Box`1[[System.Int32, mscorlib]]"}));
}

TEST_F(ReflectionUtilityTest, CreatesByNameOnlyWhatDerivesFromTheExpectedBase) {
    // Creation accepts former names: Legacy.Shapes.Ring leads to Circle, whose instance answers
    // "circle". An unknown name gives null instead of an exception.
    auto shape = ReflectionUtility::CreateInstance<IShape>("Legacy.Shapes.Ring, Legacy.Assembly");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Kind(), "circle");
    EXPECT_EQ(ReflectionUtility::CreateInstance<IShape>("ReflectionTests.Nothing"), nullptr);

    {
        // Unrelated is a known type with the wrong base. That goes to the error policy, so null is
        // returned just when the policy reports instead of throwing, and a caller has to check for
        // it.
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        TestSupport::LogCapture log;
        EXPECT_EQ(ReflectionUtility::CreateInstance<IShape>("ReflectionTests.Unrelated"), nullptr);
        ASSERT_EQ(policy.reported.size(), 1u);
        EXPECT_NE(policy.reported[0].find("System.InvalidCastException: Type 'ReflectionTests.Unrelated, "
                                          "Halvoran.Tests' does not derive from 'ReflectionTests.IShape'"),
                  std::string::npos);
    }
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(true);
        EXPECT_THROW(ReflectionUtility::CreateInstance<IShape>("ReflectionTests.Unrelated"),
                     Halvoran::InvalidCastException);
    }
    // Abstract types and interfaces have no instances.
    EXPECT_THROW(ReflectionUtility::CreateInstance<IShape>("ReflectionTests.ShapeBase"),
                 Halvoran::MissingMethodException);
}

TEST_F(ReflectionUtilityTest, ListsFieldsOwnFirstThenBaseAndKnowsContainerShapes) {
    std::vector<std::string> fields;
    for (auto field : ReflectionUtility::GetAllFieldsForType(&TypeOf<Circle>())) fields.push_back(field->Name());
    // The field of Circle itself comes before "id", which it inherits; code that relies on base
    // fields coming first would read them in the wrong order.
    EXPECT_EQ(fields, (std::vector<std::string>{"radius", "id"}));
    // No type means no fields: null is accepted and gives an empty list.
    EXPECT_TRUE(ReflectionUtility::GetAllFieldsForType(nullptr).empty());

    using List = std::vector<std::string>;
    using Map = Halvoran::OrderedMap<std::string, int>;
    EXPECT_TRUE(ReflectionUtility::IsListOrArray(&TypeOf<List>()));
    EXPECT_FALSE(ReflectionUtility::IsListOrArray(&TypeOf<Map>()));
    EXPECT_TRUE(ReflectionUtility::IsDictionary(&TypeOf<Map>()));
    EXPECT_EQ(ReflectionUtility::GetArrayTypeElementType(&TypeOf<List>()), &TypeOf<std::string>());
    // A map is not a list, and asking for its element type throws, so IsListOrArray() should be
    // asked first when the type is not known.
    EXPECT_THROW(ReflectionUtility::GetArrayTypeElementType(&TypeOf<Map>()), Halvoran::ArgumentException);

    // For a pointer type the null result is the default value itself and no sign of failure. A
    // plain int gives an object that holds 0, which is reached by casting the untyped pointer back
    // to the type that was asked for.
    EXPECT_EQ(ReflectionUtility::GetDefaultValue(&TypeOf<std::shared_ptr<Circle>>()), nullptr);
    auto zero = ReflectionUtility::GetDefaultValue(&TypeOf<int>());
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(*static_cast<int*>(zero.get()), 0);
}
