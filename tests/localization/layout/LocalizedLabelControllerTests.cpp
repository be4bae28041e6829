/*
 * Drives a label controller through its whole update path with a fake service and a fake label,
 * and checks the text, scale and font the label is handed. The fixture gives the controller
 * callbacks that read its own members, so a test can change the service's answers, the
 * configuration or the started flag and then trigger a refresh. Updates run synchronously inside
 * the controller's setters and MarkDirty, so results are read right after the call. The label
 * keeps a history of its texts, which lets tests count layouts as well as compare the last result.
 */
#include "localization/layout/LocalizedLabelController.h"

#include <map>

#include <gtest/gtest.h>

#include "base/text/Format.h"
#include "framework/utility/FontUtility.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::Localization::ILanguage;
using Halvoran::Localization::ILanguageChangeObserver;
using Halvoran::Localization::ILocalizationService;
using Halvoran::Localization::ILocalizedLabel;
using Halvoran::Localization::LanguagePtr;
using Halvoran::Localization::LocalizationConfigNode;
using Halvoran::Localization::LocalizedLabelController;
using FontRef = Engine::Ref<Engine::Font>;

// Both names are the same string, the culture is empty and the direction is left to right, so a
// test using it can't get right-to-left handling from the language.
class TestLanguage : public ILanguage {
public:
    explicit TestLanguage(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    const std::string& TranslatedName() const override { return name_; }
    bool RightToLeft() const override { return false; }
    const std::string& CultureInfo() const override { return culture_; }

private:
    std::string name_;
    std::string culture_;
};

// Texts by key in one language; every other answer is the empty one.
class FakeLocalization : public ILocalizationService {
public:
    std::map<std::string, std::string> texts;
    // Null until a test sets it, so most layout tests run without an active language.
    LanguagePtr active;
    bool fontSupportsLanguage = true;
    // Raw pointers that the service doesn't own: an observer has to unregister before it is
    // destroyed, or the next language change calls into freed memory.
    std::vector<ILanguageChangeObserver*> observers;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    LanguagePtr ActiveLanguage() const override { return active; }
    LanguagePtr GetLanguage(const std::string&) const override { return active; }
    // An unknown key comes back as the key itself, so a test can show "title" without filling the
    // table.
    std::string GetString(const std::string& key) const override {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    std::string GetString(const std::string& key, const std::string&) const override { return GetString(key); }
    std::string GetString(const std::string& key, const LanguagePtr&) const override { return GetString(key); }
    // Looks the pattern up first and formats it afterwards: "Score {0} of {1}" with 7 and 10 gives
    // "Score 7 of 10". With too few values the failure comes out of Format and is left to the
    // caller.
    std::string GetStringFormat(const std::string& key, const std::vector<std::string>& values) const override {
        return Halvoran::Text::Format(GetString(key), std::vector<Halvoran::Text::FormatArg>(values.begin(), values.end()));
    }
    bool TryGetString(const std::string&, std::string&) const override { return false; }
    bool TryGetString(const std::string&, const std::string&, std::string&) const override { return false; }
    bool TryGetString(const std::string&, const LanguagePtr&, std::string&) const override { return false; }
    bool TryGetStringFormat(const std::string&, std::string&, const std::vector<std::string>&) const override {
        return false;
    }
    // Returns the text untouched, so the reversed order expected in the right-to-left test can't
    // come from the service.
    std::string ApplyBiDi(const std::string& text) const override { return text; }
    std::string ApplyBiDi(const std::string& text, const LanguagePtr&) const override { return text; }
    void SetActiveLanguage(Engine::SystemLanguage) override {}
    void SetActiveLanguage(const std::string&) override {}
    // The one overload that has an effect. It stores the language before notifying, so an observer
    // that asks for the active language gets the new one. The loop runs over the live vector, so
    // an observer must not register or unregister from within the callback.
    void SetActiveLanguage(const LanguagePtr& language) override {
        active = language;
        for (auto* observer : observers) observer->OnLanguageChanged(language);
    }
    std::vector<std::string> GetAllLanguageNames() const override { return {}; }
    std::vector<LanguagePtr> GetAllLanguages() const override { return {}; }
    std::vector<std::string> GetAllLocales(const std::string&) const override { return {}; }
    std::vector<std::string> GetAllLocales() const override { return {}; }
    std::vector<std::string> GetAllStrings(const LanguagePtr&) const override { return {}; }
    std::vector<std::string> GetAllStrings() const override { return {}; }
    bool ValidateFont(const FontRef&, const std::string&) override { return fontSupportsLanguage; }
    bool FontSupportsLanguage(const FontRef&, const LanguagePtr&) override { return fontSupportsLanguage; }
    FontRef ValidateFontForCurrentLanguage(const FontRef& sourceFont) override { return sourceFont; }
    // The observer is listed before its callback runs, and in the counterpart below it is removed
    // before the callback, so the callback sees the finished state.
    void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override {
        observers.push_back(observer);
        observer->OnRegisteredToLanguageChanges();
    }
    void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override {
        std::erase(observers, observer);
        observer->OnUnregisteredFromLanguageChanges();
    }
    // Handed out to satisfy the interface but not raised by this fake; language changes reach the
    // controller through the observer list.
    Halvoran::Event<const LanguagePtr&>& LanguageChanged() override { return languageChanged_; }

private:
    Halvoran::Event<const LanguagePtr&> languageChanged_;
};

// A label with a box in pixels at one pixel per font unit; it records what it was handed.
class TestLabel : public ILocalizedLabel {
public:
    // Large enough that the short test texts fit unless a test narrows the box.
    float maximumWidth = 1000.0F;
    float maximumHeight = 1000.0F;
    bool resize = true;
    bool active = true;
    bool richText = false;
    FontRef font;
    // One entry per SetText call, oldest first. The size tells how often a text was handed over,
    // which the tests on waiting and on unchanged refreshes rely on.
    std::vector<std::string> texts;
    // Starts at 0 rather than 1, so an expected scale of 1 also proves that ApplyScale was called.
    float scale = 0.0F;

