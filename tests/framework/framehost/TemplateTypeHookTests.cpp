/*
 * Checks how component descriptions in JSON templates become live components. Parsing resolves
 * type names, fields and references against a type registry and reports errors with their place;
 * instantiating builds the objects, sets the fields and points references at the new instance's
 * own objects. Copying an instance goes through the same field lists and redirects references
 * inside the copied tree. The hook that connects templates to a registry is global state, which
 * the fixture puts in place through LocalTemplateRegistry and releases again. The sample types
 * cover the places where a value or reference can sit.
 */
#include "framework/framehost/TemplateTypeHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/RegistrationScope.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace TemplateHookTests {

// A plain record, registered without a base, that appears inside components and other records. It
// holds no references, which decides how copying treats it behind a pointer.
struct Style {
    std::string colour;
    int size = 0;
    HALVORAN_FIELDS(Style) {
        HALVORAN_FIELD(colour);
        HALVORAN_FIELD(size);
    }
};

// The component type that references in the templates ask for. The fixture has to allow it as a
// reference target.
class Button : public Engine::Behaviour {
public:
    int clicks = 0;
    HALVORAN_FIELDS(Button) { HALVORAN_FIELD(clicks); }
};

// One field of each basic kind: text, number, list, record, and references to an object, a
// component and a transform.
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

    // This list is what templates can set and copies carry over. buttonSetAtAwake is left out on
    // purpose: its value can come only from Awake having run on that very component.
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

// Registered like the components but without a component base, so that naming it in a template's
// component list has to be refused.
struct NotAComponent {
    int value = 0;
    HALVORAN_FIELDS(NotAComponent) { HALVORAN_FIELD(value); }
};

// A window's view: references kept in records, records in records and lists of records.
struct ButtonView {
    // The field's type decides what a reference gives: the named object itself here, and that
    // object's Button in the next field.
    Engine::Ref<Engine::GameObject> buttonObject;
    Engine::Ref<Button> text;
    // Keeps this default when the template does not write it.
    int order = 0;
    HALVORAN_FIELDS(ButtonView) {
        HALVORAN_FIELD(buttonObject);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(order);
    }
};

// A record with a reference and a nested record. Behind a pointer it must not be shared between an
// instance and its copy, because the reference has to differ.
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
    // References that are list elements themselves, with no record around them; an element may be
    // null.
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

// A board keeps references where the reader has to look past a field's own type: in optional
// values, behind a pointer, and in dictionaries keyed by text and by number.
class Board : public Engine::Behaviour {
public:
    // Here the record inside the optional holds the references; in the next field the optional
    // holds the reference itself.
    std::optional<ButtonView> spare;
    std::optional<Engine::Ref<Engine::GameObject>> focus;
    // Two pointers with opposite outcomes on copying: the banner holds a reference and gets a
    // record of its own, while the theme holds none and stays shared.
    std::shared_ptr<Header> banner;
    std::shared_ptr<Style> theme;
    Halvoran::OrderedMap<std::string, Engine::Ref<Button>> shortcuts;
    // JSON keys are text, so "2" in the template has to be read as the number 2.
    std::map<int, ButtonView> rows;
    HALVORAN_FIELDS(Board) {
        HALVORAN_FIELD(spare);
        HALVORAN_FIELD(focus);
        HALVORAN_FIELD(banner);
        HALVORAN_FIELD(theme);
        HALVORAN_FIELD(shortcuts);
        HALVORAN_FIELD(rows);
    }
};

// The gap before Fast makes its value, 5, differ from its position, 2, so reading numbers as
// positions would be noticed.
enum class Pace { Slow, Steady, Fast = 5 };
HALVORAN_ENUM(Pace, Slow, Steady, Fast)

class Runner : public Engine::Behaviour {
public:
    Pace pace = Pace::Slow;
    std::optional<Pace> fallback;
    std::vector<Pace> laps;
    HALVORAN_FIELDS(Runner) {
        HALVORAN_FIELD(pace);
        HALVORAN_FIELD(fallback);
        HALVORAN_FIELD(laps);
    }
};

