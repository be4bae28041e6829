/*
 * Tests the message dialog, whose loaded window serves as the origin of a pool. Show on the origin
 * opens a separate instance with a numbered key, and presses or hides sent to the origin go to the
 * newest open instance. A button press reaches the callback given to Show, after which the dialog
 * hides and its instance returns to the pool, where its key no longer finds it. Settle lets each
 * show, press or hide run its course before the results are read. The last tests feed contents
 * straight into the view and its labels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/Core.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "platform/engine/GameObject.h"
#include "support/CaseNames.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"

namespace DialogTests {
namespace {

using Game::CustomMessageDialogWindow;
using Halvoran::Localization::LocalizedEntry;
using Halvoran::Localization::LocalizedText;
using Halvoran::UI::PredefinedWindows::MessageDialogContent;
using Strings = std::vector<std::string>;
using Indices = std::vector<std::int32_t>;

class MessageDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Start();
        origin = Load<CustomMessageDialogWindow>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // origin without checking it.
        ASSERT_TRUE(origin);
    }
    void TearDown() override {
        // The fixture gives up its share of the window before the base class takes the framework
        // down.
        origin.reset();
        DialogTest::TearDown();
    }

    // Gives the open instance with this key, or null once it has gone back to the pool.
    std::shared_ptr<CustomMessageDialogWindow> Instance(const std::string& key) {
        return Core::UI()->GetWindow<CustomMessageDialogWindow>(key);
    }
    // The callback that notes each index it receives.
    CustomMessageDialogWindow::ButtonCallback Noting() {
        return [this](std::int32_t index) { received.push_back(index); };
    }
    // All buttons share one text, because the tests that use this content tell buttons apart by
    // index alone. The first argument is the index reported when the dialog is hidden without a
    // press.
    static MessageDialogContent Content(std::int32_t buttonToPressWhenHiding, int buttons = 2) {
        MessageDialogContent content;
        content.titleContent = std::make_shared<LocalizedText>("error");
        content.textContent = std::make_shared<LocalizedText>("noInternetPopup");
        for (int i = 0; i < buttons; ++i) content.buttonsContent.push_back(std::make_shared<LocalizedText>("okText"));
        content.buttonToPressWhenHiding = buttonToPressWhenHiding;
        return content;
    }

    std::shared_ptr<CustomMessageDialogWindow> origin;
    Indices received;
};

TEST_F(MessageDialogTest, ThePredefinedMessageDialogIsTheGamesPoolOrigin) {
    EXPECT_TRUE(origin->IsPoolOrigin());
    const auto predefined = Core::UI()->PredefinedWindows()->MessageDialogWindow();
    // Both sides are compared as the interface type, since the predefined windows know the dialog
    // only by its interface.
    EXPECT_EQ(predefined.get(), static_cast<Halvoran::UI::PredefinedWindows::IMessageDialogWindow*>(origin.get()));
    EXPECT_EQ(Core::UI()->DefinedWindows()->MessageDialogWindow(), predefined);
}

TEST_F(MessageDialogTest, AKeyBasedDialogShowsOneButtonPerKeyReportsItsPressOnceAndHides) {
    // The view has three buttons and two keys are given, so the third button has to be switched
    // off.
    origin->Show("error", "noInternetPopup", {"yesButtonLabel", "noButtonLabel"}, Noting());
    Settle();
    const auto dialog = Instance("CustomMessageDialogWindow1");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    const auto& view = dialog->view;
    ASSERT_EQ(view.ButtonsCount(), 3);
    EXPECT_EQ(view.title->Text().localizedEntry->localizedStringKey, "error");
    EXPECT_EQ(view.message->Text().localizedEntry->localizedStringKey, "noInternetPopup");
    EXPECT_TRUE(view.buttons[0].buttonObject->ActiveSelf());
    EXPECT_TRUE(view.buttons[1].buttonObject->ActiveSelf());
    EXPECT_FALSE(view.buttons[2].buttonObject->ActiveSelf()) << "a third button without a key is hidden";
    EXPECT_EQ(view.buttons[0].text->Text().localizedEntry->localizedStringKey, "yesButtonLabel");
    EXPECT_EQ(view.buttons[1].text->Text().localizedEntry->localizedStringKey, "noButtonLabel");

    // Buttons are counted from 0, so Button1 is the second one, labelled with noButtonLabel.
    Click(dialog->GetGameObject(), "Button1");
    Settle();
    // A single entry shows that the hide following the press does not report a second index.
    EXPECT_EQ(received, (Indices{1}));
    EXPECT_FALSE(Instance("CustomMessageDialogWindow1")) << "the hidden instance went back to its pool";
    // The dialog is gone by now, so this back press must not reach the old callback.
    Core::RequestBack();
    Settle();
    EXPECT_EQ(received, (Indices{1})) << "a later back press reports nothing";
}

TEST_F(MessageDialogTest, TheBackKeyReportsTheButtonToPressWhenHiding) {
    // With three buttons these are the first and the last index. Clearing the list each round
    // keeps the two results apart.
    for (const std::int32_t whenHiding : {0, 2}) {
        received.clear();
        const std::string key = origin->Show(Content(whenHiding, 3), Noting());
        Settle();
        // The dialog has to hold the focus before the back request, or the test would not show
        // that the dialog handled it.
        ASSERT_EQ(Core::UI()->GetCurrentFocusedWindow(), Instance(key));
        Core::RequestBack();
        Settle();
        EXPECT_EQ(received, (Indices{whenHiding}));
        EXPECT_FALSE(Instance(key));
    }
}

TEST_F(MessageDialogTest, AnIndexOutsideTheButtonsReachesTheCallbackAsMinusOneAndTheEventUnchanged) {
    Indices events;
    origin->Show(Content(0), Noting());
    Settle();
    const auto dialog = Instance("CustomMessageDialogWindow1");
    ASSERT_TRUE(dialog);
    // The subscription is on the instance while the press goes to the origin, so the event also
    // proves that the press was passed on.
    const auto subscription = dialog->ButtonWasPressed().Subscribe([&events](std::int32_t i) { events.push_back(i); });
    // The content has two buttons, so 5 is out of range. The callback receives -1, the event keeps
    // the 5, an error is logged, and the dialog still hides.
    origin->ButtonPressed(5);
    Settle();
    EXPECT_EQ(received, (Indices{-1}));
    EXPECT_EQ(events, (Indices{5}));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Button index '5' is out of bounds."), 1);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(MessageDialogTest, ADialogShownWithoutCallbackRaisesNoEvent) {
    origin->Show(Content(0));
    Settle();
    const auto dialog = Instance("CustomMessageDialogWindow1");
    ASSERT_TRUE(dialog);
    int events = 0;
    const auto subscription = dialog->ButtonPressed().Subscribe([&events](std::int32_t) { ++events; });
    Click(dialog->GetGameObject(), "Button0");
    Settle();
    // The click came from a real button, yet without a callback the subscriber hears nothing.
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(dialog->IsVisible()) << "the press still hides it";
}

TEST_F(MessageDialogTest, TheOriginWithoutOpenDialogsRefusesPressesAndHides) {
    const std::string expected =
        "Methods of a window that uses pooling cannot be used when there are no active instances.";
    // The exception is caught by hand so that its text can be compared too. The failure line is
    // reached only if the call returns normally.
    try {
        origin->ButtonPressed(0);
        ADD_FAILURE() << "ButtonPressed did not throw";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_EQ(std::string(error.Message()), expected);
    }
    try {
        origin->Hide();
        ADD_FAILURE() << "Hide did not throw";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_EQ(std::string(error.Message()), expected);
    }
}

TEST_F(MessageDialogTest, TwoDialogsAreOpenAtOnceAndTheOriginActsOnTheNewest) {
    Indices first;
    Indices second;
    // Each dialog gets its own list, so it is visible which of the two a call on the origin ended
    // up in.
    const std::string firstKey = origin->Show(Content(0), [&first](std::int32_t i) { first.push_back(i); });
    const std::string secondKey = origin->Show(Content(1), [&second](std::int32_t i) { second.push_back(i); });
    Settle();
    EXPECT_EQ(firstKey, "CustomMessageDialogWindow1");
    EXPECT_EQ(secondKey, "CustomMessageDialogWindow2");
    // The newest dialog is the second. Its index for hiding is 1, so a list holding only 0 shows
    // that the press counted and the hide added nothing.
    origin->ButtonPressed(0);
    Settle();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (Indices{0}));
    // The second dialog is closed, which makes the first the newest one open. Hiding it without a
    // press reports its own index for hiding, 0.
    origin->Hide();
    Settle();
    EXPECT_EQ(first, (Indices{0}));
    EXPECT_FALSE(Instance(firstKey));
}

TEST_F(MessageDialogTest, APressOnTheOlderOfTwoKeyBasedDialogsClosesThatOneOnly) {
    Indices older;
    Indices newer;
    origin->Show("error", "noInternetPopup", {"yesButtonLabel", "noButtonLabel"},
                 [&older](std::int32_t i) { older.push_back(i); });
    origin->Show("cantConnect", "noInternetPopup", {"okText"}, [&newer](std::int32_t i) { newer.push_back(i); });
    Settle();
    const auto first = Instance("CustomMessageDialogWindow1");
    const auto second = Instance("CustomMessageDialogWindow2");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // The click goes to the older instance itself and not through the origin, which would have
    // picked the newer one.
    Click(first->GetGameObject(), "Button1");
    Settle();
    EXPECT_EQ(older, (Indices{1}));
    EXPECT_FALSE(Instance("CustomMessageDialogWindow1"));
    EXPECT_TRUE(second->IsVisible()) << "the newer dialog stays open";
    EXPECT_TRUE(newer.empty());
}

TEST_F(MessageDialogTest, AContentWithoutButtonsLeavesTheButtonsAsTheyWere) {
    // A content with one button leaves button 0 on and button 1 off, a mixed state in which any
    // change made by the next content would show.
    origin->Show(Content(0, 1));
    Settle();
    const auto dialog = Instance("CustomMessageDialogWindow1");
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->view.buttons[1].buttonObject->ActiveSelf());
    MessageDialogContent noButtons = Content(0, 0);
    noButtons.titleContent = nullptr;
    // The empty button list is fed straight into the view of the open dialog. Were it taken as a
    // wish for no buttons, button 0 would be switched off.
    dialog->view.FeedContent(noButtons);
    EXPECT_FALSE(dialog->view.title->GetGameObject().ActiveSelf()) << "a missing title hides its label";
    EXPECT_TRUE(dialog->view.message->GetGameObject().ActiveSelf());
    EXPECT_TRUE(dialog->view.buttons[0].buttonObject->ActiveSelf());
    EXPECT_FALSE(dialog->view.buttons[1].buttonObject->ActiveSelf());
}

// One content for a label and what the label should hold afterwards. Of labelKey and labelRaw,
// only the one that fits labelIsKey is filled and compared.
struct LabelCase {
    std::string name;
    bool isKey;
    Strings parameters;
    // What the label's text holds afterwards.
    bool labelIsKey;
    std::string labelKey;
    std::string labelRaw;
    Strings labelParameterKeys;
    Strings labelParameterRaws;
};

class FeedContentToLabelTest : public MessageDialogTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FeedContentToLabelTest, TheLabelTakesTheEntryKindAndParameters) {
    const LabelCase& c = GetParam();
    const auto label = origin->view.title;
    ASSERT_TRUE(label);
    // The label is switched off first, so finding it active later proves that feeding the content
    // switched it on.
    label->GetGameObject().SetActive(false);
    std::vector<Halvoran::Localization::LocalizedEntryPtr> parameters;
    // The parameters are made as raw entries in every case, even when the main text is a key.
    for (const auto& p : c.parameters) parameters.push_back(std::make_shared<LocalizedEntry>(p, false));
    const auto content = std::make_shared<LocalizedText>(c.isKey ? "foundInArena" : "Arena {0}", c.isKey, parameters);

    Game::CustomMessageDialogWindowView::FeedContentToLabel(content, label);
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    const auto& text = label->Text();
    ASSERT_TRUE(text.localizedEntry);
    EXPECT_EQ(text.localizedEntry->isValueLocalizedStringKey, c.labelIsKey);
    if (c.labelIsKey) EXPECT_EQ(text.localizedEntry->localizedStringKey, c.labelKey);
    else EXPECT_EQ(text.localizedEntry->rawString, c.labelRaw);
    Strings keys;
    Strings raws;
    // The label's parameters are sorted by kind, so one that changed from raw text to a key would
    // end up in the wrong list.
    for (const auto& entry : text.localizedTextParams) {
        ASSERT_TRUE(entry);
        (entry->isValueLocalizedStringKey ? keys : raws)
            .push_back(entry->isValueLocalizedStringKey ? entry->localizedStringKey : entry->rawString);
    }
    EXPECT_EQ(keys, c.labelParameterKeys);
    EXPECT_EQ(raws, c.labelParameterRaws);
}

// In KeyWithParameters the "3" goes in as a raw entry, so the expected keys are empty and the raw
// list holds "3". In the raw cases the text stays "Arena {0}": the placeholder is not filled in
// the stored entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, FeedContentToLabelTest,
    ::testing::Values(LabelCase{"KeyAlone", true, {}, true, "foundInArena", "", {}, {}},
                      LabelCase{"RawAlone", false, {}, false, "", "Arena {0}", {}, {}},
                      LabelCase{"KeyWithParameters", true, {"3"}, true, "foundInArena", "", {}, {"3"}},
                      LabelCase{"RawWithParameters", false, {"3"}, false, "", "Arena {0}", {}, {"3"}}),
    TestSupport::NameField());

TEST_F(MessageDialogTest, ALabelWithoutContentOrMainEntryIsHidden) {
    const auto label = origin->view.message;
    ASSERT_TRUE(label);
    Game::CustomMessageDialogWindowView::FeedContentToLabel(nullptr, label);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    // The first feed hid the label, so it is switched on again; otherwise the second check would
    // pass without the feed doing anything.
    label->GetGameObject().SetActive(true);
    auto empty = std::make_shared<LocalizedText>();
    // Here the content exists but its main entry is missing, which must hide the label just as a
    // null content does.
    empty->localizedEntry = nullptr;
    Game::CustomMessageDialogWindowView::FeedContentToLabel(empty, label);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace DialogTests
