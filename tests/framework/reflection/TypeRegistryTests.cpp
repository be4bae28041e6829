#include "framework/reflection/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/core/SmartProperty.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/ReflectionTestTypes.h"

using Halvoran::Reflection::TypeInfo;
using Halvoran::Reflection::TypeKind;
using Halvoran::Reflection::TypeOf;
using Halvoran::Reflection::TypeRegistry;

namespace RegistryTests {

struct PlainRecord {};
struct SameNameInOtherUnit {};
struct IgnoredType {};
struct Renamed {};
struct AlsoRenamed {};

enum class Mood : std::int16_t { Calm, Cheerful = 4, Grumpy };
HALVORAN_ENUM(Mood, Calm, Cheerful, Grumpy)

struct FieldHolder {
    class NoteMark : public Halvoran::Attribute {};

    int count = 1;
    Halvoran::SmartProperty<int> observed{5};

    std::string Secret() const { return secret; }

private:
    std::string secret = "s";

public:
    HALVORAN_FIELDS(FieldHolder) {
        HALVORAN_FIELD(count).Mark<NoteMark>();
        HALVORAN_FIELD(observed);
        HALVORAN_FIELD(secret).NonPublic();
    }
};

}  // namespace RegistryTests

using namespace RegistryTests;

TEST(TypeRegistryTest, FirstTypeWithAFullNameWinsAndIgnoredAssembliesStayOut) {
    TypeRegistry registry({"Ignored.Unit"});
    registry.Class<PlainRecord>("Registry.Shared", "First.Unit");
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
    EXPECT_EQ(second.FormerNames().at("Registry.Old"), "Registry.Renamed, Unit");
    EXPECT_THROW(second.Class<Renamed>("Registry.Other", "Unit"), Halvoran::InvalidOperationException);
}

TEST(TypeRegistryTest, AFormerNameGivenTwiceIsADuplicateKey) {
    TypeRegistry registry;
    registry.Class<AlsoRenamed>("Registry.AlsoRenamed", "Unit").FormerlyKnownAs("Registry.Taken");
    registry.AddFormerName("Registry.Free", "Registry.AlsoRenamed, Unit");
    EXPECT_THROW(registry.AddFormerName("Registry.Taken", "Registry.AlsoRenamed, Unit"), Halvoran::ArgumentException);
}

TEST(TypeInfoTest, BuiltInAndContainerTypesCarryPlatformNames) {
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
    EXPECT_EQ(mood.FindEnumMember(5)->name, "Grumpy");
    EXPECT_EQ(mood.FindEnumMember("cheerful"), nullptr);
    Mood value = Mood::Calm;
    EXPECT_TRUE(mood.SetScalar(&value, std::int64_t{5}));
    EXPECT_EQ(value, Mood::Grumpy);
}

TEST(TypeInfoTest, FieldsReadAndWriteDirectAndObservedStorage) {
    const TypeInfo& type = TypeOf<FieldHolder>();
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
    observed->Write(type, &holder, [](void* value) { *static_cast<int*>(value) = 9; });
    secret->Write(type, &holder, [](void* value) { *static_cast<std::string*>(value) = "changed"; });
    int read = 0;
    observed->Read(type, &holder, [&](const void* value) { read = *static_cast<const int*>(value); });
    EXPECT_EQ(read, 9);
    EXPECT_EQ(heard, std::vector<int>{9});
    EXPECT_EQ(holder.Secret(), "changed");
}

TEST(TypeInfoTest, PointersKnowTheirObjectsClassAndRefuseForeignObjects) {
    ReflectionTests::RegisterTestTypes();
    using ShapePtr = std::shared_ptr<ReflectionTests::IShape>;
    const TypeInfo& pointerType = TypeOf<ShapePtr>();
    ShapePtr pointer = std::make_shared<ReflectionTests::Square>();
    const TypeInfo* dynamicType = nullptr;
    const void* object = pointerType.Pointee(&pointer, dynamicType);
    EXPECT_EQ(dynamicType, &TypeOf<ReflectionTests::Square>());
    EXPECT_EQ(object, static_cast<const void*>(static_cast<ReflectionTests::Square*>(pointer.get())));

    auto circle = TypeOf<ReflectionTests::Circle>().CreateInstance();
    ASSERT_TRUE(pointerType.SetPointee(&pointer, circle, TypeOf<ReflectionTests::Circle>()));
    EXPECT_EQ(pointer->Kind(), "circle");
    auto unrelated = TypeOf<ReflectionTests::Unrelated>().CreateInstance();
    EXPECT_FALSE(pointerType.SetPointee(&pointer, unrelated, TypeOf<ReflectionTests::Unrelated>()));
    EXPECT_EQ(pointer->Kind(), "circle");
}