// References are written as paths that start with the root's name, such as "Board/Yes/Label". The
// null shortcut still makes an entry, the rows are written out of key order, and "spare" leaves
// its text reference out.
constexpr const char* BoardTemplate = R"({"objects": [{"name": "Board",
  "components": [{"type": "Tests.Board", "fields": {
    "spare": {"buttonObject": {"ref": "Board/Yes"}, "order": 4},
    "focus": {"ref": "Board/No"},
    "banner": {"caption": "Hi", "anchor": {"ref": "Board/Yes"}},
    "theme": {"colour": "blue"},
    "shortcuts": {"y": {"ref": "Board/Yes/Label"}, "n": null},
    "rows": {"2": {"text": {"ref": "Board/No/Label"}}, "1": {"buttonObject": {"ref": "Board/No"}, "order": 1}}}}],
  "children": [{"name": "Yes", "children": [{"name": "Label", "components": [{"type": "Tests.Button"}]}]},
               {"name": "No", "children": [{"name": "Label", "components": [{"type": "Tests.Button"}]}]}]}]})";

// The first button has nothing but references and the second a null one, so both list elements
// depend on references being handled inside records.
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

// The button and anchor fields name the same object, "Window/Panel/Buy"; one yields its Button and
// the other its transform. The button is written as disabled, to check that the flag arrives.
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
        // Has to come before the component registrations below: it declares the engine's bases in
        // this registry, which the Base calls refer to. From here until reset, templates are read
        // against it.
        templates.emplace(types);
        types.Class<Button>("Tests.Button", "Tests").Base<Engine::Behaviour>();
        types.Class<Label>("Tests.Label", "Tests").Base<Engine::Behaviour>();
        types.Class<Slot>("Tests.Slot", "Tests").Base<Engine::Transform>();
        types.Class<ButtonView>("Tests.ButtonView", "Tests");
        types.Class<Header>("Tests.Header", "Tests");
        types.Class<DialogView>("Tests.DialogView", "Tests");
        types.Class<Dialog>("Tests.Dialog", "Tests").Base<Engine::Behaviour>();
        types.Class<Board>("Tests.Board", "Tests").Base<Engine::Behaviour>();
        types.Enum<Pace>("Tests.Pace", "Tests");
        types.Class<Runner>("Tests.Runner", "Tests").Base<Engine::Behaviour>();
        // Lets fields of type Ref<Button> be filled from templates; the object and transform
        // references in these tests need no such call here.
        Halvoran::Engine::TemplateReferenceTypes::Allow<Button>();
    }
    void TearDown() override {
        // Releases the template hook while the registry it uses still exists.
        templates.reset();
        Engine::PlayerLoop::Reset();
    }

    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. The parser's message is printed if loading fails.
    std::shared_ptr<const Engine::ObjectTemplate> Window() {
        auto loaded = Engine::Templates::Parse("Windows/Shop", WindowTemplate);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded.value;
    }

    Halvoran::Reflection::TypeRegistry types;
    // Declared after the registry it refers to, so it would be destroyed first even without the
    // reset in TearDown.
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates;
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
    // Transform::Find looks below the object it is called on, so the root's name, which template
    // references include, is left out.
    Engine::Transform* buy = window->GetTransform().Find("Panel/Buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(label->target.Get(), &window->GetTransform().Find("Panel")->GetGameObject());
    // Compared by address: the reference must hit the component in this instance, not merely one
    // with equal values.
    EXPECT_EQ(label->button.Get(), buy->GetGameObject().GetComponent<Button>().Get());
    EXPECT_EQ(label->anchor.Get(), buy);
    EXPECT_TRUE(label->buttonSetAtAwake);
    EXPECT_EQ(label->button->clicks, 2);
    EXPECT_FALSE(label->button->Enabled());
}

TEST_F(TemplateTypeHookTest, EachInstanceHasItsOwnComponentsAndReferences) {
    // One parsed template serves both instances. The edits to the first cover a text, a list and a
    // component reached through a reference, none of which may show up in the second or lead back
    // to the template.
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
    // Edited after instantiation, so a copy that was rebuilt from the template would still say
    // "Shop".
    window->GetComponent<Label>()->text = "Edited";
    // The target now lies outside the tree being copied, while button and anchor still point into
    // it. The copy has to treat the two kinds differently.
    window->GetComponent<Label>()->target = outside;
    // Without registered fields this component cannot be copied; the copy goes on without it and
    // logs one warning.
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
    // Emptying the copy's list shows that the two components do not share it.
    label->marks.clear();
    EXPECT_EQ(window->GetComponent<Label>()->marks.size(), 3u);
    EXPECT_FALSE(copy->GetComponent<Unregistered>());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "cannot be copied"), 1);
}

// What a reference should name: an object below an instance's root, its transform or its button.
enum class Target { None, Object, Transform, Button };