    Halvoran::Event<>& FontChanged() override { return fontChanged_; }
    float MaximumWidth() const override { return maximumWidth; }
    float MaximumHeight() const override { return maximumHeight; }
    float LineSpacing() const override { return 1.0F; }
    int FontSize() const override { return 10; }
    bool Resize() const override { return resize; }
    bool IsActive() const override { return active; }
    bool SupportRichText() const override { return richText; }
    bool AlwaysApplyBiDi() const override { return false; }
    void SetAlwaysApplyBiDi(bool) override {}
    FontRef Font() const override { return font; }
    void SetFont(FontRef newFont) override { font = std::move(newFont); }
    Engine::FontStyle FontStyle() const override { return Engine::FontStyle::Normal; }
    const Engine::Object* Context() const override { return nullptr; }
    float FontPixelScale() const override { return 1.0F; }
    void ApplyScale(float value) override { scale = value; }
    void SetText(const std::string& text) override { texts.push_back(text); }
    void Updated() override {}

    // Requires at least one SetText call before it, since back() on an empty vector is undefined.
    const std::string& Text() const { return texts.back(); }

private:
    Halvoran::Event<> fontChanged_;
};

// Latin letters are 5 units wide, a space 2, ideographs 10; a line is 12 units high plus the
// configured offset of 1.
class LocalizedLabelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ranges cover printable ASCII, Hebrew, and Chinese characters with their punctuation
        // and fullwidth forms. Hangul is left out on purpose for the test of characters that no
        // font has, so adding U+AC00 here would break it.
        font = Engine::Font::Create("TestFont", {{0x20, 0x7E}, {0x0590, 0x05FF}, {0x3000, 0x303F}, {0x4E00, 0x9FFF}, {0xFF00, 0xFF60}},
                                    Engine::FontMetrics{10, 12, true, {}});
        label.font = font;
        node->fontsConfiguration = {Halvoran::Localization::FontConfiguration("TestFont", 1.0F)};
        // The callbacks read the fixture's members at the time of the call, so replacing node or
        // flipping coreInitialized later in a test takes effect without building a new controller.
        controller = std::make_unique<LocalizedLabelController>(LocalizedLabelController::Environment{
            [this] { return service; }, [this] { return coreInitialized; }, [this] { return node; }});
        controller->Initialize(&label);
    }
    // The controller goes first, while the label, the service and the font it works with still
    // exist. The default font is static state in FontUtility and is cleared so that one test's
    // fallback doesn't carry over into the next.
    void TearDown() override {
        controller.reset();
        Engine::Object::DestroyImmediate(font.Get());
        Halvoran::Utility::FontUtility::SetDefaultFont({});
    }

