/*
 * Checks that localized labels placed through a JSON object template read their fields, show their
 * text and follow language switches. The fixture registers the template types, boots with
 * translations of its own and starts the player loop; the tests then parse a template, and those
 * with a valid one instantiate it and run a frame so that the components start. The template type
 * hook is shared beyond the fixture, so it is saved in SetUp and put back in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/framehost/TemplateTypeHook.h"
#include "localization/LocalizationTestSupport.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextMesh.h"
#include "platform/ui/Text.h"

namespace LocalizationTests {
namespace {

using Halvoran::Localization::LocalizedSceneText;
using Halvoran::Localization::LocalizedTextSetter;
using Halvoran::Localization::LocalizedUiText;

// Takes the place of the shared translations for this fixture. The "loadingStart" texts differ in
// all three languages, so a label that missed a switch is noticed.
constexpr const char* LoadingTranslations = R"({
    "english": {"loadingStart": "Loading...", "score": "Score: {0}"},
    "arabic": {"loadingStart": "جار التحميل...", "score": "{0}"},
    "japanese": {"loadingStart": "読み込み中…", "score": "スコア: {0}"}})";

// One root and three children cover the cases: a UI label, a scene label with the stored raw
// parameter "7", a setter that carries just the old key field, and a plain text without
// localization. The type written as LocaleTextSetter has to resolve to LocalizedTextSetter, which
// the first test looks up on "Legacy".
constexpr const char* LoadingScreen = R"({
  "objects": [
    {
      "name": "Loading",
      "components": [
        {"type": "Engine.UI.Text",
         "fields": {"fontSize": 32, "supportRichText": false, "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}},
        {"type": "Halvoran.Localization.LocalizedUiText",
         "fields": {"localizedText": {"localizedEntry": {"localizedStringKey": "loadingStart"}}}}
      ],
      "children": [
        {
          "name": "Score",
          "components": [
            {"type": "Engine.TextMesh", "fields": {"fontSize": 12, "color": {"r": 0, "g": 0, "b": 1, "a": 0.5}}},
            {"type": "Halvoran.Localization.LocalizedSceneText",
             "fields": {"localizedText": {
               "localizedEntry": {"localizedStringKey": "score"},
               "localizedTextParams": [{"isValueLocalizedStringKey": false, "rawString": "7"}]}}}
          ]
        },
        {
          "name": "Legacy",
          "components": [{"type": "Halvoran.Localization.LocaleTextSetter",
                          "fields": {"localizedStringKey": "loadingStart"}}]
        },
        {
          "name": "Plain",
          "components": [{"type": "Engine.UI.Text", "fields": {"text": "v1.0"}}]
        }
      ]
    }
  ]
})";

class LocalizedLabelTemplateTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // Read before the registration below, which may install another hook; read afterwards,
        // TearDown could put back the wrong one.
        previousHook_ = Engine::Templates::TypeHook();
        Halvoran::Engine::RegisterTemplateTypes(Halvoran::Utility::ReflectionUtility::Registry());
        // The node is put together by hand because LocalizationNode always inserts
        // ShippedTranslations.
        Boot(std::string(R"({"languages": )") + ShippedLanguages + R"(, "languageTranslationsCollection": )" +
             LoadingTranslations + "}");
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }
    void TearDown() override {
        Engine::Templates::SetTypeHook(previousHook_);
        LocalizationTest::TearDown();
    }

    static std::shared_ptr<const Engine::ObjectTemplate> Screen(const char* text = LoadingScreen) {
        auto loaded = Engine::Templates::Parse("Windows/LoadingScreen", text);
        // EXPECT is used because ASSERT can only stand in a function that returns void; the same
        // holds in Child.
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded.value;
    }

    static Engine::GameObject& Child(const Engine::Ref<Engine::GameObject>& root, const char* path) {
        Engine::Transform* found = root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }

private:
    std::shared_ptr<const Engine::ITemplateTypeHook> previousHook_;
};

TEST_F(LocalizedLabelTemplateTest, PlacedLabelsShowTheirTextAndFollowALanguageSwitch) {
    auto screen = Engine::Templates::Instantiate(*Screen());
    ASSERT_TRUE(screen);
    auto title = screen->GetComponent<Engine::UI::Text>();
    auto score = Child(screen, "Score").GetComponent<Engine::TextMesh>();
    auto legacy = Child(screen, "Legacy").GetComponent<LocalizedTextSetter>();
    ASSERT_TRUE(title && score && legacy);
    std::string handed;
    // Subscribed before the first frame, so that the text handed over when the setter starts is
    // caught as well.
    auto handedOn = legacy->TextChanged().Subscribe([&handed](const std::string& text) { handed = text; });
    // No frame has run yet, so the values up to "v1.0" come straight from the template's fields.
    EXPECT_EQ(title->FontSize(), 32);
    EXPECT_FALSE(title->SupportRichText());
    EXPECT_EQ(score->FontSize(), 12);
    EXPECT_EQ(title->Color().g, 0.5F);
    EXPECT_EQ(score->Color().b, 1.0F);
    EXPECT_EQ(score->Color().a, 0.5F);
    EXPECT_EQ(Child(screen, "Plain").GetComponent<Engine::UI::Text>()->GetText(), "v1.0");

    // This frame starts the components, which then draw: "Score: {0}" with the stored "7" becomes
    // "Score: 7", and the old key on "Legacy" yields "Loading...".
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(title->GetText(), "Loading...");
    EXPECT_EQ(score->Text(), "Score: 7");
    EXPECT_EQ(handed, "Loading...");

    // No frame runs after either switch, so the labels have to be redrawn within
    // SetActiveLanguage.
    Core::Localization()->SetActiveLanguage("Arabic");
    const std::string arabic = Core::Localization()->GetString("loadingStart");
    // The escaped letters are the word التحميل from the translation. The search checks that it
    // comes through with its letters in order, and the full string from the service then serves as
    // the expected label text.
    EXPECT_NE(arabic.find("\u0627\u0644\u062A\u062D\u0645\u064A\u0644"), std::string::npos) << arabic;
    EXPECT_EQ(title->GetText(), arabic);
    EXPECT_EQ(handed, arabic);
    Core::Localization()->SetActiveLanguage("Japanese");
    EXPECT_EQ(score->Text(), "スコア: 7");
}

TEST_F(LocalizedLabelTemplateTest, CopiesOfAPlacedLabelKeepItsTextAndLabelSettings) {
    auto screen = Engine::Templates::Instantiate(*Screen());
    // Copied before any frame has run, so there is no drawn text to take over; the copy has to
    // compute its own from the copied fields.
    auto copy = Engine::Instantiate(*screen);
    ASSERT_TRUE(copy);
    Engine::PlayerLoop::RunFrame();
    auto title = copy->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(title->FontSize(), 32);
    EXPECT_EQ(title->GetText(), "Loading...");
    EXPECT_EQ(Child(copy, "Score").GetComponent<Engine::TextMesh>()->Text(), "Score: 7");
}

TEST_F(LocalizedLabelTemplateTest, AnUnknownLabelFieldIsATemplateError) {
    // The field is "txt" where "text" would be known. The mistake has to surface in Parse, before
    // any object is made, and the message has to name the field.
    const auto loaded = Engine::Templates::Parse(
        "Windows/Broken", R"({"objects": [{"name": "Title", "components": [{"type": "Engine.UI.Text", "fields": {"txt": "x"}}]}]})");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("unknown field 'txt'"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace LocalizationTests
