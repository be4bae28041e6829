/*
 * Each test wires up a toggle or a notification button in an empty scene, runs one frame so that
 * it wakes and draws itself, then calls it and checks the result. What is drawn is read back from
 * the scene: which pictures are active and what colour or text the label holds. The settings go in
 * before that first frame, because the first drawing is made from them. Errors are read from a log
 * capture that the fixture owns for the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizedTextTestEnvironment.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/buttons/CustomToggle.h"
#include "ui/widgets/buttons/NotificationButton.h"

namespace {

using Halvoran::Localization::LocalizedUiText;
using Halvoran::UI::Buttons::CustomToggle;
using Halvoran::UI::Buttons::CustomToggleMany;
using Halvoran::UI::Buttons::NotificationButton;

// Three clearly different colours, so that the label's colour alone tells which state was drawn
// last.
const Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

class TogglesTest : public ::testing::Test {
protected:
    // The player loop is shared by the whole process, so it is reset before and after each test to
    // keep one test's objects out of the next.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::RegisterGlobalTypes();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static Engine::Ref<Engine::Transform> Picture(const std::string& name) {
        return Engine::Ref<Engine::Transform>::From(&Engine::GameObject::Create(name)->GetTransform());
    }

    // The Text and the LocalizedUiText sit on the same object, and LabelComponent() leads from the
    // second to the first. The tests read the drawn colour and text that way.
    static Engine::Ref<LocalizedUiText> Label() {
        auto object = Engine::GameObject::Create("Label");
        object->AddComponent<Engine::UI::Text>();
        return object->AddComponent<LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment());
    }

    static Engine::Color LabelColour(const Engine::Ref<LocalizedUiText>& label) {
        return label->LabelComponent()->Color();
    }

    // Reads each picture's own active flag, in the order given, so a whole state compares as one
    // list: {false, true, false} means that only the second picture is on.
    static std::vector<bool> Shown(const std::vector<Engine::Ref<Engine::Transform>>& pictures) {
        std::vector<bool> shown;
        for (const auto& picture : pictures) shown.push_back(picture->GetGameObject().ActiveSelf());
        return shown;
    }

    // Built with the fixture, before SetUp() runs, so it also holds whatever is logged while a
    // test wires up its objects.
    TestSupport::LogCapture log;
};

// Counts the redraws through the pictures' activations: a redraw writes both.
TEST_F(TogglesTest, ATwoStateToggleDrawsItsStateAndRedrawsOnlyOnAChange) {
    auto toggle = Engine::GameObject::Create("Toggle")->AddComponent<CustomToggle>();
    toggle->isOn = true;
    toggle->onTransform = Picture("On");
    toggle->offTransform = Picture("Off");
    toggle->label = Label();
    toggle->onLabelColor = Green;
    toggle->offLabelColor = Grey;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shown({toggle->onTransform, toggle->offTransform}), (std::vector<bool>{true, false}));
    EXPECT_EQ(LabelColour(toggle->label), Green);

    // A picture switched by hand stays as it is when the state does not change.
    toggle->offTransform->GetGameObject().SetActive(true);
    // The toggle is already on, so this is no change. A redraw would have switched the off picture
    // away again; finding it still active proves that none took place.
    toggle->SetState(true);
    EXPECT_TRUE(toggle->offTransform->GetGameObject().ActiveSelf());

    // Two flips, on to off and back to on. The first also clears the state made by hand above,
    // where both pictures were active.
    toggle->ChangeState();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Shown({toggle->onTransform, toggle->offTransform}), (std::vector<bool>{false, true}));
    EXPECT_EQ(LabelColour(toggle->label), Grey);
    toggle->ChangeState();
    EXPECT_EQ(Shown({toggle->onTransform, toggle->offTransform}), (std::vector<bool>{true, false}));
    EXPECT_EQ(LabelColour(toggle->label), Green);
}

TEST_F(TogglesTest, AMultiStateToggleShowsOnlyItsStatesPictureAndColour) {
    auto toggle = Engine::GameObject::Create("Speed")->AddComponent<CustomToggleMany>();
    // Starts in the middle, so that a toggle which ignored stateNo and drew its first picture
    // would fail here.
    toggle->stateNo = 1;
    toggle->stateTransforms = {Picture("Slow"), Picture("Normal"), Picture("Fast")};
    toggle->label = Label();
    toggle->labelColors = {Grey, Green, Red};
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Shown(toggle->stateTransforms), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LabelColour(toggle->label), Green);

    toggle->SetState(2);
    EXPECT_EQ(toggle->StateNo(), 2);
    EXPECT_EQ(Shown(toggle->stateTransforms), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(LabelColour(toggle->label), Red);
    toggle->ChangeState();
    EXPECT_EQ(toggle->StateNo(), 2) << "a tap does not step the state";
    EXPECT_EQ(log.Count(Engine::LogType::Error, "CustomToggleMany"), 0);
}

// One request for a state that the toggle does not have. A state needs both a picture and a
// colour, so count is the smaller of the three pictures and the given colours.
struct OutsideCase {
    std::string name;
    int state;
    int colours;  // label colours given; the toggle has three pictures
    int count;    // the states the error names
};

class OutsideStateTests : public TogglesTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideStateTests, AStateOutsideTheTogglesStatesIsAnErrorAndChangesNothing) {
    const auto& c = GetParam();
    auto toggle = Engine::GameObject::Create("Speed")->AddComponent<CustomToggleMany>();
    toggle->stateTransforms = {Picture("Slow"), Picture("Normal"), Picture("Fast")};
    toggle->label = Label();
    // Only state 0 gets green. If a refused request still recoloured the label, it would turn grey
    // and the check below would see it. At least one colour is needed, since the first is written
    // by index.
    toggle->labelColors = std::vector<Engine::Color>(static_cast<std::size_t>(c.colours), Grey);
    toggle->labelColors[0] = Green;
    Engine::PlayerLoop::RunFrame();
    // Drops what was logged during waking, so the exact list compared below holds just the
    // messages of SetState().
    log.Clear();

    toggle->SetState(c.state);
    EXPECT_EQ(toggle->StateNo(), 0);
    EXPECT_EQ(Shown(toggle->stateTransforms), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(LabelColour(toggle->label), Green);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"CustomToggleMany 'Speed': state " + std::to_string(c.state) +
                                        " is outside its " + std::to_string(c.count) +
                                        " states; the state stays 0."}));
}

// PastTheColours is the subtle case: state 2 has a picture, but with two colours the valid states
// are 0 and 1, so it is refused and the error names 2 states.
INSTANTIATE_TEST_SUITE_P(Cases, OutsideStateTests,
                         ::testing::Values(OutsideCase{"Negative", -1, 3, 3}, OutsideCase{"PastTheLast", 3, 3, 3},
                                           OutsideCase{"PastTheColours", 2, 2, 2}),
                         [](const auto& each) { return each.param.name; });

TEST_F(TogglesTest, TheBadgeShowsAPositiveCountAndHidesOtherwise) {
    auto button = Engine::GameObject::Create("Quests")->AddComponent<NotificationButton>();
    button->buttonObject = Engine::GameObject::Create("QuestsButton");
    button->completionIndicator = Engine::GameObject::Create("Badge");
    button->completedLabel = Label();
    Engine::PlayerLoop::RunFrame();

    // A positive count comes first, so that the badge is visible and the 0 that follows really has
    // to hide it.
    button->RefreshNotifications(3);
    EXPECT_TRUE(button->completionIndicator->ActiveSelf());
    EXPECT_EQ(button->completedLabel->LabelComponent()->GetText(), "3");
    for (int hidden : {0, -2}) {
        button->RefreshNotifications(hidden);
        EXPECT_FALSE(button->completionIndicator->ActiveSelf()) << hidden;
    }
    // SetActive() acts on the button's separate object, which is why buttonObject is checked and
    // not the badge.
    button->SetActive(false);
    EXPECT_FALSE(button->buttonObject->ActiveSelf());
}

}  // namespace