// One reference of a holder's, read from it, and what it should name.
template <typename Holder>
struct ExpectedReference {
    std::string name;
    std::function<Engine::Object*(const Holder&)> reference;
    std::string path;  // below the root
    Target target;
};

// Finds the object a reference should name, starting from the given root, so one table of paths
// works for an instance and for its copies.
Engine::Object* TargetBelow(Engine::GameObject& root, const std::string& path, Target target) {
    if (target == Target::None) return nullptr;
    Engine::Transform* object = root.GetTransform().Find(path);
    if (!object) {
        // Recorded as a failure besides returning null; otherwise a missing object and an empty
        // reference would compare as equal.
        ADD_FAILURE() << "nothing at " << path;
        return nullptr;
    }
    if (target == Target::Transform) return object;
    if (target == Target::Button) return object->GetGameObject().GetComponent<Button>().Get();
    return &object->GetGameObject();
}

TEST_F(TemplateTypeHookTest, NestedReferencesPointAtTheObjectsOfTheirOwnInstance) {
    auto loaded = Engine::Templates::Parse("Windows/Ask", DialogTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto original = Engine::Templates::Instantiate(*loaded.value);
    auto outside = Engine::GameObject::Create("Outside");
    // A third element, added by hand, whose object is not below the root. It stands apart from the
    // table because its target is the same for the instance and both copies.
    original->GetComponent<Dialog>()->view.buttons.push_back({outside, nullptr, 3});

    using Expected = ExpectedReference<DialogView>;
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
    // Copying a copy shows that its references are still known as references after the first copy,
    // and do not lead back to the original.
    auto copyOfCopy = Engine::Instantiate(*copy);
    for (Engine::GameObject* root : {original.Get(), copy.Get(), copyOfCopy.Get()}) {
        SCOPED_TRACE(root == original.Get() ? "instance" : root == copy.Get() ? "copy" : "copy of the copy");
        auto dialog = root->GetComponent<Dialog>();
        ASSERT_TRUE(dialog);
        const DialogView& view = dialog->view;
        EXPECT_EQ(dialog->key, "Ask");
        EXPECT_EQ(view.header.caption, "Sure?");
        EXPECT_EQ(view.header.style.colour, "red");
        // An ASSERT, because the table below indexes into this list and a short one would be read
        // past its end.
        ASSERT_EQ(view.buttons.size(), 3u) << "the element with only references is made too";
        EXPECT_EQ(view.buttons[1].order, 2);
        ASSERT_EQ(view.extras.size(), 2u);
        for (const Expected& entry : expected) {
            SCOPED_TRACE(entry.name);
            // The target is looked up below the current root, so a reference into another instance
            // fails even though that object has the same path.
            EXPECT_EQ(entry.reference(view), TargetBelow(*root, entry.path, entry.target));
        }
        EXPECT_EQ(view.buttons[2].buttonObject, outside) << "outside the copied tree: the same object";
    }
}

TEST_F(TemplateTypeHookTest, ReferencesInOptionalsPointersAndDictionariesPointInsideTheirInstance) {
    auto loaded = Engine::Templates::Parse("Windows/Board", BoardTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto original = Engine::Templates::Instantiate(*loaded.value);
    auto copy = Engine::Instantiate(*original);
    auto copyOfCopy = Engine::Instantiate(*copy);
    // Made from the template after the copies, which also checks that copying left the parsed
    // template as it was.
    auto second = Engine::Templates::Instantiate(*loaded.value);

    using Expected = ExpectedReference<Board>;
    const std::vector<Expected> expected = {
        {"record in an optional", [](const Board& b) { return b.spare->buttonObject.Get(); }, "Yes", Target::Object},
        {"optional reference", [](const Board& b) { return b.focus->Get(); }, "No", Target::Object},
        {"record behind a pointer", [](const Board& b) { return b.banner->anchor.Get(); }, "Yes", Target::Transform},
        {"dictionary of references", [](const Board& b) { return b.shortcuts.At("y").Get(); }, "Yes/Label",
         Target::Button},
        {"dictionary entry written null", [](const Board& b) { return b.shortcuts.At("n").Get(); }, "", Target::None},
        {"record in a dictionary", [](const Board& b) { return b.rows.at(2).text.Get(); }, "No/Label", Target::Button},
        {"other record in the dictionary", [](const Board& b) { return b.rows.at(1).buttonObject.Get(); }, "No",
         Target::Object},
    };
    for (Engine::GameObject* root : {original.Get(), copy.Get(), copyOfCopy.Get(), second.Get()}) {
        SCOPED_TRACE(root == original.Get()   ? "instance"
                     : root == copy.Get()     ? "copy"
                     : root == second.Get()   ? "second instance"
                                              : "copy of the copy");
        auto board = root->GetComponent<Board>();
        ASSERT_TRUE(board);
        // Checked before use: the table's readers dereference these three without looking.
        ASSERT_TRUE(board->spare && board->focus && board->banner);
        EXPECT_EQ(board->spare->order, 4);
        EXPECT_EQ(board->banner->caption, "Hi");
        // Two entries although one was written as null: the key is kept with an empty reference.
        ASSERT_EQ(board->shortcuts.Count(), 2u);
        ASSERT_EQ(board->rows.size(), 2u);
        // The row with key 1 is the second one written, so this confirms that rows are placed by
        // key and not by position.
        EXPECT_EQ(board->rows.at(1).order, 1);
        for (const Expected& entry : expected) {
            SCOPED_TRACE(entry.name);
            EXPECT_EQ(entry.reference(*board), TargetBelow(*root, entry.path, entry.target));
        }
    }
    // Pointing the copy's references at the copy must not reach into the original through a
    // record they share; a record without such references stays shared, as a definition is.
    EXPECT_NE(copy->GetComponent<Board>()->banner, original->GetComponent<Board>()->banner);
    // The pointers already differ; the edit shows that the original's caption does not follow.
    copy->GetComponent<Board>()->banner->caption = "Changed";
    EXPECT_EQ(original->GetComponent<Board>()->banner->caption, "Hi");
    // Two null pointers would be equal too, so the comparison below means something only if a
    // theme is there.
    ASSERT_TRUE(original->GetComponent<Board>()->theme);
    EXPECT_EQ(copy->GetComponent<Board>()->theme, original->GetComponent<Board>()->theme);
}

TEST_F(TemplateTypeHookTest, EnumFieldsTakeNamesAsWellAsNumbers) {
    // Names and numbers are mixed within one list: "Steady", 5 and 0 read as Steady, Fast and
    // Slow, with 5 taken as the value and not as a position.
    auto loaded = Engine::Templates::Parse("Runners/Runner", R"({"objects": [{"name": "Runner", "components": [
      {"type": "Tests.Runner", "fields": {"pace": "Fast", "fallback": "Steady", "laps": ["Steady", 5, 0]}}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    auto instance = Engine::Templates::Instantiate(*loaded.value);
    auto copy = Engine::Instantiate(*instance);
    for (Engine::GameObject* root : {instance.Get(), copy.Get()}) {
        SCOPED_TRACE(root == instance.Get() ? "instance" : "copy");
        auto runner = root->GetComponent<Runner>();
        ASSERT_TRUE(runner);
        EXPECT_EQ(runner->pace, Pace::Fast);
        EXPECT_EQ(runner->fallback, Pace::Steady);
        EXPECT_EQ(runner->laps, (std::vector<Pace>{Pace::Steady, Pace::Fast, Pace::Slow}));
    }
    auto numbered = Engine::Templates::Parse(
        "Runners/Numbered",
        R"({"objects": [{"name": "R", "components": [{"type": "Tests.Runner", "fields": {"pace": 1}}]}]})");
    ASSERT_TRUE(numbered) << numbered.error;
    EXPECT_EQ(Engine::Templates::Instantiate(*numbered.value)->GetComponent<Runner>()->pace, Pace::Steady);
    auto misnamed = Engine::Templates::Parse(
        "Runners/Misnamed",
        R"({"objects": [{"name": "R", "components": [{"type": "Tests.Runner", "fields": {"pace": "Sprint"}}]}]})");
    // A name the enum does not have fails at parsing, before any object is made.
    EXPECT_FALSE(misnamed);
    // The column is that of the value's opening quote, counted from 1, and the message names the
    // registered type. Changing the JSON text before that point shifts the number.
    EXPECT_NE(misnamed.error.find("field 'pace' (line 1, column 87) cannot take \"Sprint\": it holds a Tests.Pace"),
              std::string::npos)
        << misnamed.error;
}

struct ErrorCase {
    std::string name;
    // The JSON of one component, placed inside the object "Window/Panel" by the test.
    std::string component;
    // The message from the component onwards; the test puts the template and object names in
    // front.
    std::string error;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out) { *out << errorCase.name; }

class TemplateComponentErrorTest : public TemplateTypeHookTest, public ::testing::WithParamInterface<ErrorCase> {};

// Columns are counted over the whole document. The text before the component is 78 characters
// long, so for "UnknownField", whose value starts at character 43 of the component, the message
// says column 121. A change to the surrounding text shifts all the expected columns.
TEST_P(TemplateComponentErrorTest, SaysWhichTemplateAndWhere) {
    const std::string text = R"({"objects": [{"name": "Window", "children": [{"name": "Panel", "components": [)" +
                             GetParam().component + "]}]}]}";
    auto loaded = Engine::Templates::Parse("Windows/Broken", text);
    EXPECT_FALSE(loaded);
    // Compared whole, so wording, order and position in the messages are all fixed by these cases.
    EXPECT_EQ(loaded.error, "Template 'Windows/Broken': object 'Window/Panel', " + GetParam().error);
}

// The cases go from the type, through single fields, to places deep inside records. Field paths
// use dots for records and brackets for list positions and dictionary keys alike:
// 'view.buttons[1].text' is the second element, while 'rows[1].ordr' is the entry with key 1. An
// unknown field is reported at its value, not at its name.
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
                  "component 'Tests.Dialog': unknown field 'view.titel' (line 1, column 133)"},
        ErrorCase{"UnknownFieldOfARecord", R"({"type": "Tests.Label", "fields": {"style": {"colour": "red", "sise": 3}}})",
                  "component 'Tests.Label': unknown field 'style.sise' (line 1, column 149)"},
        ErrorCase{"UnknownFieldOfAListElement",
                  R"({"type": "Tests.Dialog", "fields": {"view": {"buttons": [{"order": 1}, {"ordr": 2}]}}})",
                  "component 'Tests.Dialog': unknown field 'view.buttons[1].ordr' (line 1, column 159)"},
        ErrorCase{"UnknownFieldBehindAPointer", R"({"type": "Tests.Board", "fields": {"banner": {"captoin": "Hi"}}})",
                  "component 'Tests.Board': unknown field 'banner.captoin' (line 1, column 136)"},
        ErrorCase{"UnknownFieldInADictionary", R"({"type": "Tests.Board", "fields": {"rows": {"1": {"ordr": 2}}}})",
                  "component 'Tests.Board': unknown field 'rows[1].ordr' (line 1, column 137)"},
        ErrorCase{"ReferenceInADictionaryToNothing",
                  R"({"type": "Tests.Board", "fields": {"shortcuts": {"y": {"ref": "Window/Gone"}}}})",
                  "component 'Tests.Board', field 'shortcuts[y]' (line 1, column 133): the reference 'Window/Gone' "
                  "names no object of the template"},
        ErrorCase{"ReferenceInAnOptionalWrittenAsAString", R"({"type": "Tests.Board", "fields": {"focus": "Window"}})",
                  "component 'Tests.Board': field 'focus' (line 1, column 123) refers to an object of the template: "
                  "write {\"ref\": \"Path/To/Object\"} or null"},
        ErrorCase{"ReferenceInADictionaryToAnObjectWithoutTheComponent",
                  R"({"type": "Tests.Board", "fields": {"shortcuts": {"y": {"ref": "Window"}}}})",
                  "component 'Tests.Board', field 'shortcuts[y]' (line 1, column 133): the object 'Window' has no "
                  "component of type Tests.Button"}),
    TestSupport::NameField());

