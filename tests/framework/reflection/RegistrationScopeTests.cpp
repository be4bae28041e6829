/*
 * Checks that a RegistrationScope undoes, when it ends, what was declared in a registry during its
 * life, and keeps what was there before. The same declarations run twice, each pass in its own
 * scope, and the state left behind is examined afterwards.
 */
#include "framework/reflection/RegistrationScope.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/reflection/TypeRegistry.h"

using Halvoran::Reflection::RegistrationScope;
using Halvoran::Reflection::TypeOf;
using Halvoran::Reflection::TypeRegistry;

namespace ScopeTests {

struct Pin {
    virtual ~Pin() = default;
};

// Lists no fields itself: its registration gives them.
struct Headpin : Pin {
    int standing = 1;
};

}  // namespace ScopeTests

using namespace ScopeTests;

// Each pass declares the type as for the first time: without the take-back the second pass
// would find the declaration made and its former name taken.
TEST(RegistrationScopeTest, TakesBackTheDeclarationsAndEntriesMadeWhileItLasted) {
    TypeRegistry registry;
    // Declared outside the scope, so it has to survive both passes.
    registry.Class<Pin>("Scope.Pin", "Unit");
    for (int pass = 0; pass < 2; ++pass) {
        const RegistrationScope scope(registry);
        registry.Class<Headpin>("Scope.Headpin", "Unit")
            .Base<Pin>()
            .FormerlyKnownAs("Scope.Kingpin, Unit")
            .Fields([](Halvoran::Reflection::FieldListBuilder<Headpin>& fields) {
                fields.Add("standing", &Headpin::standing);
            });
        // A second way to add a former name, next to the one given with the class; together they
        // make the two counted below.
        registry.AddFormerName("Scope.FrontPin, Unit", "Scope.Headpin, Unit");

        const auto& headpin = TypeOf<Headpin>();
        ASSERT_EQ(headpin.Fields().size(), 1u) << "pass " << pass;
        EXPECT_EQ(headpin.BaseType(), &TypeOf<Pin>());
        EXPECT_EQ(registry.FindByFullName("Scope.Headpin"), &headpin);
        EXPECT_EQ(registry.FormerNames().size(), 2u);
        // The list's name is built from that of its element, so it has to disappear along with the
        // declaration of Headpin.
        EXPECT_EQ(TypeOf<std::vector<Headpin>>().QualifiedName(),
                  "System.Collections.Generic.List`1[[Scope.Headpin, Unit]], mscorlib");
    }

    const auto& headpin = TypeOf<Headpin>();
    // TypeOf takes no registry, so the description outlives the scope and has to be reset to its
    // undeclared state.
    EXPECT_FALSE(headpin.IsDeclared());
    EXPECT_EQ(headpin.FullName(), "");
    EXPECT_EQ(headpin.BaseType(), nullptr);
    EXPECT_TRUE(headpin.Fields().empty());
    EXPECT_TRUE(headpin.Marks().Empty());
    EXPECT_TRUE(headpin.CanCreateInstance()) << "the constructor is the type's own";
    EXPECT_FALSE(TypeOf<std::vector<Headpin>>().IsNamed());
    EXPECT_EQ(registry.FindByFullName("Scope.Headpin"), nullptr);
    EXPECT_EQ(registry.FindByFullName("System.Collections.Generic.List`1[[Scope.Headpin, Unit]]"), nullptr);
    EXPECT_TRUE(registry.FormerNames().empty());
    // What was there before the scope stays.
    EXPECT_TRUE(TypeOf<Pin>().IsDeclared());
    // Only Pin is left.
    EXPECT_EQ(registry.Types().size(), 1u);
}
