#include "framework/framehost/TemplateTypeHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace TemplateHookTests {

struct Style {
    std::string colour;
    int size = 0;
    HALVORAN_FIELDS(Style) {
        HALVORAN_FIELD(colour);
        HALVORAN_FIELD(size);
    }
};

class Button : public Engine::Behaviour {
public:
    int clicks = 0;
    HALVORAN_FIELDS(Button) { HALVORAN_FIELD(clicks); }
};

class Label : public Engine::Behaviour {
public:
    std::string text;
    float scale = 1.0f;
    std::vector<int> marks;
    Style style;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Button> button;
    Engine::Ref<Engine::Transform> anchor;
    // What Awake saw: references are set before any component wakes.
    bool buttonSetAtAwake = false;

    HALVORAN_FIELDS(Label) {
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(scale);
        HALVORAN_FIELD(marks);
        HALVORAN_FIELD(style);
        HALVORAN_FIELD(target);
        HALVORAN_FIELD(button);
        HALVORAN_FIELD(anchor);
    }

protected:
    void Awake() override { buttonSetAtAwake = static_cast<bool>(button); }
};

// A component the registry does not know.
class Unregistered : public Engine::Behaviour {};

// A specialised transform with a value of its own, as a UI rectangle is.
class Slot final : public Engine::Transform {
public:
    int depth = 0;
    HALVORAN_FIELDS(Slot) { HALVORAN_FIELD(depth); }
};

struct NotAComponent {
    int value = 0;
    HALVORAN_FIELDS(NotAComponent) { HALVORAN_FIELD(value); }
};

// A window's view: references kept in records, records in records and lists of records.
struct ButtonView {
    Engine::Ref<Engine::GameObject> buttonObject;
    Engine::Ref<Button> text;
    int order = 0;
    HALVORAN_FIELDS(ButtonView) {
        HALVORAN_FIELD(buttonObject);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(order);
    }
};

struct Header {
    std::string caption;
    Engine::Ref<Engine::Transform> anchor;
    Style style;
    HALVORAN_FIELDS(Header) {
        HALVORAN_FIELD(caption);
        HALVORAN_FIELD(anchor);
        HALVORAN_FIELD(style);
    }
};

struct DialogView {
    Engine::Ref<Engine::GameObject> title;
    Header header;
    std::vector<ButtonView> buttons;
    std::vector<Engine::Ref<Button>> extras;
    HALVORAN_FIELDS(DialogView) {
        HALVORAN_FIELD(title);
        HALVORAN_FIELD(header);
        HALVORAN_FIELD(buttons);
        HALVORAN_FIELD(extras);
    }
};

class Dialog : public Engine::Behaviour {
public:
    std::string key;
    DialogView view;
    HALVORAN_FIELDS(Dialog) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(view);
    }
};

constexpr const char* DialogTemplate = R"({"objects": [{"name": "Dialog",
  "components": [{"type": "Tests.Dialog", "fields": {"key": "Ask", "view": {
    "title": {"ref": "Dialog/Title"},
    "header": {"caption": "Sure?", "anchor": {"ref": "Dialog/Title"}, "style": {"colour": "red"}},
    "buttons": [{"buttonObject": {"ref": "Dialog/Yes"}, "text": {"ref": "Dialog/Yes/Label"}},
                {"buttonObject": {"ref": "Dialog/No"}, "text": null, "order": 2}],
    "extras": [null, {"ref": "Dialog/No/Label"}]}}}],
  "children": [{"name": "Title"},
               {"name": "Yes", "children": [{"name": "Label", "components": [{"type": "Tests.Button"}]}]},
               {"name": "No", "children": [{"name": "Label", "components": [{"type": "Tests.Button"}]}]}]}]})";

constexpr const char* WindowTemplate = R"({
  "objects": [
    {
      "name": "Window",
      "components": [
        {"type": "Tests.Label", "fields": {
          "text": "Shop", "scale": 1.5, "marks": [1, 2, 3], "style": {"colour": "gold", "size": 12},
          "target": {"ref": "Window/Panel"}, "button": {"ref": "Window/Panel/Buy"},
          "anchor": {"ref": "Window/Panel/Buy"}
        }}
      ],
      "children": [
        {"name": "Panel", "children": [
          {"name": "Buy", "components": [{"type": "Tests.Button", "enabled": false, "fields": {"clicks": 2}}]}
        ]}
      ]
    }
  ]
})";

class TemplateTypeHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        types.Class<Style>("Tests.Style", "Tests");
        types.Class<NotAComponent>("Tests.NotAComponent", "Tests");
        Halvoran::Engine::RegisterTemplateTypes(types);
        types.Class<Button>("Tests.Button", "Tests").Base<Engine::Behaviour>();
        types.Class<Label>("Tests.Label", "Tests").Base<Engine::Behaviour>();
        types.Class<Slot>("Tests.Slot", "Tests").Base<Engine::Transform>();
        types.Class<ButtonView>("Tests.ButtonView", "Tests");
        types.Class<Header>("Tests.Header", "Tests");
        types.Class<DialogView>("Tests.DialogView", "Tests");
        types.Class<Dialog>("Tests.Dialog", "Tests").Base<Engine::Behaviour>();
        Halvoran::Engine::TemplateReferenceTypes::Allow<Button>();
    }
    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }

    std::shared_ptr<const Engine::ObjectTemplate> Window() {
        auto loaded = Engine::Templates::Parse("Windows/Shop", WindowTemplate);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded.value;
    }

    Halvoran::Reflection::TypeRegistry types;
    TestSupport::LogCapture log;
};

TEST_F(TemplateTypeHookTest, ComponentsGetTheirFieldsAndReferencesPointInsideTheInstance) {
    auto window = Engine::Templates::Instantiate(*Window());
    auto label = window->GetComponent<Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Shop");
    EXPECT_FLOAT_EQ(label->scale, 1.5f);
    EXPECT_EQ(label->marks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(label->style.colour, "gold");
    EXPECT_EQ(label->style.size, 12);
    Engine::Transform* buy = window->GetTransform().Find("Panel/Buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(label->target.Get(), &window->GetTransform().Find("Panel")->GetGameObject());
    EXPECT_EQ(label->button.Get(), buy->GetGameObject().GetComponent<Button>().Get());
    EXPECT_EQ(label->anchor.Get(), buy);
    EXPECT_TRUE(label->buttonSetAtAwake);
    EXPECT_EQ(label->button->clicks, 2);
    EXPECT_FALSE(label->button->Enabled());
}

TEST_F(TemplateTypeHookTest, EachInstanceHasItsOwnComponentsAndReferences) {
    auto objectTemplate = Window();
    auto first = Engine::Templates::Instantiate(*objectTemplate);
    auto second = Engine::Templates::Instantiate(*objectTemplate);
    auto one = first->GetComponent<Label>();
    auto two = second->GetComponent<Label>();
    one->text = "Changed";
    one->marks.push_back(4);
    one->button->clicks = 9;
    EXPECT_EQ(two->text, "Shop");
    EXPECT_EQ(two->marks.size(), 3u);
    EXPECT_EQ(two->button->clicks, 2);
    EXPECT_EQ(&two->button->GetGameObject(), &second->GetTransform().Find("Panel/Buy")->GetGameObject());
}

TEST_F(TemplateTypeHookTest, InstantiateCopiesRegisteredComponentsByTheirFields) {
    auto window = Engine::Templates::Instantiate(*Window());
    auto outside = Engine::GameObject::Create("Outside");
    window->GetComponent<Label>()->text = "Edited";
    window->GetComponent<Label>()->target = outside;
    window->AddComponent<Unregistered>();

    auto copy = Engine::Instantiate(*window);
    auto label = copy->GetComponent<Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Edited");
    EXPECT_EQ(label->style.colour, "gold");
    EXPECT_EQ(label->marks, (std::vector<int>{1, 2, 3}));
    Engine::Transform* buy = copy->GetTransform().Find("Panel/Buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(label->button.Get(), buy->GetGameObject().GetComponent<Button>().Get()) << "inside: the copy's";
    EXPECT_EQ(label->anchor.Get(), buy);
    EXPECT_EQ(label->target, outside) << "outside the copied tree: the same object";
    EXPECT_TRUE(label->buttonSetAtAwake);
    EXPECT_FALSE(label->button->Enabled()) << "the enabled flag travels too";
    EXPECT_EQ(label->button->clicks, 2);
    label->marks.clear();
    EXPECT_EQ(window->GetComponent<Label>()->marks.size(), 3u);
    EXPECT_FALSE(copy->GetComponent<Unregistered>());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "cannot be copied"), 1);
}

TEST_F(TemplateTypeHookTest, NestedReferencesPointAtTheObjectsOfTheirOwnInstance) {
    auto loaded = Engine::Templates::Parse("Windows/Ask", DialogTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto original = Engine::Templates::Instantiate(*loaded.value);
    auto outside = Engine::GameObject::Create("Outside");
    original->GetComponent<Dialog>()->view.buttons.push_back({outside, nullptr, 3});

    enum class Target { None, Object, Transform, Button };
    struct Expected {
        std::string name;
        std::function<Engine::Object*(const DialogView&)> reference;
        std::string path;  // below the root
        Target target;
    };
    const std::vector<Expected> expected = {
        {"record", [](const DialogView& v) { return v.title.Get(); }, "Title", Target::Object},
        {"record in record", [](const DialogView& v) { return v.header.anchor.Get(); }, "Title", Target::Transform},
        {"list element", [](const DialogView& v) { return v.buttons[0].buttonObject.Get(); }, "Yes", Target::Object},
        {"component in list element", [](const DialogView& v) { return v.buttons[0].text.Get(); }, "Yes/Label",
         Target::Button},
        {"second element", [](const DialogView& v) { return v.buttons[1].buttonObject.Get(); }, "No", Target::Object},
        {"null", [](const DialogView& v) { return v.buttons[1].text.Get(); }, "", Target::None},
        {"list of references, null", [](const DialogView& v) { return v.extras[0].Get(); }, "", Target::None},
        {"list of references", [](const DialogView& v) { return v.extras[1].Get(); }, "No/Label", Target::Button},
    };
    // A copy of the instance, and a copy of that copy, as window pools make them.
    auto copy = Engine::Instantiate(*original);
    auto copyOfCopy = Engine::Instantiate(*copy);
    for (Engine::GameObject* root : {original.Get(), copy.Get(), copyOfCopy.Get()}) {
        SCOPED_TRACE(root == original.Get() ? "instance" : root == copy.Get() ? "copy" : "copy of the copy");
        auto dialog = root->GetComponent<Dialog>();
        ASSERT_TRUE(dialog);
        const DialogView& view = dialog->view;
        EXPECT_EQ(dialog->key, "Ask");
        EXPECT_EQ(view.header.caption, "Sure?");
        EXPECT_EQ(view.header.style.colour, "red");
        ASSERT_EQ(view.buttons.size(), 3u) << "the element with only references is made too";
        EXPECT_EQ(view.buttons[1].order, 2);
        ASSERT_EQ(view.extras.size(), 2u);
        for (const Expected& entry : expected) {
            SCOPED_TRACE(entry.name);
            Engine::Object* want = nullptr;
            if (entry.target != Target::None) {
                Engine::Transform* object = root->GetTransform().Find(entry.path);
                ASSERT_NE(object, nullptr);
                if (entry.target == Target::Object) want = &object->GetGameObject();
                if (entry.target == Target::Transform) want = object;
                if (entry.target == Target::Button) want = object->GetGameObject().GetComponent<Button>().Get();
            }
            EXPECT_EQ(entry.reference(view), want);
        }
        EXPECT_EQ(view.buttons[2].buttonObject, outside) << "outside the copied tree: the same object";
    }
}

struct ErrorCase {
    std::string name;
    std::string component;
    std::string error;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out) { *out << errorCase.name; }

class TemplateComponentErrorTest : public TemplateTypeHookTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateComponentErrorTest, SaysWhichTemplateAndWhere) {
    const std::string text = R"({"objects": [{"name": "Window", "children": [{"name": "Panel", "components": [)" +
                             GetParam().component + "]}]}]}";
    auto loaded = Engine::Templates::Parse("Windows/Broken", text);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error, "Template 'Windows/Broken': object 'Window/Panel', " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateComponentErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownType", R"({"type": "Tests.Ghost"})",
                  "component 'Tests.Ghost': unknown type (no registered type has that name)"},
        ErrorCase{"NotAComponent", R"({"type": "Tests.NotAComponent"})",
                  "component 'Tests.NotAComponent': the type is not a component (it does not derive from "
                  "Engine.Component)"},
        ErrorCase{"TheTransform", R"({"type": "Engine.Transform"})",
                  "component 'Engine.Transform': every object has its transform already; it is set under "
                  "\"transform\""},
        ErrorCase{"UnknownField", R"({"type": "Tests.Label", "fields": {"txt": "Shop"}})",
                  "component 'Tests.Label': unknown field 'txt' (line 1, column 121)"},
        ErrorCase{"ValueOfTheWrongType", R"({"type": "Tests.Label", "fields": {"scale": "big"}})",
                  "component 'Tests.Label': field 'scale' (line 1, column 123) cannot take \"big\": it holds a "
                  "System.Single"},
        ErrorCase{"ListWrittenAsANumber", R"({"type": "Tests.Label", "fields": {"marks": 3}})",
                  "component 'Tests.Label': field 'marks' (line 1, column 123) cannot take 3: it holds a "
                  "System.Collections.Generic.List`1[[System.Int32, mscorlib]], written as an array"},
        ErrorCase{"ReferenceToNothing", R"({"type": "Tests.Label", "fields": {"target": {"ref": "Window/Gone"}}})",
                  "component 'Tests.Label', field 'target' (line 1, column 124): the reference 'Window/Gone' names "
                  "no object of the template"},
        ErrorCase{"ReferenceToAnObjectWithoutTheComponent",
                  R"({"type": "Tests.Label", "fields": {"button": {"ref": "Window"}}})",
                  "component 'Tests.Label', field 'button' (line 1, column 124): the object 'Window' has no "
                  "component of type Tests.Button"},
        ErrorCase{"ReferenceWrittenAsAString", R"({"type": "Tests.Label", "fields": {"target": "Window"}})",
                  "component 'Tests.Label': field 'target' (line 1, column 124) refers to an object of the template: "
                  "write {\"ref\": \"Path/To/Object\"} or null"},
        ErrorCase{"NestedReferenceWrittenAsAString",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"buttons": [{}, {"text": "Label"}]}}})",
                  "component 'Tests.Dialog': field 'view.buttons[1].text' (line 1, column 149) refers to an object of "
                  "the template: write {\"ref\": \"Path/To/Object\"} or null"},
        ErrorCase{"NestedReferenceToNothing",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"header": {"anchor": {"ref": "Window/Gone"}}}}})",
                  "component 'Tests.Dialog', field 'view.header.anchor' (line 1, column 145): the reference "
                  "'Window/Gone' names no object of the template"},
        ErrorCase{"NestedReferenceToAnObjectWithoutTheComponent",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"buttons": [{"text": {"ref": "Window"}}]}}})",
                  "component 'Tests.Dialog', field 'view.buttons[0].text' (line 1, column 145): the object 'Window' "
                  "has no component of type Tests.Button"},
        ErrorCase{"ReferenceWhereTheFieldTakesNone",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"header": {"caption": {"ref": "Window"}}}}})",
                  "component 'Tests.Dialog': field 'view.header.caption' (line 1, column 146) cannot take "
                  "{\"ref\": \"Window\"}: it holds a System.String"},
        ErrorCase{"ReferenceInPlaceOfARecord",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"header": {"style": {"ref": "Window"}}}}})",
                  "component 'Tests.Dialog': field 'view.header.style' (line 1, column 144) cannot take "
                  "{\"ref\": \"Window\"}: it holds a Tests.Style"},
        ErrorCase{"UnknownNestedField", R"({"type": "Tests.Dialog", "fields": {"view": {"titel": {"ref": "Window"}}}})",
                  "component 'Tests.Dialog': unknown field 'view.titel' (line 1, column 133)"}),
    TestSupport::NameField());

