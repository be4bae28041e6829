#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/binary/BinaryTestTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"

namespace BinaryTests {
namespace {

using Halvoran::Serialization::BinarySerializer;
using Halvoran::Utility::ThreadUtility;
using PointLists = std::map<std::string, std::vector<Point>>;

// A map of record lists beside another member, as the player data keeps pending deliveries.
struct Deliveries {
    PointLists byToken;
    std::int32_t other = 0;
    friend bool operator==(const Deliveries&, const Deliveries&) = default;
    HALVORAN_FIELDS(Deliveries) {
        HALVORAN_FIELD(byToken);
        HALVORAN_FIELD(other);
    }
};

// Held through an interface: a class the registry knows only by its interface.
struct IShape {
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};
struct Square final : IShape {
    int side = 3;
    int Corners() const override { return 4; }
    HALVORAN_FIELDS(Square) { HALVORAN_FIELD(side); }
};
struct Drawing {
    std::shared_ptr<IShape> shape;
    HALVORAN_FIELDS(Drawing) { HALVORAN_FIELD(shape); }
};

class BinaryRecordListMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterBinaryTestTypes();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        registry.Class<Deliveries>("BinaryTests.Deliveries", TestAssembly);
        registry.Interface<IShape>("BinaryTests.IShape", TestAssembly);
        registry.Class<Drawing>("BinaryTests.Drawing", TestAssembly);
    }
    void SetUp() override { ThreadUtility::SetMainThreadId(); }
    void TearDown() override {
        BinarySerializer::WaitForPendingWrites();
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    // The text the worker-thread form writes, which walks the graph into a member tree first.
    template <typename T>
    static std::string WrittenOnWorker(const T& value) {
        std::string text;
        BinarySerializer::SerializeToStringAsync(value, [&](bool success, const std::string& result) {
            EXPECT_TRUE(success) << result;
            text = result;
        });
        BinarySerializer::WaitForPendingWrites();
        ThreadUtility::InvokeAwaitingCallbacks();
        return text;
    }
};

TEST_F(BinaryRecordListMapTest, AMapOfRecordListsComesBackWhole) {
    const struct {
        const char* name;
        PointLists lists;
    } cases[] = {
        {"an empty map", {}},
        {"an empty list", {{"7", {}}}},
        {"several entries", {{"7", {Point{1, 2}, Point{3, 4}}}, {"8", {}}, {"9", {Point{-5, 0}}}}},
    };
    for (const auto& c : cases) {
        const Deliveries value{c.lists, 42};
        const std::string text = BinarySerializer::SerializeToString(value);
        EXPECT_EQ(WrittenOnWorker(value), text) << c.name << ": both writers agree";
        const auto back = BinarySerializer::Deserialize<Deliveries>(text);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, value) << c.name;

        const auto bare = BinarySerializer::Deserialize<PointLists>(BinarySerializer::SerializeToString(c.lists));
        ASSERT_TRUE(bare) << c.name;
        EXPECT_EQ(*bare, c.lists) << c.name;

        const auto json = Halvoran::Serialization::Json::Json::DeserializeFromString<Deliveries>(
            Halvoran::Serialization::Json::Json::SerializeToString(value));
        ASSERT_TRUE(json) << c.name;
        EXPECT_EQ(*json, value) << c.name;
    }
}

// Written as its interface the object would lose its members and the stream could not be read
// back at all: the write fails instead, in every form.
TEST_F(BinaryRecordListMapTest, AnObjectOfAClassNotRegisteredIsRefusedRatherThanWrittenAsItsInterface) {
    Drawing drawing;
    drawing.shape = std::make_shared<Square>();
    EXPECT_THROW(BinarySerializer::Serialize(drawing), Halvoran::InvalidOperationException);
    EXPECT_THROW(BinarySerializer::SerializeToStringAsync(drawing, [](bool, const std::string&) {}),
                 Halvoran::InvalidOperationException);
    EXPECT_THROW(Halvoran::Serialization::Json::Json::SerializeToString(drawing), Halvoran::InvalidOperationException);

    // No shape is still a drawing that can be stored.
    drawing.shape.reset();
    const auto back = BinarySerializer::Deserialize<Drawing>(BinarySerializer::SerializeToString(drawing));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->shape);
}

}  // namespace
}  // namespace BinaryTests
