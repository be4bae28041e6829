/*
 * Checks the binary serializer in three ways: values are written and read back, results are
 * compared with streams assembled byte by byte, and damaged or mismatched data has to be refused.
 * The test records are registered before the first test, since a class is stored and found again
 * by its registered name. In the asynchronous tests a worker does the writing, its result waits,
 * and the callback runs when the main thread pumps. The registry and the waiting callbacks outlive
 * a single test, so the fixture pumps before and after each one.
 */
#include "framework/serialization/binary/BinarySerializer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/reflection/ReflectionExceptions.h"
#include "framework/serialization/binary/BinaryTestBytes.h"
#include "framework/serialization/binary/BinaryTestTypes.h"
#include "framework/utility/ThreadUtility.h"
#include "support/LogCapture.h"

namespace BinaryTests {
namespace {

using Halvoran::Serialization::BinarySerializer;
using Halvoran::Utility::ThreadUtility;

class BinarySerializerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBinaryTestTypes(); }
    void SetUp() override {
        // Makes the thread that runs the test the main one; the asynchronous tests ask
        // IsMainThread() inside a callback and depend on this.
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    void TearDown() override {
        // Wait first, then pump: a worker still writing would otherwise hand its result over after
        // the pump, and its callback would run during the next test.
        BinarySerializer::WaitForPendingWrites();
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    // Lets every worker hand its result over, then runs what reached the main thread.
    static void FinishWorkers() {
        BinarySerializer::WaitForPendingWrites();
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    // Goes through the text form, so one call covers the binary layout and its text encoding. The
    // returned pointer can be null, so check it before looking inside.
    template <typename T>
    static std::shared_ptr<T> RoundTrip(const T& value) {
        return BinarySerializer::Deserialize<T>(BinarySerializer::SerializeToString(value));
    }
};

TEST_F(BinarySerializerTest, EveryScalarTypeComesBackAsItWas) {
    // The integers sit at the ends of their ranges, so one stored too narrow or with the wrong
    // sign comes back different. For example, 65535 read as a signed 16-bit number would be -1.
    AllScalars extremes;
    extremes.flag = true;
    extremes.tiny = std::numeric_limits<std::int8_t>::min();
    extremes.octet = 255;
    extremes.letter = u'\xFFFF';
    extremes.shortValue = std::numeric_limits<std::int16_t>::min();
    extremes.ushortValue = 65535;
    extremes.intValue = std::numeric_limits<std::int32_t>::min();
    extremes.uintValue = std::numeric_limits<std::uint32_t>::max();
    extremes.longValue = std::numeric_limits<std::int64_t>::min();
    extremes.ulongValue = std::numeric_limits<std::uint64_t>::max();
    extremes.single = -std::numeric_limits<float>::denorm_min();
    extremes.dbl = std::numeric_limits<double>::max();
    // The length is passed explicitly because the text holds a zero byte; built from the bare
    // literal, the string would end after "zero".
    extremes.text = std::string("zero\0byte, \xF0\x9F\x98\x80 and \xE2\x82\xAC", 24);
    extremes.color = Color::Blue;
    extremes.when = Halvoran::DateTime::MaxValue;
    extremes.span = Halvoran::TimeSpan::MinValue;

    for (const AllScalars& value : {AllScalars{}, extremes}) {
        auto back = RoundTrip(value);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
    }
}

TEST_F(BinarySerializerTest, StoresPublicAndMarkedFieldsOnly) {
    // The four values differ from the defaults 10, 20, 30 and 40, so each getter shows whether its
    // field came from the stream or from the constructor.
    auto back = RoundTrip(FieldRules(1, 2, 3, 4));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Shown(), 1);
    EXPECT_EQ(back->Kept(), 2);
    // Not stored: these keep what the constructor gives them.
    EXPECT_EQ(back->Hidden(), 30);
    EXPECT_EQ(back->Excluded(), 40);
}

TEST_F(BinarySerializerTest, NestedContainersOptionalsAndObservedValues) {
    Nested value;
    value.grid = {{1, 2}, {}, {3}};
    value.places.Set("home", Point{1, 1});
    value.places.Set("away", Point{-5, 9});
    value.byNumber = {{3, "three"}, {-1, "minus one"}};
    auto dog = std::make_shared<Dog>();
    dog->breed = "pug";
    // One list with a derived object, a plain base object and a null: the reader has to rebuild
    // each object as its own class and keep the null in its place.
    value.animals = {dog, std::make_shared<Animal>(), nullptr};
    value.maybePoint = Point{7, 8};
    value.observed.SetValue(42);

    auto back = RoundTrip(value);
    ASSERT_TRUE(back);
    // Nested has no operator==, so its members are compared one by one.
    EXPECT_EQ(back->grid, value.grid);
    EXPECT_EQ(back->places, value.places);
    EXPECT_EQ(back->byNumber, value.byNumber);
    ASSERT_EQ(back->animals.size(), 3u);
    ASSERT_TRUE(std::dynamic_pointer_cast<Dog>(back->animals[0]));
    EXPECT_EQ(std::dynamic_pointer_cast<Dog>(back->animals[0])->breed, "pug");
    ASSERT_TRUE(back->animals[1]);
    EXPECT_FALSE(std::dynamic_pointer_cast<Dog>(back->animals[1]));
    EXPECT_FALSE(back->animals[2]);
    EXPECT_EQ(back->maybePoint, value.maybePoint);
    EXPECT_EQ(back->observed.Value(), 42);
}

TEST_F(BinarySerializerTest, SharedObjectsAndCyclesKeepTheirShape) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->name = "a";
    b->name = "b";
    // From a, b is reached through next and through two children, and a also contains itself.
    // Written as a fresh copy at each meeting, the path a, b, a would never end.
    a->next = b;
    a->children = {b, b, a};
    b->next = a;

    auto back = RoundTrip(*a);
    ASSERT_TRUE(back && back->next);
    EXPECT_EQ(back->name, "a");
    EXPECT_EQ(back->next->name, "b");
    ASSERT_EQ(back->children.size(), 3u);
    EXPECT_EQ(back->children[0], back->next);
    EXPECT_EQ(back->children[1], back->next);
    // The root was written by value, so the pointers back to it meet a copy of it: that copy is
    // itself one shared object, the one b points to.
    EXPECT_EQ(back->children[2], back->next->next);
    EXPECT_EQ(back->children[2]->next, back->next);

    // Break the cycles so that the test leaves nothing behind.
    b->next.reset();
    a->children.clear();
    // The copy of the root holds itself through its children too, so breaking the link from b
    // alone would not free it. The children go first, because after the reset below
    // back->next->next is null and can no longer be followed.
    back->next->next->children.clear();
    back->next->next.reset();
}

// The writer keeps its room from one write to the next: nothing else may carry over, least of
// all the objects it met, which a later graph can hold at the very same addresses.
TEST_F(BinarySerializerTest, EachWriteStandsAloneWhateverWasWrittenBefore) {
    const auto shape = [](const std::string& name, bool shareChild) {
        auto root = std::make_shared<Node>();
        auto child = std::make_shared<Node>();
        root->name = name;
        child->name = name + "-child";
        root->next = child;
        root->children = {child, shareChild ? child : std::make_shared<Node>()};
        return root;
    };
    const auto first = shape("first", true);
    const BinarySerializer::Bytes firstBytes = BinarySerializer::Serialize(*first);

    // A large graph in between, and then graphs built anew where the first ones stood.
    auto large = std::make_shared<Node>();
    // 5000 separate nodes and one repeat, against two or three nodes in a graph from shape, so the
    // room kept by the writer ends up far larger than the next graph needs.
    for (int i = 0; i < 5000; ++i) large->children.push_back(std::make_shared<Node>());
    large->children.push_back(large->children.front());
    ASSERT_FALSE(BinarySerializer::Serialize(*large).empty());
    // Frees the nodes, so that the allocator can give their addresses to the graphs built next.
    large->children.clear();
    for (int round = 0; round < 3; ++round) {
        const auto other = shape("other", false);
        const auto back = BinarySerializer::Deserialize<Node>(BinarySerializer::Serialize(*other));
        ASSERT_TRUE(back && back->next);
        ASSERT_EQ(back->children.size(), 2u);
        EXPECT_EQ(back->children[0], back->next);
        EXPECT_NE(back->children[1], back->next) << "an object met by an earlier write is no reference";
    }
    // An object, name or type left over from the writes in between would shift an index or an id
    // and change these bytes.
    EXPECT_EQ(BinarySerializer::Serialize(*first), firstBytes);
}

TEST_F(BinarySerializerTest, AClassReadsDataStoredUnderItsFormerName) {
    constexpr std::string_view former = "OldGame.Records.RenamedRecord, OldGame.Assembly";
    // The types table holds the former name, which leads to the class through the FormerlyKnownAs
    // entry made at registration. The empty second entry is the none type: the member is then read
    // by the type the class declares.
    const Bytes single = Cat({Tables({"Root", "value"}, {former, ""}), {0x02, 0x00, 0x00, 0x01, 0x01},
                              {0x06, 0x01, 0x01, 0x01, 0x01, 0x01, 0x07, 0x00, 0x00, 0x00}});
    auto renamed = BinarySerializer::Deserialize<Renamed>(single);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->value, 7);

