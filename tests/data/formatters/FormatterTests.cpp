/*
 * Checks two formatters that hold a provider's texts by key together with a list of keys still to
 * be deleted from storage. One works on a plain dictionary; the other cuts a single text into
 * numbered pieces of limited UTF-16 length and joins them again. FullSave stands in for the
 * provider: it writes the held entries first and deletes the marked keys afterwards. Hence the
 * rule behind many of the tests: a key that is held again must no longer be marked, or the save
 * would delete what it has just written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/formatters/StringContainerToDictionaryProviderFormatter.h"
#include "base/text/Utf16.h"
#include "support/CaseNames.h"

namespace DataTests {
namespace {

using Halvoran::Data::DataMap;
using Halvoran::Data::DictionaryContainerFormatter;
using Halvoran::Data::StringContainerToDictionaryProviderFormatter;
using Halvoran::Text::Utf16Length;
using Keys = std::vector<std::string>;

// The limit counts UTF-16 units, not bytes, so a piece of two-byte characters can take up twice as
// many bytes as this number.
constexpr std::size_t Max = StringContainerToDictionaryProviderFormatter::MaxStringLength;
const std::string Smile = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
const std::string EAcute = "\xC3\xA9";         // U+00E9: one unit, two bytes

TEST(DictionaryFormatterTest, FullReplacementMarksDroppedKeysOnceAndMergesMarkNothing) {
    DictionaryContainerFormatter formatter;
    formatter.PushAllData(DataMap{{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // A merge overwrites a and adds d, while b and c stay although they are not in the pushed
    // data.
    formatter.PushSelectedData(DataMap{{"d", "4"}, {"a", "one"}});
    EXPECT_TRUE(formatter.KeysToRemove().empty());
    EXPECT_EQ(formatter.PullData("a"), "one");

    // The list keeps the order of marking. Pushing only c marks a, b and d; pushing only a takes a
    // off the list and appends c; the empty push appends a once more. That gives b, d, c, a, with
    // a having lost its first place.
    formatter.PushAllData(DataMap{{"c", "3"}});
    formatter.PushAllData(DataMap{{"a", "back"}});
    formatter.PushAllData(DataMap{});
    // b and d left once; a left, came back (no longer marked) and left again; c left: each is
    // deleted once.
    EXPECT_EQ(formatter.KeysToRemove(), (Keys{"b", "d", "c", "a"}));
    EXPECT_FALSE(formatter.PullData("a").has_value());
}

// What the provider does on a full save: write every entry, then delete the marked keys.
void FullSave(Halvoran::Data::DictionaryProviderFormatter& formatter, DataMap& storage) {
    for (const auto& [key, text] : formatter.GetAllData()) storage.Set(key, text);
    for (const auto& key : formatter.KeysToRemove()) storage.Remove(key);
    // The marks are used up by this save; left in place, they would be applied again by the next
    // one.
    formatter.ClearKeysToRemove();
}

// A key marked for removal and written again before the next full save must survive that save,
// whichever write brings it back.
TEST(DictionaryFormatterTest, AKeyWrittenAgainAfterItWasMarkedSurvivesTheNextFullSave) {
    using Formatter = DictionaryContainerFormatter;
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; a case can work
        // only on the formatter it is given.
        void (*drop)(Formatter&);
        void (*writeBack)(Formatter&);
    } cases[] = {
        {"replaced, then replaced again", [](Formatter& f) { f.PushAllData(DataMap{{"kept", "1"}}); },
         [](Formatter& f) { f.PushAllData(DataMap{{"kept", "1"}, {"back", "new"}}); }},
        {"replaced, then merged back", [](Formatter& f) { f.PushAllData(DataMap{{"kept", "1"}}); },
         [](Formatter& f) { f.PushSelectedData(DataMap{{"back", "new"}}); }},
        {"deleted, then set", [](Formatter& f) { f.DeleteKey("back"); },
         [](Formatter& f) { f.PushData("back", "new"); }},
        {"deleted, then loaded by the provider", [](Formatter& f) { f.DeleteKey("back"); },
         [](Formatter& f) { f.SetData("back", "new"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Formatter formatter;
        DataMap storage;
        formatter.PushAllData(DataMap{{"kept", "1"}, {"back", "old"}, {"gone", "2"}});
        // Marked in every case and never written back, so it has to be the only key left on the
        // list. This shows that bringing one key back does not simply empty the list.
        formatter.DeleteKey("gone");
        c.drop(formatter);
        c.writeBack(formatter);
        EXPECT_EQ(formatter.KeysToRemove(), Keys{"gone"});
        FullSave(formatter, storage);
        // Find yields a null pointer for a missing key. The substitute text avoids dereferencing
        // it and makes a lost key readable in the failure message.
        EXPECT_EQ(storage.Find("back") ? *storage.Find("back") : "(deleted)", "new");
        EXPECT_FALSE(storage.ContainsKey("gone"));
    }
}

TEST(DictionaryFormatterTest, DeletingAKeyMarksItOnlyWhenItWasHeld) {
    DictionaryContainerFormatter formatter;
    formatter.PushData("kept", "1");
    formatter.PushData("dropped", "2");
    // A key that is not held is ignored, so it causes no deletion at the next save.
    formatter.DeleteKey("never");
    EXPECT_TRUE(formatter.KeysToRemove().empty());
    formatter.DeleteKey("dropped");
    EXPECT_EQ(formatter.KeysToRemove(), Keys{"dropped"});
    EXPECT_EQ(formatter.PullAllData(), (DataMap{{"kept", "1"}}));
    formatter.ClearKeysToRemove();
    EXPECT_TRUE(formatter.KeysToRemove().empty());
}

struct ChunkCase {
    const char* what;
    std::string text;
    // One entry per expected piece, so its length is also the expected number of pieces; an empty
    // text has none.
    std::vector<std::size_t> pieceUnits;  // the UTF-16 length of every piece
};

void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.what; }

class ChunkingTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChunkingTest, PiecesHoldAtMostTheLimitNeverSplitAPairAndJoinBackExactly) {
    const ChunkCase& c = GetParam();
    StringContainerToDictionaryProviderFormatter formatter;
    // The text comes first here and the identifier second, whereas the dictionary formatter's
    // PushData takes the key first. Both are strings, so swapped arguments would still compile.
    formatter.PushData(c.text, "D");
    const DataMap& pieces = formatter.GetAllData();
    // Has to stop the test on a mismatch, because the loop below indexes pieceUnits by the number
    // of actual pieces.
    ASSERT_EQ(pieces.Count(), c.pieceUnits.size());
    std::string joined;
    for (std::size_t i = 0; i < pieces.Count(); ++i) {
        EXPECT_EQ(pieces.KeyAt(i), "chunk_D_" + std::to_string(i));
        EXPECT_EQ(Utf16Length(pieces.ValueAt(i)), c.pieceUnits[i]) << "piece " << i;
        joined += pieces.ValueAt(i);
    }
    EXPECT_EQ(joined, c.text);
    EXPECT_EQ(formatter.PullData(), c.text);
}

// In the case across the boundary, Max - 1 letters leave one free unit, which is too few for the
// pair, so piece 1 holds the pair and "b": 2 + 1 = 3 units. In the malformed case each bad byte
// counts as one unit: the first fills piece 0 up to Max and the second starts piece 1.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ChunkingTest,
    ::testing::Values(
        ChunkCase{"empty", "", {}},
        ChunkCase{"exactly the limit", std::string(Max, 'a'), {Max}},
        ChunkCase{"one unit more", std::string(Max + 1, 'a'), {Max, 1}},
        ChunkCase{"two full pieces and a bit", std::string(2 * Max + 3, 'a'), {Max, Max, 3}},
        // The pair would take the last unit of piece 0 and the first of piece 1: it moves on whole.
        ChunkCase{"a surrogate pair across the boundary", std::string(Max - 1, 'a') + Smile + "b", {Max - 1, 3}},
        ChunkCase{"a surrogate pair ending at the boundary", std::string(Max - 2, 'a') + Smile + "b", {Max, 1}},
        ChunkCase{"two-byte characters count one unit", [] {
                      // The repeating string constructor takes a single char, so two-byte
                      // characters have to be appended one by one. The result has 2 * Max + 2
                      // bytes but only Max + 1 units, hence a full piece and one unit.
                      std::string text;
                      for (std::size_t i = 0; i < Max + 1; ++i) text += EAcute;
                      return text;
                  }(),
                  {Max, 1}},
        ChunkCase{"malformed bytes are kept as they are", std::string(Max - 1, 'a') + "\xFF\xFE", {Max, 1}}),
    [](const ::testing::TestParamInfo<ChunkCase>& testInfo) { return TestSupport::CaseName(testInfo.param.what); });

TEST(StringFormatterTest, AShorterTextMarksTheStalePiecesForRemoval) {
    StringContainerToDictionaryProviderFormatter formatter;
    formatter.PushData(std::string(4 * Max + 1, 'x'), "D");
    ASSERT_EQ(formatter.GetAllData().Count(), 5u);
    formatter.PushData(std::string(2 * Max + 1, 'y'), "D");
    EXPECT_EQ(formatter.GetAllData().Count(), 3u);
    // The long text needs pieces 0 to 4 and the shorter one only 0 to 2, which leaves 3 and 4
    // behind in storage.
    EXPECT_EQ(formatter.KeysToRemove(), (Keys{"chunk_D_3", "chunk_D_4"}));

    // Without this, pieces 3 and 4 would still be on the list checked below.
    formatter.ClearKeysToRemove();
    formatter.PushData("", "D");
    EXPECT_TRUE(formatter.GetAllData().Empty());
    EXPECT_EQ(formatter.KeysToRemove(), (Keys{"chunk_D_0", "chunk_D_1", "chunk_D_2"}));
    EXPECT_EQ(formatter.PullData(), "");
}

// The stale pieces of a shorter text are needed again when the text grows back before a save:
// deleting them after writing them would leave a text that cannot be joined.
TEST(StringFormatterTest, PiecesThatComeBackBeforeTheSaveAreNotDeletedByIt) {
    StringContainerToDictionaryProviderFormatter formatter;
    DataMap storage;
    const std::string text(4 * Max + 1, 'x');
    formatter.PushData(text, "D");
    FullSave(formatter, storage);
    formatter.PushData(std::string(2 * Max + 1, 'y'), "D");
    formatter.PushData(text, "D");
    // Shrinking marked pieces 3 and 4, and growing back took both marks away. Had they stayed, the
    // second save would leave three pieces instead of five.
    EXPECT_TRUE(formatter.KeysToRemove().empty());
    FullSave(formatter, storage);
    EXPECT_EQ(storage.Count(), 5u);

    // A fresh formatter knows only what reached storage; the writer could return the text from its
    // own memory even if pieces had been lost.
    StringContainerToDictionaryProviderFormatter reader;
    reader.SetAllData(storage);
    EXPECT_EQ(reader.PullData(), text);
}

TEST(StringFormatterTest, JoiningFollowsThePieceNumbersNotTheLoadOrder) {
    StringContainerToDictionaryProviderFormatter formatter;
    DataMap loaded;
    // Eleven pieces are needed to tell numeric order from text order: sorted as text, "chunk_D_10"
    // would come before "chunk_D_2". Each piece holds its own number, so the joined text shows the
    // order used.
    for (int piece : {1, 10, 0, 2, 9, 3, 4, 5, 6, 7, 8}) loaded.Set("chunk_D_" + std::to_string(piece), std::to_string(piece) + ",");
    formatter.SetAllData(std::move(loaded));
    EXPECT_EQ(formatter.PullData(), "0,1,2,3,4,5,6,7,8,9,10,");
}

}  // namespace
}  // namespace DataTests
