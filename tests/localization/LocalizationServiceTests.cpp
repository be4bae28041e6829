/*
 * Boots the localization service on small JSON nodes and checks the language it starts with, the
 * answers to lookups, the notices to observers on a switch, the verdicts on fonts and the
 * reordering of right-to-left text. A test sets the locale where it matters, boots, acts through
 * the Core facade, and reads back the active language, the stored localeLang property or the log.
 * Stop followed by another Boot plays a restart, with the stored choice carried over. Log counts
 * are exact, so tests clear the log when start-up lines would disturb them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utility/FontUtility.h"
#include "localization/LocalizationTestSupport.h"
#include "platform/engine/Font.h"
#include "support/CaseNames.h"

namespace LocalizationTests {
namespace {

using Halvoran::Localization::ILanguageChangeObserver;
using Halvoran::Localization::Language;
using Halvoran::Localization::LanguagePtr;

// One start of the service: a first run (when given) stores its choice, then the run under test.
struct InitialLanguageCase {
    std::string name;
    std::string firstNode;    // empty: no earlier run
    std::string firstLocale;
    std::string node;
    std::string locale;
    std::string active;
    // The value of localeLang after the start. It equals the active language even when a fallback
    // chose it, so the replacement is stored too.
    std::string stored;
    // Each line must appear exactly once during the run under test.
    std::vector<std::string> logLines;
};

// The members are a raw fragment of JSON, not a value: a non-empty one ends with a comma so that
// the node's other members can follow it.
std::string NodeWith(const std::string& members, const std::string& languages = ShippedLanguages) {
    return LocalizationNode(members, languages);
}

// Names a default that neither list below contains, which pushes the fallback past the default to
// its later steps.
constexpr const char* NoEnglishDefault = R"("defaultLanguage": "Klingon", )";
constexpr const char* NoEnglishLanguages = R"([
    {"name": "Japanese", "translatedName": "日本語"}, {"name": "Arabic", "translatedName": "العربية"}])";
// SimpleENGLISH holds "English" only as part of its name and in another case, and it stands
// second, so picking it cannot be confused with picking the first language.
constexpr const char* SomeEnglishLanguages = R"([
    {"name": "Japanese", "translatedName": "日本語"}, {"name": "SimpleENGLISH", "translatedName": "Simple"}])";
// Lets an earlier run store Korean, which the shipped languages list as unsupported.
constexpr const char* KoreanSupported = R"([
    {"name": "English", "translatedName": "English"}, {"name": "Korean", "translatedName": "한국어"}])";

class InitialLanguageTest : public LocalizationTest, public ::testing::WithParamInterface<InitialLanguageCase> {};

TEST_P(InitialLanguageTest, ResolvesStoresAndLogsTheLanguage) {
    const auto& c = GetParam();
    if (!c.firstNode.empty()) {
        // The locale must be set before Boot, because the device language is read while the
        // service starts.
        LocaleEnvironment::Set(c.firstLocale);
        Boot(c.firstNode);
        Stop();
    }
    // The first run logs the same kind of lines. In StoredLanguageWinsOverANewDeviceLanguage it
    // also ends with Arabic saved, so without this the line about Arabic would be counted twice.
    log_.Clear();
    LocaleEnvironment::Set(c.locale);
    Boot(c.node);

    EXPECT_EQ(ActiveName(), c.active);
    EXPECT_EQ(Core::Data()->GetProperty<std::string>("localeLang")->Value(), c.stored);
    EXPECT_EQ(Service()->DataContainerKey(), std::optional<std::string>(Core::Data()->DefaultLocalContainerKey()));
    for (const auto& line : c.logLines) EXPECT_EQ(log_.Count(line), 1) << line;
}

// The log lines follow the steps of the start: resolve from the forced default or the device, let
// a stored choice override that, then fall back if the result cannot be used. With Arabic stored
// and a ja_JP device, the first step gives Japanese and the second Arabic. With de_DE and nothing
// stored, German passes both steps, is not configured, and the fallback gives English.
INSTANTIATE_TEST_SUITE_P(
    Chain, InitialLanguageTest,
    ::testing::Values(
        InitialLanguageCase{"ForcedDefaultIgnoresTheDevice", "", "", NodeWith(R"("forceDefaultLanguage": true, "defaultLanguage": "Arabic", )"),
                            "ja_JP.UTF-8", "Arabic", "Arabic",
                            {"Resolved initial language identifier: 'Arabic'.", "Language identifier after save: 'Arabic'.",
                             "Starting localization with language identifier 'Arabic'."}},
        InitialLanguageCase{"ConfiguredDeviceLanguageIsTaken", "", "", NodeWith(""), "ja_JP.UTF-8", "Japanese", "Japanese",
                            {"Resolved initial language identifier: 'Japanese'.",
                             "Language identifier after save: 'Japanese'.",
                             "Starting localization with language identifier 'Japanese'."}},
        InitialLanguageCase{"UnconfiguredDeviceLanguageFallsToTheDefault", "", "", NodeWith(""), "de_DE.UTF-8", "English",
                            "English",
                            {"Resolved initial language identifier: 'German'.", "Language identifier after save: 'German'.",
                             "There's no language with identifier: 'German' in the Localization Config Node.",
                             "Language identifier after fallback: 'English'."}},
        InitialLanguageCase{"StoredLanguageWinsOverANewDeviceLanguage", NodeWith(""), "ar_EG.UTF-8", NodeWith(""),
                            "ja_JP.UTF-8", "Arabic", "Arabic",
                            {"Resolved initial language identifier: 'Japanese'.",
                             "Language identifier after save: 'Arabic'."}},
        InitialLanguageCase{"StoredLanguageNoLongerSupportedIsReplaced",
                            NodeWith("", KoreanSupported), "ko_KR.UTF-8", NodeWith(""), "ko_KR.UTF-8", "English",
                            "English",
                            {"Language identifier after save: 'Korean'.",
                             "Language `Korean` is in config, but is unsupported.",
                             "Language identifier after fallback: 'English'."}},
        InitialLanguageCase{"MissingDefaultFallsToALanguageNamedEnglish", "", "",
                            NodeWith(NoEnglishDefault, SomeEnglishLanguages), "de_DE.UTF-8", "SimpleENGLISH",
                            "SimpleENGLISH",
                            {"There's no language with identifier: 'Klingon' in the Localization Config Node.",
                             "Language identifier after fallback: 'SimpleENGLISH'."}},
        InitialLanguageCase{"WithoutEnglishTheFirstOfferedLanguageIsTaken", "", "",
                            NodeWith(NoEnglishDefault, NoEnglishLanguages), "xx_YY", "Japanese", "Japanese",
                            {"Resolved initial language identifier: 'Unknown'.",
                             "Language identifier after fallback: 'Japanese'."}}),
    TestSupport::NameField());

TEST_F(LocalizationTest, NoConfiguredLanguagesLeaveNoActiveLanguage) {
    Boot(R"({"languages": []})");
    EXPECT_EQ(Core::Localization()->ActiveLanguage(), nullptr);
    EXPECT_EQ(Core::Localization()->GetString("play"), "play");
    // The one report belongs to the GetString call above; starting without languages adds none.
    EXPECT_EQ(log_.Count("Language passed to 'TryGetString' is null."), 1);
}

struct LookupCase {
    std::string name;
    bool debugInfo;
    std::string key;
    std::string language;  // "(null)" for no language
    // Expected from TryGetString and GetString alike, also when the lookup fails: the output is
    // then the key or the diagnostic text.
    std::string text;
    bool found;
    std::string logLine;  // empty: no warning
};

class LookupTest : public LocalizationTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, AnswersWithTheTranslationTheKeyOrTheDiagnosticText) {
    const auto& c = GetParam();
    Boot(NodeWith(c.debugInfo ? R"("returnDebugInfoInLocalizedStrings": true, )" : ""));
    // Drops what start-up logged, so that the warnings checked below come from the lookups alone.
    log_.Clear();
    const auto& service = *Core::Localization();
    // The marker becomes a null pointer without asking GetLanguage, so the lookup itself has to
    // deal with the missing language.
    const LanguagePtr language = c.language == "(null)" ? nullptr : service.GetLanguage(c.language);
    std::string text;
    EXPECT_EQ(service.TryGetString(c.key, language, text), c.found);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(service.GetString(c.key, language), c.text);
    // TryGetString and GetString each warn once, hence the count of two. Cases without a line,
    // which include the empty key, must produce no warning of any kind.
    if (c.logLine.empty())
        EXPECT_TRUE(log_.Messages(Engine::LogType::Warning).empty());
    else
        EXPECT_EQ(log_.Count(Engine::LogType::Warning, c.logLine), 2);
}

// Debug info changes only the text of a failed lookup, never whether it succeeds. The key "pair"
// has a text in the formatting test below but none in Japanese, and the lookup does not borrow it
// from another language.
INSTANTIATE_TEST_SUITE_P(
    Keys, LookupTest,
    ::testing::Values(
        LookupCase{"FoundInTheLanguage", false, "play", "arabic", "العب", true, ""},
        LookupCase{"FoundWithDebugInfo", true, "play", "Japanese", "プレイ", true, ""},
        LookupCase{"MissingKeyGivesTheKey", false, "pair", "Japanese", "pair", false,
                   "Key 'pair' not found in localization data for 'Japanese'"},
        LookupCase{"MissingKeyWithDebugInfo", true, "pair", "Japanese", "key not found in lang Japanese / pair", false,
                   "Key 'pair' not found in localization data for 'Japanese'"},
        LookupCase{"KeysAreCaseSensitive", false, "Play", "English", "Play", false,
                   "Key 'Play' not found in localization data for 'English'"},
        LookupCase{"EmptyKey", false, "", "English", "", false, ""},
        LookupCase{"EmptyKeyWithDebugInfo", true, "", "English", "key is empty", false, ""},
        LookupCase{"NoLanguage", false, "play", "(null)", "play", false, "Language passed to 'TryGetString' is null."},
        LookupCase{"NoLanguageWithDebugInfo", true, "play", "(null)", "language is null / play", false,
                   "Language passed to 'TryGetString' is null."}),
    TestSupport::NameField());

TEST_F(LocalizationTest, FormatsFoundTextsOnlyAndThrowsForMissingValues) {
    Boot(NodeWith(""));
    const auto& service = *Core::Localization();
    EXPECT_EQ(service.GetStringFormat("pair", {"Tom", "Ann"}), "Tom and Ann");
    // A failed lookup is never formatted, so its braces cannot fail.
    EXPECT_EQ(service.GetStringFormat("{0} missing", {}), "{0} missing");
    // The text needs two values. A missing one throws instead of leaving the placeholder in the
    // result.
    EXPECT_THROW((void)service.GetStringFormat("pair", {"Tom"}), Halvoran::FormatException);
    std::string text;
    EXPECT_FALSE(service.TryGetStringFormat("nothing", text, {"x"}));
    // The output is filled with the key even though the call returned false.
    EXPECT_EQ(text, "nothing");
}

TEST_F(LocalizationTest, LanguagesAreOfferedInOrderAndFoundIgnoringCase) {
    Boot(NodeWith(""));
    const auto& service = *Core::Localization();
    EXPECT_EQ(service.GetAllLanguageNames(), (std::vector<std::string>{"English", "Arabic", "Japanese"}));
    ASSERT_NE(service.GetLanguage("jAPANESE"), nullptr);
    EXPECT_EQ(service.GetLanguage("jAPANESE")->Name(), "Japanese");
    // Korean is configured, yet it is answered like an unknown language, with a warning that tells
    // the two apart.
    EXPECT_EQ(service.GetLanguage("Korean"), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Language `Korean` is in config, but is unsupported."), 1);
    // Japanese has four texts against the five of GetAllStrings, which fits the missing "pair".
    EXPECT_EQ(service.GetAllLocales("Japanese"), (std::vector<std::string>{"プレイ", "スコア: {0}", "コイン", "こんにちは {0}"}));
    EXPECT_EQ(service.GetAllStrings().size(), 5U);
}

// A node without translations is no obstacle to starting: the language becomes active and lookups
// fall back to their keys.
TEST_F(LocalizationTest, TranslationsWithoutTheirSubTreeAnswerWithKeys) {
    Boot(R"({"languages": [{"name": "English", "translatedName": "English"}]})");
    EXPECT_EQ(ActiveName(), "English");
    EXPECT_EQ(Core::Localization()->GetString("play"), "play");
    EXPECT_TRUE(Core::Localization()->GetAllStrings().empty());
}

// Counts what an observer is told, and can act on the service while being told.
class CountingObserver : public ILanguageChangeObserver {
public:
    void OnRegisteredToLanguageChanges() override { ++registered; }
    void OnUnregisteredFromLanguageChanges() override { ++unregistered; }
    void OnLanguageChanged(const LanguagePtr& language) override {
        // The language may be null, so it is checked before its name is read.
        told.push_back(language ? language->Name() : "(none)");
        // Runs after the call is recorded, so an observer that removes itself here still shows
        // that it was told.
        if (onChanged) onChanged();
    }
    // Shares the list with the other overload: if the service called both for one change, the
    // exact comparisons of told would fail on the duplicate.
    void OnLanguageChanged(const std::string& language) override { told.push_back(language); }

    int registered = 0;
    int unregistered = 0;
    std::vector<std::string> told;
    // Empty by default. When set, it runs in the middle of the service's walk over its observers.
    std::function<void()> onChanged;
};

TEST_F(LocalizationTest, SwitchingTellsObserversAndStoresTheChoice) {
    Boot(NodeWith(""));
    auto& service = *Core::Localization();
    CountingObserver observer;
    service.RegisterILanguageChangeObserver(&observer);
    // A second registration is acknowledged again, so registered becomes 2, but it does not double
    // the notices: each change is told once, and the one removal at the end is acknowledged once.
    service.RegisterILanguageChangeObserver(&observer);
    std::vector<std::string> announced;
    auto subscription =
        service.LanguageChanged().Subscribe([&](const LanguagePtr& language) { announced.push_back(language->Name()); });

    service.SetActiveLanguage("arabic");
    // Setting the language that is already active is no change, so three calls lead to two
    // notices.
    service.SetActiveLanguage(service.ActiveLanguage());
    service.SetActiveLanguage(Engine::SystemLanguage::Japanese);

    EXPECT_EQ(observer.registered, 2);
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Arabic", "Japanese"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"Arabic", "Japanese"}));
    EXPECT_EQ(Core::Data()->GetProperty<std::string>("localeLang")->Value(), "Japanese");
    service.UnregisterILanguageChangeObserver(&observer);
    EXPECT_EQ(observer.unregistered, 1);
}

TEST_F(LocalizationTest, RefusesLanguagesThatAreNotOfferedOrNotConfigured) {
    Boot(NodeWith(""));
    auto& service = *Core::Localization();
    CountingObserver observer;
    service.RegisterILanguageChangeObserver(&observer);

    service.SetActiveLanguage(std::make_shared<Language>("Klingon", "tlhIngan", false, std::nullopt));
    // English is active and offered first, so the condition holds and a new object with a
    // configured name is passed. It is refused: sharing the name with a configured language is not
    // enough.
    service.SetActiveLanguage(service.GetAllLanguages()[0] == service.ActiveLanguage()
                                  ? std::make_shared<Language>("English", "English", false, std::nullopt)
                                  : service.GetAllLanguages()[0]);
    // The type is spelled out to pick the pointer overload, since there are others for names and
    // device languages.
    service.SetActiveLanguage(LanguagePtr{});

    EXPECT_EQ(ActiveName(), "English");
    EXPECT_TRUE(observer.told.empty());
    EXPECT_EQ(log_.Count("Attempting to set language 'Klingon' but it is not defined in Config"), 1);
    EXPECT_EQ(log_.Count("Attempting to set language 'English' but it is not defined in Config"), 1);
    EXPECT_EQ(log_.Count("Language to set is null, or the used language identifier is incorrect"), 1);
    // The observer lives on the stack and the service was given its address, so it is taken out
    // before the test ends.
    service.UnregisterILanguageChangeObserver(&observer);
}

// Observers that change the set while being told neither break the walk nor lock it up: one
// removed before its turn is not told, one added is told from the next change on.
TEST_F(LocalizationTest, ObserversMayChangeTheSetWhileBeingTold) {
    Boot(NodeWith(""));
    auto& service = *Core::Localization();
    CountingObserver first, second, late;
    first.onChanged = [&] {
        service.UnregisterILanguageChangeObserver(&second);
        service.RegisterILanguageChangeObserver(&late);
        service.UnregisterILanguageChangeObserver(&first);
    };
    // The order matters: first has to be told before second, or second would already have its
    // notice when it is removed.
    service.RegisterILanguageChangeObserver(&first);
    service.RegisterILanguageChangeObserver(&second);

    // On Arabic, first is told, removes second before its turn, adds late and removes itself. Late
    // joins too late for that change, so on Japanese it is the one observer left to tell.
    service.SetActiveLanguage("Arabic");
    service.SetActiveLanguage("Japanese");

    EXPECT_EQ(first.told, (std::vector<std::string>{"Arabic"}));
    EXPECT_TRUE(second.told.empty());
    EXPECT_EQ(late.told, (std::vector<std::string>{"Japanese"}));
    // The callback has already removed the other two.
    service.UnregisterILanguageChangeObserver(&late);
}

TEST_F(LocalizationTest, DeinitializingUnregistersEveryObserver) {
    Boot(NodeWith(""));
    CountingObserver observer;
    Core::Localization()->RegisterILanguageChangeObserver(&observer);
    // There is no explicit removal here: stopping the service has to give the observer its last
    // callback.
    Stop();
    EXPECT_EQ(observer.unregistered, 1);
}

TEST_F(LocalizationTest, TheChoiceSurvivesARestart) {
    Boot(NodeWith(""));
    Core::Localization()->SetActiveLanguage("Japanese");
    Stop();
    // The device now says Arabic and the default is English, so Japanese after the restart can
    // come only from the stored choice.
    LocaleEnvironment::Set("ar_EG.UTF-8");
    Boot(NodeWith(""));
    EXPECT_EQ(ActiveName(), "Japanese");
}

class FontCheckTest : public LocalizationTest {
protected:
    // Covers printable ASCII, with both ends of the range included, so accented letters and emoji
    // are missing. Each call creates a new font, and the name is what the fonts configuration is
    // matched against.
    static Engine::Ref<Engine::Font> LatinFont(std::string name = "Latin") {
        return Engine::Font::Create(std::move(name), {{0x20, 0x7E}});
    }
};

TEST_F(FontCheckTest, ConfiguredUnsupportedLanguagesAreRefusedWithoutAScan) {
    Boot(NodeWith(R"("fontsConfiguration": [{"fontName": "Latin", "lineHeightOffset": 1, "unsupportedLanguages": ["English"]}], )"));
    auto& service = *Core::Localization();
    EXPECT_FALSE(service.ValidateFont(LatinFont(), "English"));
    EXPECT_TRUE(service.ValidateFont(LatinFont("Other"), "English"));
    // Both fonts have the same glyphs and differ in name alone. With no character reported, the
    // refusal of "Latin" came from the configuration and not from a scan of the texts.
    EXPECT_FALSE(log_.Contains("Unsupported character"));
}

TEST_F(FontCheckTest, PlaceholdersNeedNoGlyphsAndStrayBracesOnlyWarn) {
    Boot(R"({"languages": [{"name": "English", "translatedName": "English"}], "languageTranslationsCollection":
             {"english": {"a": "{0}\u00e9{1:N0}", "b": "odd } brace", "c": "{{kept}}"}}})");
    auto& service = *Core::Localization();
    // The second range holds a single character, 233, the accented letter that the first text
    // needs besides its placeholders.
    const auto latin = Engine::Font::Create("LatinAccents", {{0x20, 0x7E}, {0xE9, 0xE9}});
    EXPECT_TRUE(service.ValidateFont(latin, "English"));
    // Counted before the next ValidateFont call, which goes through the same phrases with another
    // font.
    EXPECT_EQ(log_.Count("Incorrect curly brackets sequence in phrase 'odd } brace'"), 1);
    EXPECT_FALSE(service.ValidateFont(Engine::Font::Create("Digits", {{'0', '9'}}), "English"));
    EXPECT_EQ(log_.Count("Unsupported character '\u00e9' (233) in text"), 1);
}

// An emoji is one character: a font that has it draws the language, and one that lacks it is
// told the emoji, not half of it.
TEST_F(FontCheckTest, CharactersBeyondTheBasicPlaneAreCheckedWhole) {
    // JSON writes the emoji as a surrogate pair: 0x10000 + 0x3C * 0x400 + 0x3B3 = 0x1F3B3, which
    // is the 127923 expected in the log.
    Boot(R"({"languages": [{"name": "English", "translatedName": "English"}], "languageTranslationsCollection":
             {"english": {"win": "Win \ud83c\udfb3!"}}})");
    auto& service = *Core::Localization();
    EXPECT_TRUE(service.ValidateFont(Engine::Font::Create("WithEmoji", {{0x20, 0x7E}, {0x1F3B3, 0x1F3B3}}), "English"));
    // Held in a variable because the kept verdict is checked below by asking about the same font
    // again.
    const auto latin = LatinFont();
    EXPECT_FALSE(service.ValidateFont(latin, "English"));
    EXPECT_EQ(log_.Count("Unsupported character '\U0001F3B3' (127923)"), 1);
    // The verdict is kept: no second scan.
    EXPECT_FALSE(service.ValidateFont(latin, "English"));
    EXPECT_EQ(log_.Count("Unsupported character"), 1);
    // A font that fails for the active language is exchanged for the default font.
    EXPECT_EQ(service.ValidateFontForCurrentLanguage(latin), Halvoran::Utility::FontUtility::DefaultFont());
}

TEST_F(FontCheckTest, MissingArgumentsGoToTheErrorPolicy) {
    Boot(NodeWith(""));
    auto& service = *Core::Localization();
    // Each call lacks one argument and has the other, so each message can be traced to one call.
    // The answer is false, not an exception.
    EXPECT_FALSE(service.FontSupportsLanguage(LatinFont(), nullptr));
    EXPECT_FALSE(service.FontSupportsLanguage({}, service.ActiveLanguage()));
    EXPECT_EQ(log_.Count("Language cannot be null"), 1);
    EXPECT_EQ(log_.Count("Font to validate cannot be null"), 1);
}

TEST_F(LocalizationTest, RightToLeftTextIsMarkedThenReordered) {
    Boot(NodeWith(""));
    const auto& service = *Service();
    const std::string arabic = "العب الآن";
    // U+200F is the right-to-left mark. The expected text is built with the service's own Bidi
    // object, so this checks that the mark goes in front before the reordering.
    EXPECT_EQ(service.ApplyBiDi(arabic), service.Bidi().LogicalToVisual("\u200F" + arabic));
    EXPECT_NE(service.ApplyBiDi(arabic), arabic);
    // Text without right-to-left letters comes back as it was, with no mark added.
    EXPECT_EQ(service.ApplyBiDi("Play now"), "Play now");
    EXPECT_TRUE(service.Bidi().HasCharacterData());
}

TEST_F(LocalizationTest, MissingBidiDataIsLoggedAndStartUpGoesOn) {
    // Must happen before Boot, since the data is loaded during start-up. The path in the log line
    // has no extension, unlike the file name here.
    std::filesystem::remove(Root() / "resources" / "Localization" / "nbidi.json");
    Boot(NodeWith(""));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Could not find nbidi asset under Localization/nbidi!"), 1);
    EXPECT_EQ(ActiveName(), "English");
}

}  // namespace
}  // namespace LocalizationTests