    // Also inside the name of a list over it.
    const Bytes list = Cat({Tables({"Root", "", "value"},
                                   {"System.Collections.Generic.List`1[[OldGame.Records.RenamedRecord, OldGame.Assembly]], "
                                    "mscorlib",
                                    former, ""}),
                            {0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01},
                            {0x02, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01},
                            {0x06, 0x01, 0x02, 0x01, 0x02, 0x01, 0x08, 0x00, 0x00, 0x00}});
    auto items = BinarySerializer::Deserialize<std::vector<Renamed>>(list);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].value, 8);
}

TEST_F(BinarySerializerTest, MembersTheClassNoLongerHasAreSkippedAndNoneMembersAreNotAssigned) {
    constexpr std::string_view trimmed = "BinaryTests.Trimmed, Halvoran.Tests.Binary";
    // gone and goneToo carry a stored type, Int32 (index 1) and Point (index 3), because the class
    // has no member to take it from. kept names the none type (index 2) and is read as declared.
    // Each skip has to end at the exact byte, since the next member starts there.
    const Bytes stored = Cat({Tables({"Root", "gone", "kept", "goneToo", "x", "y", "untouched"},
                                     {trimmed, Int32Name, "", PointName}),
                              {0x02, 0x00, 0x00, 0x01, 0x04},
                              {0x06, 0x01, 0x01, 0x01, 0x01, 0x01, 0x63, 0x00, 0x00, 0x00},  // gone: an Int32
                              {0x06, 0x01, 0x02, 0x01, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00},  // kept = 1
                              {0x02, 0x01, 0x03, 0x01, 0x03, 0x01, 0x02,                     // goneToo: a Point
                               0x06, 0x01, 0x04, 0x01, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00,
                               0x06, 0x01, 0x05, 0x01, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00},
                              {0x05, 0x01, 0x06, 0x01, 0x02}});  // untouched: none
    auto back = BinarySerializer::Deserialize<Trimmed>(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kept, 1);
    // A none member leaves the constructor's 5; assigning an empty value would give 0.
    EXPECT_EQ(back->untouched, 5);

    // Without a stored type the reader cannot know how long the member is.
    const Bytes untyped = Cat({Tables({"Root", "gone"}, {trimmed, ""}), {0x02, 0x00, 0x00, 0x01, 0x01},
                               {0x06, 0x01, 0x01, 0x01, 0x01, 0x01, 0x63, 0x00, 0x00, 0x00}});
    // A try block instead of EXPECT_THROW, because the message is checked as well: it has to name
    // the member that could not be skipped.
    try {
        BinarySerializer::Deserialize<Trimmed>(untyped);
        FAIL() << "an untyped unknown member must not be read past";
    } catch (const Halvoran::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("'gone'"), std::string::npos) << e.what();
    }
}

