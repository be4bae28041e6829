/*
 * Checks how events turn stored class and method names into calls. Initialize resolves every
 * action to a method with its argument, and Execute invokes what was resolved; an action that was
 * not resolved is skipped. The test commands write to the shared list behind Calls, which the
 * tests compare to see what ran, in which order and with which values. RegisterTestCommands must
 * run first, since actions find their class through the type registry and their method through the
 * command registry. The closing tests use command registries of their own to check replacement,
 * marks and the commands that the framework offers.
 */
#include "framework/events/Event.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/facade/audio/AudioCommands.h"
#include "base/ExceptionTypes.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/events/EventMethodAttribute.h"
#include "framework/Core.h"
#include "framework/facade/data/DataCommands.h"
#include "framework/input/commands/LocalizationCommands.h"
#include "framework/logging/LogEvents.h"
#include "framework/states/StateCommands.h"
#include "framework/EventTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace EventTests {

using namespace Halvoran::Events;
using Strings = std::vector<std::string>;

// What the test commands were called with, in order.
Strings& Calls() {
    // The commands are mostly static functions with no way to reach a fixture, so they share this
    // one list. It outlives a test: EventTest clears it in SetUp, and tests outside that fixture
    // clear it themselves before they call anything.
    static Strings calls;
    return calls;
}

class NoteParam : public EventParameterComponent {
public:
    std::string text;
};

class OtherParam : public EventParameterComponent {};

struct Commands {
    static void Text(const std::string& text) { Calls().push_back("Text(" + text + ")"); }
    // std::to_string prints a float with six decimals, so 2.5 is recorded as "Number(2.500000)".
    static void Number(float value) { Calls().push_back("Number(" + std::to_string(value) + ")"); }
    static void Count(std::int32_t value) { Calls().push_back("Count(" + std::to_string(value) + ")"); }
    static void Flag(bool value) { Calls().push_back(value ? "Flag(true)" : "Flag(false)"); }
    static void Ping() { Calls().push_back("Ping()"); }
    static void Note(const NoteParam& param) { Calls().push_back("Note(" + param.text + ")"); }
    static void Fail() {
        // Recorded before the throw, so a test can tell a command that ran and failed from one
        // that was never reached.
        Calls().push_back("Fail()");
        throw std::runtime_error("command failed");
    }
};

// A component whose own method is the target of instance actions.
class Counter : public Engine::Behaviour {
public:
    void Add(std::int32_t amount) {
        total += amount;
        // The object's name goes into the entry, so the list shows which instance was called.
        Calls().push_back(Name() + ".Add(" + std::to_string(amount) + ")");
    }
    int total = 0;
};

void RegisterTestCommands() {
    auto& types = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(types);
    RegisterEventTypes(types);
    // The former name is known to the type registry alone. The command registry below goes by the
    // C++ class and knows nothing of either text name.
    types.Class<Commands>("EventTests.Commands", "Halvoran.Tests").FormerlyKnownAs("EventTests.OldCommands");
    types.Class<Counter>("EventTests.Counter", "Halvoran.Tests");

    // The event tests resolve their actions through this global registry, so it is filled once per
    // suite instead of once per test.
    auto& commands = CommandMethodRegistry::Global();
    RegisterEventCommands(commands);
    commands.Class<Commands>()
        .Static("Text", &Commands::Text)
        .Static("Number", &Commands::Number)
        .Static("Count", &Commands::Count)
        .Static("Flag", &Commands::Flag)
        .Static("Ping", &Commands::Ping)
        .Static("Note", &Commands::Note)
        .Static("Fail", &Commands::Fail);
    commands.Class<Counter>().Instance("Add", &Counter::Add);
}

class EventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestCommands(); }
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Calls().clear();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // Leaves the stored arguments at their defaults. Tests fill them in through
    // event.actions.back(), and an instance action also needs its type and target changed there.
    static EventAction<> Action(std::string classType, std::string method, ParameterType kind) {
        EventAction<> action;
        action.actionType = ActionType::Static;
        action.classType = std::move(classType);
        action.classMethod = std::move(method);
        action.parameterType = kind;
        return action;
    }

    // Puts the note on an object of its own, so a test can destroy that object and with it the
    // component an action refers to.
    Engine::Ref<NoteParam> MakeNote(const std::string& text) {
        auto holder = Engine::GameObject::Create("Note holder");
        auto note = holder->AddComponent<NoteParam>();
        note->text = text;
        note->eventHost = holder;
        return note;
    }

    TestSupport::LogCapture log;
};