    // The box is set before the text because SetNonLocalizedText lays out at once, with the size
    // it finds then.
    void ShowInBox(const std::string& text, float width, float height) {
        label.maximumWidth = width;
        label.maximumHeight = height;
        controller->SetNonLocalizedText(text);
    }

    FontRef font;
    TestLabel label;
    std::shared_ptr<FakeLocalization> service = std::make_shared<FakeLocalization>();
    std::shared_ptr<LocalizationConfigNode> node = std::make_shared<LocalizationConfigNode>();
    bool coreInitialized = true;
    std::unique_ptr<LocalizedLabelController> controller;
    TestSupport::LogCapture log;
};

TEST_F(LocalizedLabelControllerTest, AFittingTextIsShownAsItIsWithItsSize) {
    ShowInBox("Strike now", 100, 100);
    EXPECT_EQ(label.Text(), "Strike now");
    EXPECT_FLOAT_EQ(label.scale, 1.0F);
    // "Strike" is 30 units, the space 2 and "now" 15, 47 in total.
    EXPECT_FLOAT_EQ(controller->PreferredWidth(), 6 * 5 + 2 + 3 * 5);
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 13.0F);
    EXPECT_FALSE(controller->IsDirty());
}

TEST_F(LocalizedLabelControllerTest, KeysAreTranslatedWithTheirParameters) {
    service->texts = {{"score", "Score {0} of {1}"}};
    controller->SetText("score", {"7", "10"});
    EXPECT_EQ(label.Text(), "Score 7 of 10");

    controller->SetParameterValue(1, "12");
    EXPECT_EQ(label.Text(), "Score 7 of 12");
    // A shorter list replaces values from the front and keeps the rest, so the 12 set above stays
    // in place.
    controller->SetParameters({"8"});
    EXPECT_EQ(label.Text(), "Score 8 of 12");
}

TEST_F(LocalizedLabelControllerTest, MissingParametersLogAndShowTheUnformattedText) {
    service->texts = {{"score", "Score {0} of {1}"}};
    controller->SetText("score", {"7"});
    EXPECT_EQ(label.Text(), "Score {0} of {1}");
    // ASSERT, because the next check indexes the first message. That check uses rfind with
    // position 0 as a starts-with test, which leaves the exception's own wording open.
    ASSERT_EQ(log.Messages(Engine::LogType::Warning).size(), 1U);
    EXPECT_EQ(log.Messages(Engine::LogType::Warning)[0].rfind(
                  "Incorrect parameters count (1) in label using translated string key \"score\". FormatException message: ", 0),
              0U);
}

TEST_F(LocalizedLabelControllerTest, ATooWideTextWrapsAtTheFirstLengthThatFits) {
    controller->wrapMode = LocalizedLabelController::WrapMode::Allowed;
    // One line is 4 x 20 + 3 x 2 = 86 units; the box is 50 wide.
    ShowInBox("aaaa bbbb cccc dddd", 50, 100);
    EXPECT_EQ(label.Text(), "aaaa bbbb\ncccc dddd");
    EXPECT_FLOAT_EQ(label.scale, 1.0F);
    // Two words take 20 + 2 + 20 = 42 units and fit into 50; a third would make it 64. The height
    // is two lines of 13.
    EXPECT_FLOAT_EQ(controller->PreferredWidth(), 42.0F);
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 26.0F);
}

TEST_F(LocalizedLabelControllerTest, WithOneWrapLineAllowedTheTextIsOnlyScaledDown) {
    controller->wrapMode = LocalizedLabelController::WrapMode::Allowed;
    controller->maxWrapLines = 1;
    ShowInBox("aaaa bbbb cccc dddd", 50, 100);
    EXPECT_EQ(label.Text(), "aaaa bbbb cccc dddd");
    // The line keeps its 86 units, and the scale alone brings it down to the box, to about 0.58.
    EXPECT_FLOAT_EQ(label.scale, 50.0F / 86.0F);
}

TEST_F(LocalizedLabelControllerTest, WithoutWrappingATooWideTextIsScaledDown) {
    ShowInBox("aaaa bbbb cccc dddd", 43, 100);
    EXPECT_EQ(label.Text(), "aaaa bbbb cccc dddd");
    EXPECT_FLOAT_EQ(label.scale, 0.5F);

    // With resizing off the same 86 units in a box of 43 keep scale 1. The setting isn't pushed to
    // the controller, so MarkDirty is needed to have it read again.
    label.resize = false;
    controller->MarkDirty();
    EXPECT_FLOAT_EQ(label.scale, 1.0F);
}

