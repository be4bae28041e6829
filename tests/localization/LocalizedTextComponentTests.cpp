/*
 * Drives localized text components added by hand to game objects and checks what reaches the
 * visible label or event. Each component gets the framework's service through
 * CoreLocalizedTextEnvironment. It first draws when a frame starts it; from then on a call to the
 * text extensions or a language switch redraws at once. The tests therefore run a frame where a
 * start or a destruction has to take effect, and not after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizationTestSupport.h"
#include "localization/LocalizedTextTestEnvironment.h"
#include "localization/components/LocalizedLabels.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/TextMesh.h"
#include "platform/ui/Text.h"

namespace LocalizationTests {
namespace {

using Halvoran::Localization::LocalizedSceneText;
using Halvoran::Localization::LocalizedTextExtensions;
using Halvoran::Localization::LocalizedTextSetter;
using Halvoran::Localization::LocalizedUiText;

class LocalizedComponentTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Boot(LocalizationNode());
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }

    // A default-built pair holds empty refs, which the observer test uses to tell whether its
    // third label exists yet.
    struct UiLabel {
        Engine::Ref<Engine::UI::Text> label;
        Engine::Ref<LocalizedUiText> text;
    };

    // The component shows its text on a label of the same object. Neither is started on return;
    // that takes a frame.
    static UiLabel AddUiLabel(const std::string& name) {
        auto object = Engine::GameObject::Create(name);
        auto label = object->AddComponent<Engine::UI::Text>();
        return {label, object->AddComponent<LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment())};
    }

    static void Frame() { Engine::PlayerLoop::RunFrame(); }
};

TEST_F(LocalizedComponentTest, StartedLabelsShowTheirTextAndFollowLanguageChanges) {
    auto ui = AddUiLabel("title");
    // Here "coins" is a key and is translated before it is filled in, giving "Hello Coins"; the
    // "7" below is raw and is used as it stands.
    LocalizedTextExtensions::SetTextLocalizedParams(*ui.text, "greeting", {"coins"});
    auto sceneObject = Engine::GameObject::Create("board");
    auto mesh = sceneObject->AddComponent<Engine::TextMesh>();
    auto scene = sceneObject->AddComponent<LocalizedSceneText>(LocalizationTests::CoreLocalizedTextEnvironment());
    LocalizedTextExtensions::SetTextRawParams(*scene, "score", {"7"});
    EXPECT_EQ(ui.label->GetText(), "");  // not started: the label is untouched

    Frame();
    EXPECT_TRUE(ui.text->RegisteredInLocalizationService());
    EXPECT_EQ(ui.label->GetText(), "Hello Coins");
    EXPECT_EQ(mesh->Text(), "Score: 7");

    // Both the template and the key parameter have to be translated anew: "Hello Coins" becomes
    // "こんにちは コイン".
    Core::Localization()->SetActiveLanguage("Japanese");
    EXPECT_EQ(ui.label->GetText(), "こんにちは コイン");
    EXPECT_EQ(mesh->Text(), "スコア: 7");

    // A started label redraws at each call.
    LocalizedTextExtensions::SetText(*ui.text, "play");
    EXPECT_EQ(ui.label->GetText(), "プレイ");
    // "score" is also a key, whose Japanese text is "スコア: {0}"; seeing the bare word proves that
    // no lookup took place.
    LocalizedTextExtensions::SetTextDirectly(*scene, "score");
    EXPECT_EQ(mesh->Text(), "score");
}

TEST_F(LocalizedComponentTest, ExtensionsRedrawOncePerCallAndKeepLaterParameters) {
    auto ui = AddUiLabel("pair");
    Frame();
    // Done before counting starts. It leaves a third parameter for the next call, which passes
    // just two.
    LocalizedTextExtensions::SetTextRawParams(*ui.text, "pair", {"a", "b", "c"});
    int updates = 0;
    auto counting = ui.text->Text().ValueUpdated().Subscribe([&updates] { ++updates; });

    LocalizedTextExtensions::SetTextRawParams(*ui.text, "pair", {"x", "y"});
    EXPECT_EQ(updates, 1);
    // Indexes 0 and 1 are replaced and "c" stays at index 2. It does not show, because the text
    // uses {0} and {1} only.
    EXPECT_EQ(ui.text->Text().Parameters(), (std::vector<std::string>{"x", "y", "c"}));
    EXPECT_EQ(ui.label->GetText(), "x and y");

    LocalizedTextExtensions::SetParameterLocalized(*ui.text, 1, "coins");
    EXPECT_EQ(ui.label->GetText(), "x and Coins");
    // The list form writes from index 0 on, so parameter 1 keeps its key "coins". This is the
    // third call since counting began, hence three updates.
    LocalizedTextExtensions::SetParameterRaw(*ui.text, {"z"});
    EXPECT_EQ(ui.label->GetText(), "z and Coins");
    EXPECT_EQ(updates, 3);
}

TEST_F(LocalizedComponentTest, SettingAFarParameterPadsTheOnesBefore) {
    auto ui = AddUiLabel("padded");
    // Index 3 on an empty list makes four entries, the first three empty. No frame is needed,
    // since the parameters can be read before the component starts.
    LocalizedTextExtensions::SetParameterRaw(*ui.text, 3, "v");
    EXPECT_EQ(ui.text->Text().Parameters(), (std::vector<std::string>{"", "", "", "v"}));
}

TEST_F(LocalizedComponentTest, DeactivatingKeepsTheRegistrationAndDestroyingEndsIt) {
    auto ui = AddUiLabel("kept");
    LocalizedTextExtensions::SetText(*ui.text, "play");
    Frame();
    // An inactive label stays registered, so the switch below still redraws it and its text is
    // current when it is shown again.
    ui.text->GetGameObject().SetActive(false);
    EXPECT_TRUE(ui.text->RegisteredInLocalizationService());
    Core::Localization()->SetActiveLanguage("Arabic");
    EXPECT_EQ(ui.label->GetText(), "العب");

    auto service = Service();
    // Destroys the component alone, not its object. The frame completes the destruction, after
    // which the ref tests as false.
    Engine::Object::Destroy(ui.text);
    Frame();
    EXPECT_FALSE(ui.text);
    // No stale observer is told afterwards.
    service->SetActiveLanguage("English");
}

// A label that destroys another label and starts a new one while being told of a change.
TEST_F(LocalizedComponentTest, ObserversDestroyedOrAddedDuringAChangeAreSafe) {
    auto first = AddUiLabel("first");
    auto second = AddUiLabel("second");
    LocalizedTextExtensions::SetText(*first.text, "play");
    LocalizedTextExtensions::SetText(*second.text, "coins");
    Frame();
    UiLabel third;
    auto subscription = first.text->Text().ValueUpdated().Subscribe([&] {
        // The later switch to English updates the first label again. Without this guard the
        // handler would then reach through the ref to the destroyed second label and add another
        // third one.
        if (third.text) return;
        Engine::Object::Destroy(&second.text->GetGameObject());
        third = AddUiLabel("third");
        LocalizedTextExtensions::SetText(*third.text, "play");
    });

    Core::Localization()->SetActiveLanguage("Japanese");
    // Starts the third label, which was created in the middle of the change and so draws in
    // Japanese at once.
    Frame();
    EXPECT_EQ(first.label->GetText(), "プレイ");
    EXPECT_FALSE(second.text);
    EXPECT_EQ(third.label->GetText(), "プレイ");
    // Shows that the third label was registered although it was added while observers were being
    // told.
    Core::Localization()->SetActiveLanguage("English");
    EXPECT_EQ(third.label->GetText(), "Play");
}

TEST_F(LocalizedComponentTest, ALabelMissingFromTheObjectIsReported) {
    auto object = Engine::GameObject::Create("bare");
    auto text = object->AddComponent<LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment());
    LocalizedTextExtensions::SetText(*text, "play");
    Frame();
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "LocalizedUiText on 'bare' has no text label to show its text on."), 1);
    // A label added later is found.
    auto label = object->AddComponent<Engine::UI::Text>();
    // The label is looked for again at a redraw, not just at the start, so the text appears
    // without another frame.
    LocalizedTextExtensions::SetText(*text, "coins");
    EXPECT_EQ(label->GetText(), "Coins");
}

TEST_F(LocalizedComponentTest, ASetterHandsItsTextToItsEventAndTakesOverAnOldKey) {
    auto object = Engine::GameObject::Create("setter");
    auto setter = object->AddComponent<LocalizedTextSetter>(LocalizationTests::CoreLocalizedTextEnvironment());
    // The old key is set before the start. Starting moves it into the text's entry and clears this
    // field, so it is not taken over twice.
    setter->localizedStringKey = "coins";
    std::vector<std::string> shown;
    auto subscription = setter->TextChanged().Subscribe([&shown](const std::string& text) { shown.push_back(text); });
    Frame();
    EXPECT_EQ(setter->Text().localizedEntry->localizedStringKey, "coins");
    EXPECT_TRUE(setter->localizedStringKey.empty());
    // Guards back() below, which needs a non-empty list. The number of events is left open; only
    // the last text counts.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Coins");

    auto filledObject = Engine::GameObject::Create("filled");
    auto filled = filledObject->AddComponent<LocalizedTextSetter>(LocalizationTests::CoreLocalizedTextEnvironment());
    // With both set, the filled text wins: "play" stays, and the error names the old key "coins"
    // that was not taken over.
    filled->localizedText.SetLocalizedStringKey("play");
    filled->localizedStringKey = "coins";
    Frame();
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "LocalizedTextSetter contains legacy localization key (coins), but it cannot be restored to "
                         "already filled localizedText (play)."),
              1);
    EXPECT_EQ(filled->Text().localizedEntry->localizedStringKey, "play");
}

}  // namespace
}  // namespace LocalizationTests