TEST_F(EventTest, ActionsCallTheMethodNamedByClassAndMethodWithTheStoredArgument) {
    struct Case {
        const char* method;
        ParameterType kind;
        const char* expected;
    };
    const Case cases[] = {
        {"Text", ParameterType::String, "Text(stored text)"},
        {"Number", ParameterType::Float, "Number(2.500000)"},
        {"Count", ParameterType::Int, "Count(-7)"},
        {"Flag", ParameterType::Bool, "Flag(true)"},
        {"Ping", ParameterType::Void, "Ping()"},
        {"Ping", ParameterType::EventDefined, "Ping()"},
        {"Note", ParameterType::Component, "Note(from the component)"},
    };
    auto note = MakeNote("from the component");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Calls().clear();
        Event<> event;
        event.actions.push_back(Action("EventTests.Commands", c.method, c.kind));
        // All the stored arguments are filled in for every case, so the action's parameterType
        // alone decides which one is passed. Ping appears twice because a plain event has no value
        // to hand over, which makes EventDefined act like Void.
        auto& parameters = event.actions.back().parameters;
        parameters.stringParameter = "stored text";
        parameters.floatParameter = 2.5f;
        parameters.intParameter = -7;
        parameters.boolParameter = true;
        parameters.parametersComponent = note;

        event.Initialize();
        event.Execute();
        EXPECT_EQ(Calls(), Strings{c.expected});
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(EventTest, AnUninitializedEventDoesNothing) {
    Event<> event;
    event.actions.push_back(Action("EventTests.Commands", "Ping", ParameterType::Void));
    // Initialize was left out, so no method has been looked up and Execute has nothing to call,
    // although the names are valid.
    event.Execute();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventTest, LogEventsWarningLogsTheStoredText) {
    Event<> event;
    event.actions.push_back(Action("Halvoran.FilteredLogger.LogEvents", "Warning", ParameterType::String));
    event.actions.back().parameters.stringParameter = "abc";
    event.Initialize();
    event.Execute();
    EXPECT_EQ(log.Messages(Engine::LogType::Warning), Strings{"abc"});
}

TEST_F(EventTest, ComponentActionWithoutParameterComponentIsADefinitionErrorAndSilent) {
    Event<> event;
    event.actions.push_back(Action("EventTests.Commands", "Note", ParameterType::Component));
    event.Initialize();
    event.Execute();
    // The count is taken after both calls, so Execute must not repeat the error that the missing
    // component caused.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Event definition error. Event cannot be initialized"), 1);
    EXPECT_EQ(event.actions[0].method, nullptr);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventTest, ActionsThatResolveToNoMethodStaySilentWithoutLogging) {
    auto other = Engine::GameObject::Create("Other")->AddComponent<OtherParam>();
    struct Case {
        const char* classType;
        const char* method;
        ParameterType kind;
    };
    // Every row misses at a different point of the lookup, and all of them end with no method. The
    // argument type is part of the match: Count takes an int, so asking for it with a stored
    // string finds nothing.
    const Case cases[] = {
        {"EventTests.Missing", "Ping", ParameterType::Void},      // unknown class
        {"EventTests.Commands", "Pong", ParameterType::Void},     // unknown method
        {"EventTests.Commands", "Count", ParameterType::String},  // argument of another type
        {"EventTests.Commands", "Text", ParameterType::Void},     // the method needs an argument
        {"EventTests.Commands", "Note", ParameterType::Component},  // component of another class
        {"", "", ParameterType::Void},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classType) + "." + c.method);
        Event<> event;
        event.actions.push_back(Action(c.classType, c.method, c.kind));
        // Set for all rows so that the Note row fails because of the component's class, not
        // because the component is absent, which would log an error as the test above shows.
        event.actions.back().parameters.parametersComponent = other;
        event.Initialize();
        EXPECT_EQ(event.actions[0].method, nullptr);
        EXPECT_NO_THROW(event.Execute());
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(EventTest, ActionsRunInListOrderAndAFailureStopsTheRest) {
    Event<> event;
    event.actions.push_back(Action("EventTests.Commands", "Ping", ParameterType::Void));
    event.actions.push_back(Action("EventTests.Commands", "Fail", ParameterType::Void));
    event.actions.push_back(Action("EventTests.Commands", "Text", ParameterType::String));
    event.actions.back().parameters.stringParameter = "never";
    event.Initialize();
    // Execute does not swallow the command's exception. It leaves the loop at once, so the Text
    // action behind the failing one is not reached.
    EXPECT_THROW(event.Execute(), std::runtime_error);
    EXPECT_EQ(Calls(), (Strings{"Ping()", "Fail()"}));
}

TEST_F(EventTest, PlainActionsFindTheirClassUnderAFormerName) {
    Event<> event;
    // The lookup goes from the old name to the class registered now, so content saved under the
    // old name keeps working in plain actions.
    event.actions.push_back(Action("EventTests.OldCommands", "Ping", ParameterType::Void));
    event.Initialize();
    event.Execute();
    EXPECT_EQ(Calls(), Strings{"Ping()"});
}

TEST_F(EventTest, InstanceActionsCallTheirTargetAndFailWhenItIsGone) {
    auto counter = Engine::GameObject::Create("Lane counter")->AddComponent<Counter>();
    Event<> event;
    event.actions.push_back(Action("EventTests.Counter", "Add", ParameterType::Int));
    event.actions.back().actionType = ActionType::Instance;
    event.actions.back().actionComponent = counter;
    event.actions.back().parameters.intParameter = 3;
    event.Initialize();
    event.Execute();
    event.Execute();
    // Two calls of Add(3) on the same object make 6, so the total is kept in the target between
    // calls.
    EXPECT_EQ(counter->total, 6);

    Engine::Object::DestroyImmediate(&counter->GetGameObject());
    // Unlike an action without a method, one whose target has been destroyed fails loudly. The
    // list still holds two entries afterwards, so Add was not entered a third time.
    EXPECT_THROW(event.Execute(), Halvoran::NullReferenceException);
    EXPECT_EQ(Calls(), (Strings{"Lane counter.Add(3)", "Lane counter.Add(3)"}));
}

TEST_F(EventTest, AParameterComponentDestroyedAfterInitializationFailsTheCall) {
    auto note = MakeNote("gone");
    Event<> event;
    event.actions.push_back(Action("EventTests.Commands", "Note", ParameterType::Component));
    event.actions.back().parameters.parametersComponent = note;
    event.Initialize();
    Engine::Object::DestroyImmediate(&note->GetGameObject());
    // The component was present and of the right class during Initialize, so this failure shows
    // that it is checked again when the event runs.
    EXPECT_THROW(event.Execute(), Halvoran::NullReferenceException);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventTest, GenericEventPassesTheValueToEventDefinedActionsAndKeepsOtherKinds) {
    Event<std::int32_t> event;
    event.actions.push_back(Action("EventTests.Commands", "Count", ParameterType::EventDefined));
    event.actions.push_back(Action("EventTests.Commands", "Text", ParameterType::String));
    event.actions.back().parameters.stringParameter = "stored";

    event.Initialize();
    // The second call must rebuild the generic list, not add to it; otherwise there would be four
    // actions and every command would run twice.
    event.Initialize();
    ASSERT_EQ(event.genericActions.size(), 2u);
    // The plain actions are only copied from, never initialized themselves.
    EXPECT_EQ(event.actions[0].method, nullptr);
    EXPECT_EQ(event.actions[1].method, nullptr);

    // The value passed to Execute goes to the EventDefined action alone. Text was set up with a
    // stored string and receives "stored" both times, whatever the number is.
    event.Execute(41);
    event.Execute(42);
    EXPECT_EQ(Calls(), (Strings{"Count(41)", "Text(stored)", "Count(42)", "Text(stored)"}));
}

TEST_F(EventTest, EventDefinedActionsKnowTheirClassByItsCurrentNameOnly) {
    Event<std::int32_t> event;
    event.actions.push_back(Action("EventTests.OldCommands", "Count", ParameterType::EventDefined));
    event.actions.push_back(Action("EventTests.Commands", "Text", ParameterType::EventDefined));
    event.Initialize();
    event.Execute(5);
    // One warning for two broken actions: the old class name is reported, while the missing
    // overload of the second action passes without a log line.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Undefined action"), 1);
    // The second class is known, but it has no Text taking an int.
    EXPECT_EQ(event.genericActions[1].method, nullptr);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventTest, GenericCopyTakesTheSettingsButNotWhatThePlainActionResolved) {
    EventAction<> plain = Action("EventTests.Commands", "Text", ParameterType::String);
    plain.parameters.stringParameter = "copied";
    // Resolving the plain action first is what gives the test its meaning: there is now a method
    // that a careless copy could take along.
    plain.Initialize();
    ASSERT_NE(plain.method, nullptr);

    EventAction<std::string> copy(plain);
    EXPECT_EQ(copy.classType, "EventTests.Commands");
    EXPECT_EQ(copy.actionType, ActionType::Static);
    EXPECT_EQ(copy.parameters.stringParameter, "copied");
    // The copy has to be initialized itself before it can call anything.
    EXPECT_EQ(copy.method, nullptr);
    EXPECT_FALSE(copy.invokeParameters.has_value());
}

TEST_F(EventTest, AudioCommandsNeedTheAudioService) {
    auto holder = Engine::GameObject::Create("Sound holder");
    auto sound = holder->AddComponent<Halvoran::Audio::SoundParameter>();
    sound->soundKey = "strike";
    Event<> event;
    event.actions.push_back(Action("Halvoran.Audio.AudioCommands", "Play", ParameterType::Component));
    event.actions.back().parameters.parametersComponent = sound;
    event.actions.push_back(Action("Halvoran.Audio.AudioCommands", "PlayPredefinedButtonSound", ParameterType::Void));
    event.Initialize();
    // Both names must resolve first. Otherwise the exception expected below could not be put down
    // to running the command.
    ASSERT_NE(event.actions[0].method, nullptr);
    ASSERT_NE(event.actions[1].method, nullptr);
    // No framework is running in this test, so there is no audio service to play through.
    EXPECT_THROW(event.Execute(), Halvoran::InvalidOperationException);
}

TEST(CommandMethodRegistryTest, DeclaringAMethodAgainReplacesIt) {
    CommandMethodRegistry registry;
    registry.Class<Commands>().Static("Ping", &Commands::Ping);
    // nullopt asks for the method that takes no argument. The lookup goes by class, name and
    // argument type together, which is why asking for Ping with an int further down finds nothing.
    auto first = registry.Find(typeid(Commands), "Ping", std::nullopt);
    registry.Class<Commands>().Static("Ping", &Commands::Fail);
    auto second = registry.Find(typeid(Commands), "Ping", std::nullopt);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(registry.Find(typeid(Commands), "Ping", std::type_index(typeid(int))), nullptr);

    Calls().clear();
    // The entry is named Ping but was declared again with Fail, so the new function must run.
    EXPECT_THROW(second->Invoke(nullptr, {}), std::runtime_error);
    // The replaced method can still be used by whoever holds it. It takes no argument, so one
    // value too many is refused before Ping runs, and the list shows just "Fail()".
    EXPECT_THROW(first->Invoke(nullptr, {std::any(1)}), Halvoran::ArgumentException);
    EXPECT_EQ(Calls(), Strings{"Fail()"});
}

// The command targets the framework offers to editor-made events, each with the argument it takes.
struct OfferedCommand {
    // Used for the trace message when a check fails; the lookup goes by the three fields below.
    std::string name;
    std::type_index declaringClass;
    std::string method;
    // Empty for a command that takes no argument. It must match the declared argument type
    // exactly, because Find compares it.
    std::optional<std::type_index> parameter;
};

std::vector<OfferedCommand> FrameworkCommands() {
    using namespace Halvoran;
    const std::type_index text = typeid(std::string);
    // Kept by hand: a command that the framework registers but that is not listed here goes
    // unchecked.
    return {
        {"Core.RequestBack", typeid(Core), "RequestBack", std::nullopt},
        {"LogEvents.Info", typeid(FilteredLogger::LogEvents), "Info", text},
        {"LogEvents.Warning", typeid(FilteredLogger::LogEvents), "Warning", text},
        {"LogEvents.Error", typeid(FilteredLogger::LogEvents), "Error", text},
        {"AudioCommands.Play", typeid(Audio::AudioCommands), "Play", std::type_index(typeid(Audio::SoundParameter))},
        {"AudioCommands.PlayPredefinedButtonSound", typeid(Audio::AudioCommands), "PlayPredefinedButtonSound",
         std::nullopt},
        {"LocalizationCommands.SetActiveLanguage", typeid(Localization::LocalizationCommands), "SetActiveLanguage",
         std::type_index(typeid(Localization::LanguageParam))},
        {"LocaleCommands.SetActiveLanguage", typeid(Localization::LocaleCommands), "SetActiveLanguage",
         std::type_index(typeid(Localization::LanguageParam))},
        {"DataCommands.SetStringProperty", typeid(Data::DataCommands), "SetStringProperty",
         std::type_index(typeid(Data::SetStringPropertyParam))},
        {"DataCommands.SetBoolProperty", typeid(Data::DataCommands), "SetBoolProperty",
         std::type_index(typeid(Data::SetBoolPropertyParam))},
        {"StateCommands.SwitchState", typeid(States::StateCommands), "SwitchState",
         std::type_index(typeid(States::StateParam))},
        {"StateCommands.EnterSubstate", typeid(States::StateCommands), "EnterSubstate",
         std::type_index(typeid(States::SubStateParam))},
    };
}

TEST(CommandMethodRegistryTest, EveryFrameworkCommandIsMarkedAsAnEventMethod) {
    CommandMethodRegistry registry;
    Halvoran::RegisterFrameworkCommands(registry);
    for (const auto& command : FrameworkCommands()) {
        SCOPED_TRACE(command.name);
        auto method = registry.Find(command.declaringClass, command.method, command.parameter);
        // Stops at the first command that cannot be found, since the mark is read through the
        // pointer on the next line. The trace above names the command.
        ASSERT_NE(method, nullptr);
        EXPECT_TRUE(method->marks.Has<EventMethodAttribute>());
    }
}

TEST(CommandMethodRegistryTest, MarksStayOnTheirOwnMethodAndDoNotChangeTheCall) {
    CommandMethodRegistry registry;
    // Mark applies to the method declared just before it in the chain, so the order of these calls
    // matters: Text has no Mark after it and must stay unmarked.
    registry.Class<Commands>()
        .Static("Ping", &Commands::Ping)
        .Mark<EventMethodAttribute>()
        .Static("Text", &Commands::Text)
        // Declaring a method again replaces it, marks included.
        .Static("Ping", &Commands::Ping)
        .Mark<EventMethodAttribute>();
    auto ping = registry.Find(typeid(Commands), "Ping", std::nullopt);
    auto text = registry.Find(typeid(Commands), "Text", std::type_index(typeid(std::string)));
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(text, nullptr);
    // Ping was declared and marked twice. A count of 1 shows that the first mark went away with
    // the first declaration instead of piling up.
    EXPECT_EQ(ping->marks.GetAll<EventMethodAttribute>().size(), 1u);
    EXPECT_FALSE(text->marks.Has<EventMethodAttribute>());

    Calls().clear();
    ping->Invoke(nullptr, {});
    // The argument is wrapped as a std::string, not as a character pointer, because std::any keeps
    // the exact type it was given.
    text->Invoke(nullptr, {std::any(std::string("abc"))});
    EXPECT_EQ(Calls(), (Strings{"Ping()", "Text(abc)"}));

    // No method has been declared on this new registry, so there is nothing for the mark to attach
    // to and the call must fail.
    EXPECT_THROW(CommandMethodRegistry().Class<Commands>().Mark<EventMethodAttribute>(),
                 Halvoran::InvalidOperationException);
}

}  // namespace EventTests
