/*
 * Checks which main entry and parameters each LocalizedText constructor leaves behind, that two
 * default texts do not share an entry, and that a null main entry is refused. The flag given with
 * a text decides which of the entry's two strings receives it; the other string stays empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/facade/localization/LocalizedText.h"

using Halvoran::Localization::LocalizedEntry;
using Halvoran::Localization::LocalizedEntryPtr;
using Halvoran::Localization::LocalizedText;

namespace {

// Each constructor's main entry: which field holds the text and what the flag says.
TEST(LocalizedTextTest, ConstructorsStoreTheMainEntryAsKeyOrRawText) {
    struct Case {
        const char* name;
        LocalizedText text;
        bool isKey;
        const char* key;
        const char* raw;
        std::size_t parameters;
    };
    // One key and one raw text; the cases compare only how many parameters arrive.
    const std::vector<LocalizedEntryPtr> two{std::make_shared<LocalizedEntry>("a"),
                                             std::make_shared<LocalizedEntry>("b", false)};
    const Case cases[] = {
        {"default", LocalizedText(), true, "", "", 0},
        {"key", LocalizedText("title_key"), true, "title_key", "", 0},
        {"raw", LocalizedText("Hello", false), false, "", "Hello", 0},
        {"key with parameters", LocalizedText("score", two), true, "score", "", 2},
        {"raw with parameters", LocalizedText("{0}/{1}", false, two), false, "", "{0}/{1}", 2},
        {"entry", LocalizedText(std::make_shared<LocalizedEntry>("x", false), two), false, "", "x", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here on a null entry, since the next checks dereference it.
        ASSERT_TRUE(c.text.localizedEntry);
        EXPECT_EQ(c.text.localizedEntry->isValueLocalizedStringKey, c.isKey);
        EXPECT_EQ(c.text.localizedEntry->localizedStringKey, c.key);
        EXPECT_EQ(c.text.localizedEntry->rawString, c.raw);
        EXPECT_EQ(c.text.localizedTextParams.size(), c.parameters);
    }
}

TEST(LocalizedTextTest, EachNewTextHasAnEntryOfItsOwn) {
    LocalizedText first;
    LocalizedText second;
    first.localizedEntry->localizedStringKey = "changed";
    // With one shared default entry, the change made through first would be read here.
    EXPECT_EQ(second.localizedEntry->localizedStringKey, "");
}

TEST(LocalizedTextTest, AMissingMainEntryIsRefused) {
    try {
        // The braces matter: with parentheses this line would declare a function and construct
        // nothing.
        LocalizedText text{LocalizedEntryPtr()};
        FAIL() << "no exception";
    } catch (const Halvoran::ArgumentNullException& error) {
        // The exception has to name the constructor's parameter, so a null check with another name
        // does not pass.
        EXPECT_EQ(error.ParamName(), "localizedEntry");
    }
}

}  // namespace