TEST_F(BinarySerializerTest, EmptyInputGoesToTheErrorPolicy) {
    {
        // With false the error is reported and the call returns null; with true, as below, the
        // same error is thrown. The inner braces end this policy before the other one begins.
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        EXPECT_EQ(BinarySerializer::Deserialize<Point>(std::string_view{}), nullptr);
        EXPECT_EQ(BinarySerializer::Deserialize<Point>(Bytes{}), nullptr);
        ASSERT_EQ(policy.reported.size(), 2u);
        EXPECT_NE(policy.reported[0].find("ArgumentNullException"), std::string::npos);
        EXPECT_NE(policy.reported[0].find("input"), std::string::npos);
    }
    ExceptionsTestSupport::ErrorPolicyScope policy(true);
    EXPECT_THROW(BinarySerializer::Deserialize<Point>(std::string_view{}), Halvoran::ArgumentNullException);
}

TEST_F(BinarySerializerTest, MalformedDataIsAnErrorNeverAGuess) {
    const Bytes valid = BinarySerializer::Serialize(Point{3, 4});
    // Every cut of a valid stream.
    for (std::size_t size = 1; size < valid.size(); ++size) {
        const Halvoran::Reflection::TypeInfo* type = nullptr;
        EXPECT_THROW(BinarySerializer::Deserialize(Halvoran::Reflection::TypeOf<Point>(), valid.data(), size, type),
                     Halvoran::FormatException)
            << size;
    }
    EXPECT_THROW(BinarySerializer::Deserialize<Point>("not base64!"), Halvoran::FormatException);

    const struct {
        const char* what;
        Bytes bytes;
    } malformed[] = {
        {"an invalid element code", Cat({Tables({"Root"}, {PointName}), {0x0E, 0x00, 0x00}})},
        {"a name index past the table", Cat({Tables({"Root"}, {PointName}), {0x02, 0x01, 0x05, 0x00, 0x00}})},
        {"a type index past the table", Cat({Tables({"Root"}, {PointName}), {0x02, 0x00, 0x01, 0x05, 0x00}})},
        {"a count far beyond the data", Cat({Tables({"Root", ""}, {ListOfInt32Name, Int32Name}),
                                             {0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"a negative count", Cat({Tables({"Root"}, {PointName}), {0x02, 0x00, 0x00, 0x02, 0xFF, 0xFF}})},
        {"a reference to an object not yet read",
         Cat({Tables({"Root", "first"}, {"BinaryTests.Pair, Halvoran.Tests.Binary", ""}),
              {0x02, 0x00, 0x00, 0x01, 0x01, 0x09, 0x01, 0x01, 0x01, 0x01, 0x01, 0x07}})},
    };
    // Both target types are tried on each stream, and the common base exception is expected: a
    // list and a Point can refuse the same bytes for different reasons, such as a wrong type or a
    // broken layout.
    for (const auto& c : malformed) {
        EXPECT_THROW(BinarySerializer::Deserialize<std::vector<std::int32_t>>(c.bytes), Halvoran::Exception) << c.what;
        EXPECT_THROW(BinarySerializer::Deserialize<Point>(c.bytes), Halvoran::Exception) << c.what;
    }
}

TEST_F(BinarySerializerTest, DataOfAnotherTypeIsRefused) {
    const Bytes point = BinarySerializer::Serialize(Point{1, 2});
    EXPECT_THROW(BinarySerializer::Deserialize<Dog>(point), Halvoran::InvalidCastException);
    EXPECT_THROW(BinarySerializer::Deserialize<std::vector<std::int32_t>>(point), Halvoran::InvalidCastException);

    const Bytes unknown = Cat({Tables({"Root"}, {"Nowhere.Ghost, Ghost.Assembly"}), {0x02, 0x00, 0x00, 0x00}});
    // An unregistered name gives a TypeLoadException, which sets it apart from a known type in the
    // wrong place.
    EXPECT_THROW(BinarySerializer::Deserialize<Point>(unknown), Halvoran::TypeLoadException);

    // A Point where the place holds an Animal through a pointer: not an Animal.
    const Bytes wrongPointee =
        Cat({Tables({"Root", "resident"}, {"BinaryTests.Shelter, Halvoran.Tests.Binary", PointName}),
             {0x02, 0x00, 0x00, 0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x00}});
    // The root is a proper Shelter; the refusal comes from its member, whose pointer admits an
    // Animal or a class derived from it.
    EXPECT_THROW(BinarySerializer::Deserialize<Shelter>(wrongPointee), Halvoran::InvalidCastException);
}

TEST_F(BinarySerializerTest, ATypeWithoutANameCannotBeStored) {
    EXPECT_THROW(BinarySerializer::Serialize(Unregistered{}), Halvoran::InvalidOperationException);
}

TEST_F(BinarySerializerTest, AsyncFormsRefuseMissingArgumentsAtOnceAndStartNothing) {
    int calls = 0;
    // An empty callback or a null object throws inside the call itself, unlike a failed write,
    // which arrives later through the callback.
    EXPECT_THROW(BinarySerializer::SerializeToStringAsync(Point{}, {}), Halvoran::ArgumentNullException);
    EXPECT_THROW(BinarySerializer::SerializeAsync(Point{}, {}), Halvoran::ArgumentNullException);
    EXPECT_THROW(BinarySerializer::SerializeToStringAsync(std::shared_ptr<Point>(),
                                                          [&](bool, const std::string&) { ++calls; }),
                 Halvoran::ArgumentNullException);
    // Gives a write that was started after all the chance to finish and call back; without this,
    // calls would be 0 either way.
    FinishWorkers();
    EXPECT_EQ(calls, 0);
}

TEST_F(BinarySerializerTest, AsyncCallbackRunsOnTheMainThreadAtALaterPump) {
    Nested value;
    value.grid = {{1, 2, 3}};
    value.observed.SetValue(5);
    const std::string expected = BinarySerializer::SerializeToString(value);

    std::vector<std::string> texts;
    bool onMainThread = false;
    BinarySerializer::SerializeToStringAsync(value, [&](bool success, const std::string& text) {
        EXPECT_TRUE(success);
        onMainThread = ThreadUtility::IsMainThread();
        texts.push_back(text);
    });
    // The graph is read inside the call: changing it now does not change what is written.
    value.grid.clear();
    value.observed.SetValue(6);
    EXPECT_TRUE(texts.empty());

    // Called without the pump, unlike in FinishWorkers: the worker is done here, and the still
    // empty list shows that it did not run the callback itself.
    BinarySerializer::WaitForPendingWrites();
    EXPECT_TRUE(texts.empty()) << "the result waits for the main thread's pump";
    ThreadUtility::InvokeAwaitingCallbacks();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], expected);
    EXPECT_TRUE(onMainThread);
}

TEST_F(BinarySerializerTest, AFailedWorkerWriteStillCallsBackWithFailure) {
    TestSupport::LogCapture log;
    std::vector<std::pair<bool, std::string>> results;
    // The missing name is found by the worker, so this call does not throw. The text form passes
    // the error message in place of the result, while the byte form below has an argument of its
    // own for it.
    BinarySerializer::SerializeToStringAsync(Unregistered{}, [&](bool success, const std::string& text) {
        results.emplace_back(success, text);
    });
    bool bytesFailed = false;
    BinarySerializer::SerializeAsync(Unregistered{}, [&](bool success, const Bytes& bytes, const std::string& error) {
        bytesFailed = !success && bytes.empty() && !error.empty();
    });
    FinishWorkers();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].first);
    EXPECT_NE(results[0].second.find("not registered"), std::string::npos) << results[0].second;
    EXPECT_TRUE(bytesFailed);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Binary serialization on a worker thread failed"), 2);
}

TEST_F(BinarySerializerTest, WorkersAndMainThreadSerializeSideBySide) {
    Nested value;
    for (int i = 0; i < 200; ++i) value.places.Set("p" + std::to_string(i), Point{i, -i});
    const std::string expected = BinarySerializer::SerializeToString(value);

    std::atomic<int> matching = 0;
    constexpr int Workers = 8;
    for (int i = 0; i < Workers; ++i) {
        // Nothing is waited for inside the loop, so up to eight writes can be under way while the
        // main thread goes on. Each has to give the same text as the write done alone before the
        // loop.
        BinarySerializer::SerializeToStringAsync(value, [&](bool success, const std::string& text) {
            if (success && text == expected) ++matching;
        });
        // The main thread keeps walking and reading while the workers write.
        EXPECT_EQ(BinarySerializer::SerializeToString(value), expected);
        EXPECT_EQ(RoundTrip(value)->places, value.places);
    }
    FinishWorkers();
    // A callback that is missing, failed or carries other text shows as a count below eight.
    EXPECT_EQ(matching.load(), Workers);
}

}  // namespace
}  // namespace BinaryTests
