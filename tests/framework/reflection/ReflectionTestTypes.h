/*
 * Gives the reflection tests a small graph of types: interfaces, an abstract base with two classes
 * below it, a class with no link to the rest and a generic box. RegisterTestTypes enters them in
 * the global registry under two assembly names, so it has to run before a test looks them up
 * there.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeOf.h"
#include "framework/reflection/TypeRegistry.h"

// A small family of shapes registered into the global registry, as an area's RegisterXxxTypes
// would register its own.
namespace ReflectionTests {

inline constexpr const char* TestAssembly = "Halvoran.Tests";
inline constexpr const char* OtherAssembly = "Halvoran.Tests.Other";

struct IShape {
    virtual ~IShape() = default;
    virtual std::string Kind() const = 0;
};

// An interface that extends the shape contract.
struct IRound : IShape {};

// Leaves Kind pure, so it cannot be created itself. Derived classes list only their own fields and
// name this one as their base.
struct ShapeBase : IShape {
    int id = 0;
    HALVORAN_FIELDS(ShapeBase) { HALVORAN_FIELD(id); }
};

struct Circle : ShapeBase {
    double radius = 1;
    std::string Kind() const override { return "circle"; }
    HALVORAN_FIELDS(Circle) { HALVORAN_FIELD(radius); }
};

struct Square : ShapeBase {
    double side = 2;
    std::string Kind() const override { return "square"; }
    HALVORAN_FIELDS(Square) { HALVORAN_FIELD(side); }
};

// Reaches IShape only through IRound, and is the one type here registered in the other assembly.
struct Wheel : IRound {
    std::string Kind() const override { return "wheel"; }
};

struct Unrelated {
    int value = 3;
};

template <typename T>
struct Box {
    T content{};
};

inline void RegisterTestTypes() {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    registry.Interface<IShape>("ReflectionTests.IShape", TestAssembly);
    registry.Class<ShapeBase>("ReflectionTests.ShapeBase", TestAssembly).Implements<IShape>();
    // One former name carries its assembly and the other does not, so lookups can be tried with
    // both forms.
    registry.Class<Circle>("ReflectionTests.Circle", TestAssembly)
        .Base<ShapeBase>()
        .FormerlyKnownAs("Legacy.Shapes.Ring, Legacy.Assembly")
        .FormerlyKnownAs("Legacy.Shapes.Disc");
    registry.Interface<IRound>("ReflectionTests.IRound", TestAssembly).Implements<IShape>();
    registry.Class<Square>("ReflectionTests.Square", TestAssembly).Base<ShapeBase>();
    registry.Class<Wheel>("ReflectionTests.Wheel", OtherAssembly).Implements<IRound>();
    registry.Class<Unrelated>("ReflectionTests.Unrelated", TestAssembly);
    // The closed forms below are given no names of their own, only this definition has one.
    registry.GenericDefinition<Box>("ReflectionTests.Box`1", TestAssembly);
    registry.GenericClass<Box<Circle>>();
    registry.GenericClass<Box<int>>().FormerlyKnownAs("Legacy.IntCrate, Legacy.Assembly");
}

}  // namespace ReflectionTests