// The object gets a position, a parent, a child and another component, listed before the special
// transform. All of these must belong to the Slot after it has replaced the plain transform.
TEST_F(TemplateTypeHookTest, ASpecialisedTransformTakesThePlaceOfThePlainOne) {
    auto loaded = Engine::Templates::Parse("Windows/Slots", R"({"objects": [{"name": "Root", "children": [
      {"name": "Item", "transform": {"position": [4, 5, 0]},
       "components": [{"type": "Tests.Button"}, {"type": "Tests.Slot", "fields": {"depth": 3}}],
       "children": [{"name": "Icon"}]}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy == 0 ? "instance" : "copy of the instance");
        auto root = Engine::Templates::Instantiate(*loaded.value);
        // The second round works on a copy, since copying has to build the special transform anew
        // as well.
        if (copy == 1) root = Engine::Instantiate(*root);
        Engine::Transform* item = root->GetTransform().Find("Item");
        ASSERT_NE(item, nullptr);
        auto* slot = dynamic_cast<Slot*>(item);
        // The cast tells whether the object's actual transform is a Slot, and not an extra one
        // beside a plain transform.
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->depth, 3);
        EXPECT_EQ(slot->LocalPosition(), glm::vec3(4.0f, 5.0f, 0.0f));
        EXPECT_EQ(&slot->Parent()->GetGameObject(), root.Get());
        EXPECT_TRUE(slot->GetGameObject().GetComponent<Button>());
        ASSERT_NE(slot->Find("Icon"), nullptr);
        // Parent and child links are checked from both ends, as the child must not point at a
        // replaced transform.
        EXPECT_EQ(slot->Find("Icon")->Parent(), slot);
    }
}

