/*
 * Checks how the engine's value types travel through JSON when they are fields of a registered
 * record. Sample() fills a Look with distinct values, and the round-trip test compares the exact
 * text and then the fields read back from it. A second test reads a sparse text to see which
 * values stand in for absent members. The last two ask the serializer how it classes such fields
 * and which types its built-in table lists. The suite registers the foundation types, the engine
 * types and Look once, before its first test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/reflection/FieldList.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/serialization/json/JsonUtility.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/RectOffset.h"
#include "support/LogCapture.h"

namespace EngineBuiltInTypesTests {

using Halvoran::Reflection::TypeOf;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonSerializer;
using Halvoran::Serialization::Json::JsonUtility;
using Halvoran::Serialization::Json::SerializationSupport;

// A settings record as a window or a pin set declares its design-time values.
struct Look {
    Engine::LayerMask mask;
    Engine::AnimationCurve ease;
    Engine::Gradient tint;
    Engine::RectOffset padding;
    // A list of engine values, beside the single ones above, so that the element type is covered
    // as well as the field type.
    std::vector<Engine::AnimationCurve> steps;

    HALVORAN_FIELDS(Look) {
        HALVORAN_FIELD(mask);
        HALVORAN_FIELD(ease);
        HALVORAN_FIELD(tint);
        HALVORAN_FIELD(padding);
        HALVORAN_FIELD(steps);
    }
};

namespace {

class EngineBuiltInTypesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Engine::RegisterEngineSerializedTypes(registry);
        registry.Class<Look>("EngineBuiltInTypesTests.Look", "Halvoran.Tests");
    }
    // A member of the fixture, so each test starts with a capture of its own and counts only its
    // own messages.
    TestSupport::LogCapture log;
};

Look Sample() {
    Look look;
    // The smallest 32-bit int, built in two steps because 2147483648 does not fit an int, so a
    // minus sign before it would be applied to a wider type.
    look.mask.value = -2147483647 - 1;
    // Keyframe values run time, value, inTangent, outTangent: the second key is at time 0.5 with
    // value 1. The fractions in this sample (0.5, -0.25, 0.75) are exact in binary, so the text is
    // short and the values read back can be compared with ==.
    look.ease.keys = {{0.0F, 0.0F, 0.0F, 2.0F}, {0.5F, 1.0F, 2.0F, -0.25F}};
    look.tint.colorKeys = {{{1.0F, 0.0F, 0.5F, 1.0F}, 0.0F}, {{0.0F, 1.0F, 0.0F, 1.0F}, 0.75F}};
    look.tint.alphaKeys = {{0.25F, 1.0F}};
    look.padding = {1, 2, -3, 4};
    // The first curve has no keys and must still appear, as {"keys":[]}, or the second would move
    // to index 0.
    look.steps = {Engine::AnimationCurve{}, Engine::AnimationCurve{{{1.0F, 3.0F, 0.0F, 0.0F}}}};
    return look;
}

TEST_F(EngineBuiltInTypesTest, EachTypeIsWrittenAsAPlainRecordAndReadBack) {
    const Look look = Sample();
    const std::string json = Json::SerializeToString(look);
    // The whole text is compared, so it also fixes the member order, which follows the
    // HALVORAN_FIELD order in Look. A reordered or added field changes this string.
    EXPECT_EQ(json,
              R"({"mask":{"value":-2147483648},)"
              R"("ease":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},)"
              R"({"time":0.5,"value":1,"inTangent":2,"outTangent":-0.25}]},)"
              R"("tint":{"colorKeys":[{"color":{"r":1,"g":0,"b":0.5,"a":1},"time":0},)"
              R"({"color":{"r":0,"g":1,"b":0,"a":1},"time":0.75}],"alphaKeys":[{"alpha":0.25,"time":1}]},)"
              R"("padding":{"left":1,"right":2,"top":-3,"bottom":4},)"
              R"("steps":[{"keys":[]},{"keys":[{"time":1,"value":3,"inTangent":0,"outTangent":0}]}]})");

    const auto read = Json::DeserializeFromString<Look>(json);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mask, look.mask);
    EXPECT_EQ(read->ease, look.ease);
    EXPECT_EQ(read->tint, look.tint);
    EXPECT_EQ(read->padding, look.padding);
    EXPECT_EQ(read->steps, look.steps);
    // Counts entries of every log type, so even a warning during the write or the read fails the
    // test.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(EngineBuiltInTypesTest, MissingMembersKeepTheRecordsDefaults) {
    // `mask` and `steps` are absent altogether, while the other three records are present with
    // some of their members left out.
    const auto read = Json::DeserializeFromString<Look>(
        R"({"tint":{"colorKeys":[{"time":0.5}]},"padding":{"top":6},"ease":{"keys":[{"value":2}]}})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mask.value, 0);
    ASSERT_EQ(read->tint.colorKeys.size(), 1u);
    // This key gave only its time, so its color is the default White, not a zeroed color.
    EXPECT_EQ(read->tint.colorKeys[0].color, Engine::Color::White());
    EXPECT_FLOAT_EQ(read->tint.colorKeys[0].time, 0.5F);
    EXPECT_TRUE(read->tint.alphaKeys.empty());
    // Only `top` was given. It is the third value, after left and right, hence {0, 0, 6, 0}.
    EXPECT_EQ(read->padding, (Engine::RectOffset{0, 0, 6, 0}));
    EXPECT_EQ(read->ease.keys, (std::vector<Engine::Keyframe>{{0.0F, 2.0F, 0.0F, 0.0F}}));
}

TEST_F(EngineBuiltInTypesTest, FieldsOfTheEnginesTypesAreKeptByTheEngine) {
    const auto& type = TypeOf<Look>();
    for (const char* name : {"mask", "ease", "tint", "padding", "steps"}) {
        const auto* field = type.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        // `steps` is a vector, yet the same support is expected for it as for the single engine
        // values.
        EXPECT_EQ(JsonSerializer::GetSerializationSupportForField(*field), SerializationSupport::EngineAsset) << name;
    }
}

TEST_F(EngineBuiltInTypesTest, TheTableNamesTheFourEngineTypes) {
    std::vector<std::string> names;
    for (const auto* type : JsonUtility::EngineSerializedBuiltInTypes()) names.push_back(type->FullName());
    // Comparing vectors checks order and count too, so a type added to the table, or moved within
    // it, must be changed here as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Engine.LayerMask", "Engine.AnimationCurve", "Engine.Gradient",
                                               "Engine.RectOffset"}));
}

}  // namespace
}  // namespace EngineBuiltInTypesTests
