/*
 * Exercises the text object without components or frames: how a key or raw string and its
 * parameters become a value, and when that value is recomputed. A setter marks the text dirty and
 * recomputes at once, unless a batch is open; then closing the outermost batch recomputes once.
 * The fixture boots the framework and clears the log afterwards, so that a test counts just its
 * own messages. The last test uses the base fixture without booting, to cover a text that has no
 * service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/facade/localization/LocalizedText.h"
#include "localization/LocalizationTestSupport.h"

namespace LocalizationTests {
namespace {

using Halvoran::Localization::LocalizedEntry;
using Halvoran::Localization::LocalizedText;

// Counts the text's events.
struct EventCounts {
    // The handlers capture this, so the struct has to stay where it was built. Declare it after
    // the text it watches, so that it is destroyed first.
    explicit EventCounts(LocalizedText& text)
        : dirty(text.BecameDirty().Subscribe([this] { ++becameDirty; })),
          updated(text.ValueUpdated().Subscribe([this] { ++valueUpdated; })) {}
    // The counters stand before the subscriptions, so they are initialized before a handler can
    // increment them.
    int becameDirty = 0;
    int valueUpdated = 0;
    Halvoran::ScopedSubscription dirty;
    Halvoran::ScopedSubscription updated;
};

class LocalizedTextTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Boot(LocalizationNode());
        log_.Clear();
    }
};

TEST_F(LocalizedTextTest, ParametersFillTheTranslationAndRecomputeAtOnce) {
    LocalizedText text("score");
    EventCounts counts(text);
    text.SetRawStringParameter(0, "120");
    // ToString returns the stored value without computing one, so a filled result proves that the
    // setter itself recomputed. Value would compute on demand and hide the difference.
    EXPECT_EQ(text.ToString(), std::optional<std::string>("Score: 120"));
    EXPECT_EQ(counts.valueUpdated, 1);
    text.SetRawStringParameter(0, "121");
    EXPECT_EQ(text.Value(), "Score: 121");
    EXPECT_EQ(counts.valueUpdated, 2);
}

TEST_F(LocalizedTextTest, KeyParametersAreTranslatedFirst) {
    LocalizedText text("greeting");
    text.SetLocalizedStringParameter(0, "coins");
    EXPECT_EQ(text.Value(), "Hello Coins");
    Core::Localization()->SetActiveLanguage("Japanese");
    // A text on its own is not told of the switch, so it has to be marked dirty before it
    // translates again. Parameters() then returns the translated "コイン", not the key.
    text.MarkDirty();
    EXPECT_EQ(text.Value(), "こんにちは コイン");
    EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"コイン"}));
}

TEST_F(LocalizedTextTest, ABatchRecomputesOnceAtItsEnd) {
    LocalizedText text("pair");
    EventCounts counts(text);
    text.BeginBatchEdit();
    text.SetRawStringParameter(0, "Tom");
    text.SetRawStringParameter(1, "Ann");
    text.SetLocalizedStringKey("pair");
    // Each setter call raises the event, even on a text that is already dirty and, as with "pair"
    // here, when the key does not change.
    EXPECT_EQ(counts.becameDirty, 3);
    EXPECT_EQ(counts.valueUpdated, 0);
    EXPECT_TRUE(text.IsDirty());
    text.EndBatchEdit();
    EXPECT_EQ(counts.valueUpdated, 1);
    EXPECT_EQ(text.ToString(), std::optional<std::string>("Tom and Ann"));
}

TEST_F(LocalizedTextTest, NestedBatchesRecomputeWhenTheLastCloses) {
    LocalizedText text("play");
    EventCounts counts(text);
    text.BeginBatchEdit();
    text.BeginBatchEdit();
    text.SetRawString("x");
    // Two batches are open, so this takes the count from 2 to 1 and nothing is recomputed; the
    // next call brings it to 0 and does so.
    text.EndBatchEdit();
    EXPECT_EQ(counts.valueUpdated, 0);
    text.EndBatchEdit();
    EXPECT_EQ(counts.valueUpdated, 1);
    // Closing a batch that is not open is the semaphore's error and recomputes nothing.
    text.EndBatchEdit();
    EXPECT_EQ(counts.valueUpdated, 1);
    EXPECT_EQ(log_.Count("Semaphore exception: Value is 0 when trying to release"), 1);
}

TEST_F(LocalizedTextTest, AParameterPastTheEndPadsWithEmptyEntries) {
    LocalizedText text("play");
    // Index 2 on an empty list gives three entries, with empty ones at 0 and 1.
    text.SetRawStringParameter(2, "x");
    ASSERT_EQ(text.localizedTextParams.size(), 3U);
    EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"", "", "x"}));
    // Setting one kind keeps the other field of the entry.
    text.SetLocalizedStringParameter(2, "coins");
    EXPECT_EQ(text.localizedTextParams[2]->rawString, "x");
    EXPECT_EQ(text.Parameters()[2], "Coins");
}

TEST_F(LocalizedTextTest, ANegativeIndexStoresNothing) {
    LocalizedText text("play");
    EventCounts counts(text);
    text.SetRawStringParameter(-1, "x");
    EXPECT_TRUE(text.localizedTextParams.empty());
    EXPECT_EQ(log_.Count("Index has to be greater than 0"), 1);
    // The text is marked dirty although nothing was stored, so a rejected index still raises the
    // event once.
    EXPECT_EQ(counts.becameDirty, 1);
}

TEST_F(LocalizedTextTest, TooFewParametersShowTheTextUnformattedWithAnError) {
    LocalizedText text("pair");
    text.SetRawStringParameter(0, "Tom");
    // Formatting is all or nothing: with one parameter for two places the result is the whole
    // pattern, not "Tom and {1}".
    EXPECT_EQ(text.Value(), "{0} and {1}");
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Incorrect parameters count (1) in LocalizedText using localized string key \"pair\". "
                         "FormatException message: "),
              1);
    // The argument false makes the first one a raw string instead of a key. {x} is not a numbered
    // place, so here too the pattern stays as written, although {0} has a value.
    LocalizedText raw("{0}-{x}", false);
    raw.SetRawStringParameter(0, "a");
    EXPECT_EQ(raw.Value(), "{0}-{x}");
}

TEST_F(LocalizedTextTest, RawTextsAreFormattedWithTheirParameters) {
    LocalizedText raw("{0} / {1}", false);
    raw.SetRawStringParameter(0, "1");
    // The two kinds mix freely: the raw pattern is not looked up, but its parameter "play" is,
    // giving "1 / Play".
    raw.SetLocalizedStringParameter(1, "play");
    EXPECT_EQ(raw.Value(), "1 / Play");
}

// Stored data can hold a hole in the parameter list: it shows as empty text, not a crash.
TEST_F(LocalizedTextTest, AMissingStoredParameterShowsAsEmptyText) {
    // The null entry at index 1 counts as a parameter, so formatting succeeds with empty text in
    // its place, and the error names that index.
    LocalizedText text("pair", {std::make_shared<LocalizedEntry>("Tom", false), nullptr});
    EXPECT_EQ(text.Value(), "Tom and ");
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Parameter 1 of LocalizedText using localized string key \"pair\" is missing"),
              1);
}

TEST_F(LocalizedTextTest, ANewTextComputesOnlyWhenAsked) {
    LocalizedText text("play");
    // The constructor computes nothing, so there is no stored value until Value() is called; that
    // call also fills what ToString returns.
    EXPECT_EQ(text.ToString(), std::nullopt);
    EXPECT_EQ(text.Value(), "Play");
    EXPECT_EQ(text.ToString(), std::optional<std::string>("Play"));
}

TEST_F(LocalizedTextTest, ACopyOwnsItsEntries) {
    LocalizedText text("play");
    text.SetRawStringParameter(0, "a");
    // Entries are held by pointer, so a copy that shared them would turn the original's "a" into
    // "b" and its key "play" into "coins".
    LocalizedText copy = text;
    copy.SetRawStringParameter(0, "b");
    copy.SetLocalizedStringKey("coins");
    EXPECT_EQ(text.localizedTextParams[0]->rawString, "a");
    EXPECT_EQ(text.localizedEntry->localizedStringKey, "play");
}

// Boot is not called, so there is no service to translate or format. The parameter "5" is ignored
// even for the raw text, which needs no translation, and its {0} stays visible.
TEST_F(LocalizationTest, WithoutARunningServiceTextsShowKeysAndRawStrings) {
    LocalizedText text("score");
    text.SetRawStringParameter(0, "5");
    EXPECT_EQ(text.Value(), "score");
    LocalizedText raw("{0} raw", false);
    raw.SetRawStringParameter(0, "5");
    EXPECT_EQ(raw.Value(), "{0} raw");
    EXPECT_EQ(LocalizedEntry("coins").Value(), "coins");
}

}  // namespace
}  // namespace LocalizationTests