TEST_F(TemplateTypeHookTest, AnObjectTakesOneSpecialisedTransform) {
    auto loaded = Engine::Templates::Parse(
        "Windows/Slots", R"({"objects": [{"name": "Item", "components": [{"type": "Tests.Slot"}, {"type": "Tests.Slot"}]}]})");
    EXPECT_FALSE(loaded);
    // Components are numbered from 0, so "component 1" is the second Slot: the first is accepted
    // and the repeat refused.
    EXPECT_NE(loaded.error.find("object 'Item', component 1"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("a second specialised transform is refused"), std::string::npos) << loaded.error;
}

TEST_F(TemplateTypeHookTest, TypesAreFoundByQualifiedNameToo) {
    // The qualified form is the registered name, a comma and the second name given at
    // registration.
    auto loaded = Engine::Templates::Parse(
        "Buttons/Plain", R"({"objects": [{"name": "B", "components": [{"type": "Tests.Button, Tests"}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(Engine::Templates::Instantiate(*loaded.value)->GetComponent<Button>());
    // Asks the parsed template, without making an instance. A base type counts: the object has a
    // Button, which is a Behaviour, but no Label.
    EXPECT_TRUE(Halvoran::Engine::TemplateObjectHas(loaded.value->Objects().front(),
                                                    Halvoran::Reflection::TypeOf<Engine::Behaviour>()));
    EXPECT_FALSE(Halvoran::Engine::TemplateObjectHas(loaded.value->Objects().front(),
                                                     Halvoran::Reflection::TypeOf<Label>()));
}

// Two components that differ in where they are registered, so that whether a name resolves tells
// which registry templates are read against.
class ProcessOnly : public Engine::Behaviour {};
class LocalOnly : public Engine::Behaviour {};

// Gives an empty text when loading succeeds, so comparing with "" means that the type was found.
std::string LoadError(const char* typeName) {
    auto loaded = Engine::Templates::Parse(
        "Tests/One", std::string(R"({"objects": [{"name": "O", "components": [{"type": ")") + typeName + "\"}]}]}");
    return loaded ? "" : loaded.error;
}

// The program's templates are read against the program's registry whatever other registry
// gets the engine's bases; a registry of one's own serves templates only while it is put in place.
TEST(RegisterTemplateTypesTest, TheHookStaysOnTheProcessRegistryAndALocalOneServesWhileItLasts) {
    // Kept because this test changes the process-wide hook outside the fixture; the last line puts
    // it back for the tests that follow.
    const auto previous = Engine::Templates::TypeHook();
    auto& process = Halvoran::Utility::ReflectionUtility::Registry();
    {
        const Halvoran::Reflection::RegistrationScope scope(process);
        Halvoran::Engine::RegisterTemplateTypes(process);
        process.Class<ProcessOnly>("Tests.ProcessOnly", "Tests").Base<Engine::Behaviour>();
        Halvoran::Reflection::TypeRegistry local;
        // The same call on a second registry declares the engine's bases there but does not move
        // the hook: the process's type still loads, and the local one does not.
        Halvoran::Engine::RegisterTemplateTypes(local);
        local.Class<LocalOnly>("Tests.LocalOnly", "Tests").Base<Engine::Behaviour>();
        EXPECT_EQ(LoadError("Tests.ProcessOnly"), "");
        EXPECT_NE(LoadError("Tests.LocalOnly"), "");
        {
            // Serves templates from the local registry for this block. The process's types cannot
            // be found meanwhile, so it replaces the other registry and does not add to it.
            const Halvoran::Engine::LocalTemplateRegistry templates(local);
            EXPECT_EQ(LoadError("Tests.LocalOnly"), "");
            EXPECT_NE(LoadError("Tests.ProcessOnly"), "");
            EXPECT_TRUE(local.FindByFullName("Engine.Behaviour")) << "the engine's bases are declared in it";
        }
        EXPECT_EQ(LoadError("Tests.ProcessOnly"), "") << "the hook from before is back";
    }
    Engine::Templates::SetTypeHook(previous);
}

}  // namespace TemplateHookTests