TEST_F(TemplateTypeHookTest, ASpecialisedTransformTakesThePlaceOfThePlainOne) {
    auto loaded = Engine::Templates::Parse("Windows/Slots", R"({"objects": [{"name": "Root", "children": [
      {"name": "Item", "transform": {"position": [4, 5, 0]},
       "components": [{"type": "Tests.Button"}, {"type": "Tests.Slot", "fields": {"depth": 3}}],
       "children": [{"name": "Icon"}]}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy == 0 ? "instance" : "copy of the instance");
        auto root = Engine::Templates::Instantiate(*loaded.value);
        if (copy == 1) root = Engine::Instantiate(*root);
        Engine::Transform* item = root->GetTransform().Find("Item");
        ASSERT_NE(item, nullptr);
        auto* slot = dynamic_cast<Slot*>(item);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->depth, 3);
        EXPECT_EQ(slot->LocalPosition(), glm::vec3(4.0f, 5.0f, 0.0f));
        EXPECT_EQ(&slot->Parent()->GetGameObject(), root.Get());
        EXPECT_TRUE(slot->GetGameObject().GetComponent<Button>());
        ASSERT_NE(slot->Find("Icon"), nullptr);
        EXPECT_EQ(slot->Find("Icon")->Parent(), slot);
    }
}

TEST_F(TemplateTypeHookTest, AnObjectTakesOneSpecialisedTransform) {
    auto loaded = Engine::Templates::Parse(
        "Windows/Slots", R"({"objects": [{"name": "Item", "components": [{"type": "Tests.Slot"}, {"type": "Tests.Slot"}]}]})");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("object 'Item', component 1"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("a second specialised transform is refused"), std::string::npos) << loaded.error;
}

TEST_F(TemplateTypeHookTest, TypesAreFoundByQualifiedNameToo) {
    auto loaded = Engine::Templates::Parse(
        "Buttons/Plain", R"({"objects": [{"name": "B", "components": [{"type": "Tests.Button, Tests"}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(Engine::Templates::Instantiate(*loaded.value)->GetComponent<Button>());
    EXPECT_TRUE(Halvoran::Engine::TemplateObjectHas(loaded.value->Objects().front(),
                                                    Halvoran::Reflection::TypeOf<Engine::Behaviour>()));
    EXPECT_FALSE(Halvoran::Engine::TemplateObjectHas(loaded.value->Objects().front(),
                                                     Halvoran::Reflection::TypeOf<Label>()));
}

}  // namespace TemplateHookTests
