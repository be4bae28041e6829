#include "framework/properties/PropertyTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "base/ExceptionTypes.h"
#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::InvalidOperationException;
using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

// Runs the call on a thread of its own and tells whether it was refused as a use of another
// thread's tree.
template <typename Call>
bool RefusedElsewhere(Call call) {
    bool refused = false;
    std::thread([&] {
        try {
            call();
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    }).join();
    return refused;
}

// Reading a pending level writes it in: a tree reached from two threads would race, so a
// tree belongs to the thread that made it.
TEST(PropertyTreeThreadTest, AnotherThreadIsRefusedByEveryKindOfAccess) {
    auto built = std::make_shared<PropertyTree>();
    built->AddProperty("x", "1");
    auto parsed = Json::GetPropertyTreeFromJson(R"({"a":{"b":1},"l":[1,2]})");
    auto pendingPart = parsed->GetPropertyTree("a");

    EXPECT_TRUE(RefusedElsewhere([&] { built->GetProperty("x"); }));
    EXPECT_TRUE(RefusedElsewhere([&] { built->AddProperty("y", "2"); }));
    EXPECT_TRUE(RefusedElsewhere([&] { (void)parsed->Properties().Count(); }));
    EXPECT_TRUE(RefusedElsewhere([&] { pendingPart->ContainsKey("b"); }));
    EXPECT_TRUE(RefusedElsewhere([&] { (void)Json::GetJsonFromPropertyTree(*parsed); }));

    // Nothing was changed by the refused calls, and the owner still reads them.
    EXPECT_EQ(pendingPart->PendingDocument() != nullptr, true);
    EXPECT_FALSE(built->ContainsKey("y"));
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*parsed), R"({"a":{"b":1},"l":[1,2]})");
}

TEST(PropertyTreeThreadTest, AWorkerUsesTheTreesItMadeAndMayDropAnyTree) {
    auto mainTree = Json::GetPropertyTreeFromJson(R"({"a":{"b":1}})");
    auto part = mainTree->GetPropertyTree("a");
    std::string written;
    bool refused = RefusedElsewhere([&] {
        auto own = Json::GetPropertyTreeFromJson(R"({"k":[1,{"m":2}]})");
        own->GetPropertyTree("k")->AddProperty("2", "3");
        written = Json::GetJsonFromPropertyTree(*own);
        // The last reference of the main thread's root goes here, its kept part with it.
        mainTree.reset();
    });
    EXPECT_FALSE(refused);
    EXPECT_EQ(written, R"({"k":[1,{"m":2},"3"]})");
    EXPECT_EQ(part->GetProperty("b")->Value(), "1");
}

}  // namespace
