/*
 * Compares, for a table of object graphs, the bytes written directly from an object with those
 * written from the member tree built for the same object. The table holds functions, not finished
 * graphs, so a graph comes into being inside its test, after the suite has registered the types.
 * It travels as an owner, a type and a raw root pointer, which lets graphs of unrelated types
 * share one test body. After the comparisons the test calls the graph's release function, since
 * reference counting alone would not free a cycle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/RectangularArray.h"
#include "framework/serialization/binary/BinaryDirectWriter.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "framework/serialization/binary/BinaryStreamWriter.h"
#include "framework/serialization/binary/BinaryTestTypes.h"

// The synchronous form writes straight from the walk over the graph, the asynchronous form
// through a member tree: stored data must not depend on which of the two wrote it.
namespace BinaryTests {
namespace {

using Halvoran::RectangularArray;
using Halvoran::Serialization::FormerlyKnownAsSupportingTypeNameConverter;
using Halvoran::Serialization::Binary::BinaryDirectWriter;
using Halvoran::Serialization::Binary::BinaryMemberTreeBuilder;
using Halvoran::Serialization::Binary::BinaryStreamWriter;
namespace Reflection = Halvoran::Reflection;

struct Shapes {
    RectangularArray<std::int32_t, 1> line;
    RectangularArray<Point, 2> board;
    std::vector<std::uint8_t> blob;
    std::shared_ptr<Point> shared;
    std::shared_ptr<Point> sameAgain;
    std::vector<std::shared_ptr<Point>> moreOfIt;
    HALVORAN_FIELDS(Shapes) {
        HALVORAN_FIELD(line);
        HALVORAN_FIELD(board);
        HALVORAN_FIELD(blob);
        HALVORAN_FIELD(shared);
        HALVORAN_FIELD(sameAgain);
        HALVORAN_FIELD(moreOfIt);
    }
};

struct Graph {
    // Keeps the objects of the graph alive; the test writes the object at `root`.
    std::shared_ptr<void> owner;
    const Reflection::TypeInfo* type = nullptr;
    // Points into what `owner` holds, so it stays valid as long as the Graph lives. It is null,
    // with an empty owner, for the case that writes a null object of a known type.
    const void* root = nullptr;
    // Breaks the cycles the graph holds, so that the test leaves nothing behind.
    std::function<void()> release = [] {};
};

template <typename T>
Graph Of(std::shared_ptr<T> value) {
    // Taken before the move below: a braced list is evaluated left to right, so value.get() in
    // third place would find an emptied pointer and give a null root.
    const void* root = value.get();
    return Graph{std::move(value), &Reflection::TypeOf<T>(), root};
}

struct NamedGraph {
    const char* name;
    Graph (*make)();
};

const NamedGraph graphs[] = {
    {"AllScalars",
     [] {
         auto scalars = std::make_shared<AllScalars>();
         scalars->flag = true;
         scalars->tiny = -3;
         scalars->letter = u'\u00e9';
         scalars->intValue = -70000;
         scalars->ulongValue = 1ull << 60;
         scalars->dbl = -0.125;
         scalars->text = "r\xC3\xA9match";
         scalars->color = Color::Blue;
         return Of(scalars);
     }},
    {"NestedContainersAndARepeatedSubclass",
     [] {
         auto nested = std::make_shared<Nested>();
         nested->grid = {{1, 2}, {}, {3}};
         nested->places.Set("home", Point{1, 1});
         nested->byNumber = {{3, "three"}, {-1, "minus one"}};
         auto dog = std::make_shared<Dog>();
         dog->breed = "pug";
         // The same Dog stands first and last, with a plain Animal and a null between them, so one
         // list holds a subclass, a base object, a null and a repeat.
         nested->animals = {dog, std::make_shared<Animal>(), nullptr, dog};
         nested->maybePoint = Point{7, 8};
         nested->observed.SetValue(42);
         return Of(nested);
     }},
    // Shared nodes and a cycle: several ids spliced in after the fact, at different depths.
    {"SharedNodesAndCycles",
     [] {
         auto a = std::make_shared<Node>();
         auto b = std::make_shared<Node>();
         auto c = std::make_shared<Node>();
         a->name = "a";
         b->name = "b";
         c->name = "c";
         a->next = b;
         b->next = c;
         c->next = b;
         a->children = {c, b, nullptr, c};
         Graph graph = Of(a);
         // b and c point at each other through `next`. Cutting b's link is enough: c then goes
         // with a's children, and b with c and this captured copy.
         graph.release = [b] { b->next.reset(); };
         return graph;
     }},
    {"ArraysBytesAndARepeatedPoint",
     [] {
         auto shapes = std::make_shared<Shapes>();
         shapes->line.Resize({3});
         shapes->line.Flat(0) = 5;
         shapes->line.Flat(2) = -5;
         shapes->board.Resize({2, 3});
         // The board has 2 * 3 = 6 cells, so flat index 4 is the fifth; the other five stay as
         // Resize left them.
         shapes->board.Flat(4) = Point{9, 9};
         shapes->blob = {0, 1, 2, 255};
         shapes->shared = std::make_shared<Point>(Point{1, 2});
         shapes->sameAgain = shapes->shared;
         // With the two fields above, this makes four mentions of one Point object, and a
         // different Point stands between the last two.
         shapes->moreOfIt = {shapes->shared, std::make_shared<Point>(), shapes->shared};
         return Of(shapes);
     }},
    {"AFieldHoldingASubclass",
     [] {
         auto shelter = std::make_shared<Shelter>();
         auto dog = std::make_shared<Dog>();
         dog->breed = "husky";
         shelter->resident = dog;
         return Of(shelter);
     }},
    {"ANoneRoot", [] { return Graph{nullptr, &Reflection::TypeOf<Point>(), nullptr}; }},
};

class BinaryWriterAgreementTest : public ::testing::TestWithParam<NamedGraph> {
protected:
    static void SetUpTestSuite() {
        RegisterBinaryTestTypes();
        // Shapes is declared in this file, so the shared registration function above does not
        // cover it.
        Halvoran::Utility::ReflectionUtility::Registry().Class<Shapes>("BinaryTests.Shapes", TestAssembly);
    }
};

TEST_P(BinaryWriterAgreementTest, DirectWriteGivesTheBytesOfTheMemberTree) {
    const Graph graph = GetParam().make();
    FormerlyKnownAsSupportingTypeNameConverter converter;
    BinaryMemberTreeBuilder builder;
    // Both routes get the same type, root and converter, so what is compared is the way of writing
    // alone.
    const auto throughTree = BinaryStreamWriter(converter).Write(builder.Build(*graph.type, graph.root));
    const auto direct = BinaryDirectWriter(converter).Write(*graph.type, graph.root);
    EXPECT_EQ(direct, throughTree);
    // A second write with the same writer's converter cache gives the same again.
    EXPECT_EQ(BinaryDirectWriter(converter).Write(*graph.type, graph.root), throughTree);
    // Comes last because the writes need the cycle intact. EXPECT_EQ does not end the test on a
    // mismatch, so the graph is released in that case too.
    graph.release();
}

INSTANTIATE_TEST_SUITE_P(Graphs, BinaryWriterAgreementTest, ::testing::ValuesIn(graphs),
                         [](const ::testing::TestParamInfo<NamedGraph>& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace BinaryTests