TEST_F(LocalizedLabelControllerTest, ChineseWrapsAfterTheIdeographicCommaAndKeepsIt) {
    controller->wrapMode = LocalizedLabelController::WrapMode::Allowed;
    // The six ideographs alone take 60 units, more than the box, and the text has no space to
    // break at. The comma is the break point and must stay on the first line, since a wrap that
    // consumed it like a space would lose a character.
    ShowInBox("\u4F60\u597D\u3001\u4E16\u754C\u4F60\u597D", 50, 100);
    EXPECT_EQ(label.Text(), "\u4F60\u597D\u3001\n\u4E16\u754C\u4F60\u597D");
}

TEST_F(LocalizedLabelControllerTest, WordsAfterAFullwidthCommaJoinWithoutASpace) {
    // The box is wide enough for one line. The comma still separates two words inside the layout,
    // and joining them must not put in a space that the source text didn't have.
    ShowInBox("\u4F60\u597D\uFF0C\u4E16\u754C", 200, 100);
    EXPECT_EQ(label.Text(), "\u4F60\u597D\uFF0C\u4E16\u754C");
}

TEST_F(LocalizedLabelControllerTest, RightToLeftTextIsReorderedAndMarkedAfterEveryBreak) {
    controller->wrapMode = LocalizedLabelController::WrapMode::Allowed;
    // No language is active here, so the right-to-left handling follows from the characters
    // themselves.
    ShowInBox("\u05D0\u05D1\u05D2\u05D3 \u05D4\u05D5\u05D6\u05D7 \u05D8\u05D9\u05DB\u05DC \u05DE\u05E0\u05E1\u05E2", 50, 100);
    // The built text "<1> <2>\n\u200F<3> <4>" is marked as a whole and each line reordered.
    EXPECT_EQ(label.Text(), "\u05D7\u05D6\u05D5\u05D4 \u05D3\u05D2\u05D1\u05D0\u200F\n"
                            "\u05E2\u05E1\u05E0\u05DE \u05DC\u05DB\u05D9\u05D8\u200F");
}

TEST_F(LocalizedLabelControllerTest, RichTextTagsAreNotMeasuredButStayInTheText) {
    label.richText = true;
    ShowInBox("<b>bold</b> <color=#ff0000>text</color>", 100, 100);
    EXPECT_EQ(label.Text(), "<b>bold</b> <color=#ff0000>text</color>");
    // Only "bold", the space and "text" count, 42 units; measuring the tags as well would go far
    // past the box and scale the text down.
    EXPECT_FLOAT_EQ(controller->PreferredWidth(), 4 * 5 + 2 + 4 * 5);
}

TEST_F(LocalizedLabelControllerTest, TheLineHeightTakesTheFontsConfiguredOffset) {
    node->fontsConfiguration = {Halvoran::Localization::FontConfiguration("TestFont", 3.0F)};
    ShowInBox("a\nb", 100, 100);
    // A line is 12 + 3 = 15 units high, and the explicit line break gives two of them.
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 2 * 15.0F);
    // Without a configuration the offset falls back to 1, which gives 13 per line. The changed
    // offset also makes this MarkDirty a real new layout rather than a skipped one.
    node = nullptr;
    controller->MarkDirty();
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 2 * 13.0F);
}

TEST_F(LocalizedLabelControllerTest, AFontThatCannotDrawTheLanguageIsReplacedByTheDefault) {
    // Set directly instead of through SetActiveLanguage, so no observer runs and SetText is what
    // triggers the update.
    service->active = std::make_shared<TestLanguage>("Japanese");
    service->fontSupportsLanguage = false;
    controller->SetText("title");
    EXPECT_EQ(label.font, Halvoran::Utility::FontUtility::DefaultFont());
    EXPECT_TRUE(controller->UsingReplacementFont());

    // The controller remembers the font it started with: once that font supports the language
    // again, a refresh puts it back in place of the default.
    service->fontSupportsLanguage = true;
    controller->MarkDirty();
    EXPECT_EQ(label.font, font);
    EXPECT_FALSE(controller->UsingReplacementFont());
}

