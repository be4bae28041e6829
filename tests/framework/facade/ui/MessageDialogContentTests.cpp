/*
 * Tests how MessageDialogContent carries its older plain fields into LocalizedText contents, and
 * how LabelContent hands out its entries as LabelText. The dialog tests fill the older fields,
 * call OnValidate and compare the outcome through Describe, which turns a whole text into one
 * string. The label tests store entries of several types and check which of them can be read back
 * as label texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/facade/ui/LabelContent.h"
#include "framework/facade/ui/MessageDialogContent.h"

using Halvoran::Localization::LocalizedEntry;
using Halvoran::Localization::LocalizedText;
using Halvoran::UI::LabelContent;
using Halvoran::UI::LabelText;
using Halvoran::UI::PredefinedWindows::MessageDialogContent;
using Strings = std::vector<std::string>;

namespace {

// The text as "key|raw|raw..." (the main entry's key, then each parameter's raw text), with a
// '!' in front of any entry whose flag does not match its kind.
std::string Describe(const LocalizedText& text) {
    // A main entry should be a key and a parameter raw text, so the flag is tested the opposite
    // way in the two places. Key "ok" with raw parameter "1" gives "ok|1". A raw main entry
    // "Hello" gives just "!", because its key is empty and its raw text is not printed.
    std::string described = (text.localizedEntry->isValueLocalizedStringKey ? "" : "!") + text.localizedEntry->localizedStringKey;
    for (const auto& parameter : text.localizedTextParams)
        described += "|" + std::string(parameter->isValueLocalizedStringKey ? "!" : "") + parameter->rawString;
    return described;
}

TEST(MessageDialogContentTest, ANewContentHasEmptyTextsOfItsOwn) {
    MessageDialogContent content;
    ASSERT_TRUE(content.titleContent);
    ASSERT_TRUE(content.textContent);
    // Compares the pointers, not the texts: with one shared object, filling the title would fill
    // the message too.
    EXPECT_NE(content.titleContent, content.textContent);
    EXPECT_EQ(Describe(*content.titleContent), "");
    EXPECT_EQ(Describe(*content.textContent), "");
    EXPECT_TRUE(content.buttonsContent.empty());
    EXPECT_EQ(content.buttonToPressWhenHiding, 0);
}

TEST(MessageDialogContentTest, OnValidateMovesTheOlderFormIntoTheLocalizedContents) {
    MessageDialogContent content;
    content.title = "dialog_title";
    content.titleParams = {"3", "Ann"};
    content.text = "dialog_text";
    content.buttons = {"ok", "cancel", "later"};
    // The third button has no parameter entry.
    content.buttonParams = {{"1"}, {}};

    content.OnValidate();

    EXPECT_EQ(Describe(*content.titleContent), "dialog_title|3|Ann");
    EXPECT_EQ(Describe(*content.textContent), "dialog_text");
    // The number of buttons decides, not the number of parameter lists. Lists are matched by
    // position: "ok" gets {"1"}, "cancel" gets the empty list and "later", which has none, gets no
    // parameters.
    ASSERT_EQ(content.buttonsContent.size(), 3u);
    EXPECT_EQ(Describe(*content.buttonsContent[0]), "ok|1");
    EXPECT_EQ(Describe(*content.buttonsContent[1]), "cancel");
    EXPECT_EQ(Describe(*content.buttonsContent[2]), "later");
    // The older fields are emptied once moved, so a later pass has nothing with which to overwrite
    // the localized contents.
    EXPECT_EQ(content.title, "");
    EXPECT_TRUE(content.titleParams.empty());
    EXPECT_EQ(content.text, "");
    EXPECT_TRUE(content.buttons.empty());
    EXPECT_TRUE(content.buttonParams.empty());

    // What moved is gone from the older form: a second pass keeps the contents as they are.
    content.OnValidate();
    EXPECT_EQ(Describe(*content.titleContent), "dialog_title|3|Ann");
    EXPECT_EQ(content.buttonsContent.size(), 3u);
}

TEST(MessageDialogContentTest, OnValidateLeavesWhatTheOlderFormDoesNotHold) {
    MessageDialogContent content;
    content.titleContent = std::make_shared<LocalizedText>("kept_title", std::vector<Halvoran::Localization::LocalizedEntryPtr>{
                                                                             std::make_shared<LocalizedEntry>("p", false)});
    content.buttonsContent = {std::make_shared<LocalizedText>("kept_button")};
    // Parameters alone replace the parameters and keep the key.
    content.textParams = {"7"};
    content.textContent = std::make_shared<LocalizedText>("kept_text");

    content.OnValidate();

    EXPECT_EQ(Describe(*content.titleContent), "kept_title|p");
    // The key comes from textContent and the parameter from textParams, so "kept_text" and {"7"}
    // read as "kept_text|7".
    EXPECT_EQ(Describe(*content.textContent), "kept_text|7");
    // An empty older button list means nothing to move; it does not clear the buttons already
    // there.
    ASSERT_EQ(content.buttonsContent.size(), 1u);
    EXPECT_EQ(Describe(*content.buttonsContent[0]), "kept_button");
}

TEST(MessageDialogContentTest, OnValidateRefusesAMissingContentToFill) {
    MessageDialogContent content;
    // The failure needs both halves: no content object and a title waiting to be moved into it.
    content.titleContent.reset();
    content.title = "dialog_title";
    content.text = "dialog_text";
    try {
        content.OnValidate();
        FAIL() << "no exception";
    } catch (const Halvoran::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "content");
    }
    // The message comes after the title and was not reached.
    EXPECT_EQ(content.text, "dialog_text");

    // A missing content with nothing to receive is no error.
    MessageDialogContent empty;
    empty.textContent.reset();
    EXPECT_NO_THROW(empty.OnValidate());
}

TEST(MessageDialogContentTest, TheNewerNamespacesContentIsTheSameRecord) {
    Halvoran::UI::DefinedWindows::MessageDialogContent content;
    content.title = "t";
    content.OnValidate();
    EXPECT_EQ(Describe(*content.titleContent), "t");
}

// Adds nothing to LabelText. A dynamic_cast would accept it, so it separates a check for the exact
// type from a check for the type or its descendants.
class DerivedLabelText : public LabelText {};

TEST(LabelContentTest, LabelTextIsTheMainEntryOnlyWhenItIsExactlyALabelText) {
    struct Case {
        const char* name;
        Halvoran::Localization::LocalizedEntryPtr entry;
        bool seen;
    };
    const Case cases[] = {
        {"label text", std::make_shared<LabelText>("key"), true},
        {"plain entry", std::make_shared<LocalizedEntry>("key"), false},
        {"derived label text", std::make_shared<DerivedLabelText>(), false},
        {"none", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelContent content;
        // The setter takes whatever entry it gets, null included, and stores it unchanged. The
        // choice is made on reading, where labelText() gives null for an entry of another type.
        content.SetLabelText(c.entry);
        EXPECT_EQ(content.localizedEntry, c.entry);
        EXPECT_EQ(content.labelText() != nullptr, c.seen);
        if (c.seen) {
            EXPECT_EQ(content.labelText(), c.entry);
        }
    }
}

TEST(LabelContentTest, LabelTextParamsAreReadAndWrittenAsNewLists) {
    LabelContent content("score");
    std::vector<std::shared_ptr<LabelText>> given{std::make_shared<LabelText>("a"), std::make_shared<LabelText>("b")};
    content.SetLabelTextParams(given);
    // Emptying the caller's vector shows that the content keeps a list of its own.
    given.clear();
    ASSERT_EQ(content.localizedTextParams.size(), 2u);

    auto read = content.labelTextParams();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->localizedStringKey, "b");
    // The list read is a new one as well, so clearing it leaves the two stored parameters in
    // place.
    read.clear();
    EXPECT_EQ(content.localizedTextParams.size(), 2u);

    content.localizedTextParams.push_back(std::make_shared<LocalizedEntry>("raw", false));
    // A single parameter that is no LabelText makes the whole read throw; it is not skipped, nor
    // returned as null as labelText() does for the main entry.
    EXPECT_THROW(content.labelTextParams(), Halvoran::InvalidCastException);
}

}  // namespace
