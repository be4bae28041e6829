/*
 * Parses a target and a patch from JSON, merges them with Update and writes the result back, to
 * show that an overwritten leaf takes over the patch's JSON kind as well as its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::Serialization::Json::Json;

struct MergeKindCase {
    const char* target;
    const char* patch;
    const char* merged;
};

// A patched leaf is written in the patch's JSON kind, so the merged tree stays valid JSON.
TEST(PropertyTreeMergeKindTest, MergedLeafIsWrittenInThePatchKind) {
    // In the pair "5" and 5 the text is the same and just the kind differs, so a merge that
    // compared texts alone would miss the change.
    const MergeKindCase cases[] = {
        {R"({"a":5})", R"({"a":"five"})", R"({"a":"five"})"},
        {R"({"a":"five"})", R"({"a":5})", R"({"a":5})"},
        {R"({"a":"5"})", R"({"a":5})", R"({"a":5})"},
        {R"({"a":true})", R"({"a":null})", R"({"a":null})"},
        {R"({"n":{"a":1}})", R"({"n":{"a":"x"}})", R"({"n":{"a":"x"}})"},
    };
    for (const auto& c : cases) {
        auto tree = Json::GetPropertyTreeFromJson(c.target);
        tree->Update(Json::GetPropertyTreeFromJson(c.patch));
        const std::string written = Json::GetJsonFromPropertyTree(tree);
        EXPECT_EQ(written, c.merged) << c.target << " + " << c.patch;
        EXPECT_NO_THROW(Json::GetPropertyTreeFromJson(written)) << written;
    }
}

}  // namespace