TEST_F(LocalizedLabelControllerTest, CharactersNoFontHasAreReportedAfterTheFallback) {
    ShowInBox("\uAC00", 100, 100);
    EXPECT_EQ(label.font, Halvoran::Utility::FontUtility::DefaultFont());
    // The default font is tried before anything is logged. The text goes into a message of its
    // own, so it can be compared exactly.
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Could not fetch characters in font. Requested string in next log.", "\uAC00"}));
}

TEST_F(LocalizedLabelControllerTest, UpdatesWaitForAnActiveLabelAndAStartedFramework) {
    // The two conditions are checked one at a time: "one" meets a started framework but an
    // inactive label, "two" an active label but a framework not yet started.
    label.active = false;
    controller->SetNonLocalizedText("one");
    coreInitialized = false;
    label.active = true;
    controller->SetNonLocalizedText("two");
    EXPECT_TRUE(label.texts.empty());
    EXPECT_TRUE(controller->IsDirty());

    coreInitialized = true;
    controller->MarkDirty();
    // Updates held back aren't queued: the label receives the latest text once, and "one" never
    // reaches it.
    EXPECT_EQ(label.texts, std::vector<std::string>{"two"});
}

TEST_F(LocalizedLabelControllerTest, ALanguageChangeRedrawsUntilTheControllerGoes) {
    EXPECT_TRUE(controller->RegisteredInLocalizationService());
    service->texts = {{"play", "Play"}};
    controller->SetText("play");
    service->texts = {{"play", "Spielen"}};
    // The fake calls OnLanguageChanged directly, and the controller must look its key up again, as
    // the label's last text was built from the old table.
    service->SetActiveLanguage(std::make_shared<TestLanguage>("German"));
    EXPECT_EQ(label.Text(), "Spielen");

    // Destroying the controller must take it off the observer list, because the service outlives
    // it here and holds a raw pointer.
    controller.reset();
    EXPECT_TRUE(service->observers.empty());
}

// A refresh lays the text out again only for a change of what the layout reads.
TEST_F(LocalizedLabelControllerTest, ARefreshWithoutChangeLaysNothingOutAgain) {
    controller->wrapMode = LocalizedLabelController::WrapMode::Allowed;
    ShowInBox("aaaa bbbb cccc dddd", 50, 100);
    ASSERT_EQ(label.texts, std::vector<std::string>{"aaaa bbbb\ncccc dddd"});
    // Neither a refresh with the same inputs nor setting the same text again may hand the label a
    // text, yet both must leave the controller clean rather than dirty.
    controller->MarkDirty();
    controller->SetNonLocalizedText("aaaa bbbb cccc dddd");
    EXPECT_EQ(label.texts.size(), 1U);
    EXPECT_FALSE(controller->IsDirty());

    // 100 units hold the full line of 86, so the wrap disappears.
    label.maximumWidth = 100;
    controller->MarkDirty();
    EXPECT_EQ(label.Text(), "aaaa bbbb cccc dddd") << "a wider box lays the text out again";

    const FontRef other = Engine::Font::Create("OtherFont", {{0x20, 0x7E}}, Engine::FontMetrics{20, 12, true, {}});
    controller->SetInitialFont(other);
    EXPECT_EQ(label.font, other);
    // The string is the same as before, so the count is what shows the new layout: wrapped,
    // unwrapped, then once more for the font.
    EXPECT_EQ(label.texts.size(), 3U) << "a new font lays the text out again";
    controller->SetNonLocalizedText("aaaa bbbb");
    EXPECT_EQ(label.Text(), "aaaa bbbb");
    // Reset before its current font is destroyed. TearDown's own reset then does nothing, and it
    // destroys only the fixture's first font.
    controller.reset();
    Engine::Object::DestroyImmediate(other.Get());
}

TEST_F(LocalizedLabelControllerTest, ANegativeParameterIndexChangesNothing) {
    controller->SetNonLocalizedText("{0}", {"a"});
    // Counted after the first layout, so the comparison catches an update even if it hands over an
    // identical text.
    const auto updates = label.texts.size();
    controller->SetParameterValue(-1, "b");
    EXPECT_EQ(label.texts.size(), updates);
    EXPECT_EQ(controller->Parameters(), std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("Index has to be greater than 0"));
}

}  // namespace
