/*
 * Defines small Java classes at run time and reaches them by name through the bridge. Since
 * methods and fields are looked up by string, a wrong name or type appears as a JavaException
 * during the call, and the tests compare its exact text. Proxies cover the other direction, where
 * the Java side calls back into C++. Class definitions are shared through JavaRuntime, so the
 * fixture removes them after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/JavaRuntime.h"

namespace {

using Android::JavaArgs;
using Android::JavaClass;
using Android::JavaException;
using Android::JavaInstance;
using Android::JavaObject;
using Android::JavaRuntime;
using Android::JavaValue;

// The exception's message, or "" when the call did not throw one.
std::string JavaError(const std::function<void()>& call) {
    // Only JavaException is caught; any other exception passes through and fails the calling test.
    try {
        call();
    } catch (const JavaException& error) {
        return error.Message();
    }
    return {};
}

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A small Java class: a counter with a constructor, an instance method, an instance
        // field and a static method and field.
        auto counterClass = JavaRuntime::DefineClass("com.example.Counter");
        counterClass->DefineField("MAX", JavaValue(std::int32_t{99}));
        counterClass->DefineMethod("describe", [](const JavaArgs& args) {
            return JavaValue(args.at(0).As<std::string>() + "/" + std::to_string(args.at(1).As<std::int64_t>()));
        });
        // A constructor is a method registered under a reserved name. It returns the new instance,
        // which JavaObject::New then wraps in a handle.
        counterClass->DefineMethod(std::string(JavaRuntime::ConstructorName), [](const JavaArgs& args) {
            auto counter = std::make_shared<JavaInstance>("com.example.Counter");
            // The count lives in shared storage held by both lambdas below, so the method and the
            // field see the same number for as long as the instance exists. Without an argument it
            // starts at 0.
            auto value = std::make_shared<std::int32_t>(args.empty() ? 0 : args[0].As<std::int32_t>());
            counter->DefineMethod("increment", [value](const JavaArgs&) { return JavaValue(++*value); });
            // The field is given as a function that runs on each read. A plain value, as used for
            // MAX, would stay at the starting number.
            counter->DefineField("value", [value] { return JavaValue(*value); });
            return JavaValue(counter);
        });
    }
    void TearDown() override { JavaRuntime::RemoveAllClasses(); }
};

TEST_F(JavaBridgeTest, StaticAndInstanceCallsAndFieldsReachTheJavaSideByName) {
    JavaClass counterClass("com.example.Counter");
    EXPECT_EQ(counterClass.GetStatic<std::int32_t>("MAX"), 99);
    EXPECT_EQ(counterClass.CallStatic<std::string>("describe", "x", std::int64_t{5}), "x/5");

    JavaObject counter = JavaObject::New("com.example.Counter", std::int32_t{41});
    EXPECT_EQ(counter.ClassName(), "com.example.Counter");
    // The increment happens before the value is returned, so 41 gives 42 here, and the copy's
    // later call gives 43.
    EXPECT_EQ(counter.Call<std::int32_t>("increment"), 42);
    EXPECT_EQ(counter.Get<std::int32_t>("value"), 42);

    // Copies share the Java object; releasing one handle leaves the other working.
    JavaObject copy = counter;
    counter.Dispose();
    // A released handle tests as false, while the object lives on through the copy.
    EXPECT_FALSE(counter);
    EXPECT_EQ(copy.Call<std::int32_t>("increment"), 43);
}

TEST_F(JavaBridgeTest, MissingNamesAndReleasedHandlesAreJavaExceptions) {
    JavaObject counter = JavaObject::New("com.example.Counter");
    // A second handle is released here so that the first stays usable for the remaining cases.
    JavaObject released = counter;
    released.Dispose();

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // The lambdas refer to the two local handles, so they may only run while this test is on the
    // stack. In the last case increment does run; it is the returned int that will not convert to
    // a string.
    const std::vector<Case> cases = {
        {"unknown class", [] { JavaClass("com.example.Missing"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"unknown constructor class", [] { JavaObject::New("com.example.Missing"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"unknown method", [&] { counter.Call("decrement"); }, "java.lang.NoSuchMethodError: com.example.Counter.decrement"},
        {"unknown field", [&] { counter.Get<std::int32_t>("total"); },
         "java.lang.NoSuchFieldError: com.example.Counter.total"},
        {"released handle", [&] { released.Call("increment"); },
         "java.lang.IllegalStateException: the object handle was released"},
        {"wrong result type", [&] { counter.Call<std::string>("increment"); },
         "java.lang.ClassCastException: int cannot be cast to java.lang.String"},
    };
    for (const auto& c : cases) EXPECT_EQ(JavaError(c.call), c.message) << c.name;
}

TEST(JavaValueTest, ConversionsFollowJavaWideningAndNullRules) {
    auto object = std::make_shared<JavaInstance>("com.example.Thing");
    EXPECT_EQ(JavaValue(std::int32_t{7}).As<std::int64_t>(), 7);
    // Two to the power of 40 does not fit in an int but is exact in a double, so a detour through
    // 32 bits would show.
    EXPECT_DOUBLE_EQ(JavaValue(std::int64_t{1} << 40).As<double>(), 1099511627776.0);
    // Null reads as an empty string or a null object, but further down it is refused for a
    // primitive, which has no null.
    EXPECT_EQ(JavaValue().As<std::string>(), "");
    EXPECT_EQ(JavaValue(nullptr).As<JavaValue::ObjectPtr>(), nullptr);
    EXPECT_EQ(JavaValue(object).As<JavaValue::ObjectPtr>(), object);
    EXPECT_FALSE(JavaObject(JavaValue()));

    // Narrowing, and primitives from null, are refused.
    EXPECT_EQ(JavaError([] { JavaValue(std::int64_t{7}).As<std::int32_t>(); }),
              "java.lang.ClassCastException: long cannot be cast to int");
    EXPECT_EQ(JavaError([] { JavaValue().As<bool>(); }),
              "java.lang.ClassCastException: null cannot be cast to boolean");
    EXPECT_EQ(JavaError([&] { JavaValue(object).As<double>(); }),
              "java.lang.ClassCastException: com.example.Thing cannot be cast to double");
}

class RecordingProxy : public Android::JavaProxy {
public:
    RecordingProxy() : JavaProxy("com.example.Listener") {
        // The handler keeps a bare pointer to this proxy, so it must not be called once the proxy
        // is destroyed.
        Implement("onValue", [this](const JavaArgs& args) { received.push_back(args.at(0).As<std::string>()); });
    }
    std::vector<std::string> received;
};

TEST_F(JavaBridgeTest, ProxiesAreJavaObjectsThatThePluginCallsBack) {
    // The Java side keeps the listener it is given and calls it later.
    auto source = JavaRuntime::DefineClass("com.example.Source");
    // The outer pointer is a slot shared by both methods below: setListener fills it and emit
    // reads it. It starts out null, so emit must not be called first.
    auto kept = std::make_shared<JavaValue::ObjectPtr>();
    source->DefineMethod("setListener", [kept](const JavaArgs& args) {
        *kept = args.at(0).As<JavaValue::ObjectPtr>();
        return JavaValue();
    });
    // Passes on its own arguments unchanged, so the text given to emit arrives at onValue.
    source->DefineMethod("emit", [kept](const JavaArgs& args) { return (*kept)->Call("onValue", args); });

    auto proxy = std::make_shared<RecordingProxy>();
    JavaClass sourceClass("com.example.Source");
    sourceClass.CallStatic("setListener", proxy);
    sourceClass.CallStatic("emit", "first");
    // Invokes the proxy directly, without the Java class in between, and ends in the same handler.
    proxy->Invoke("onValue", {JavaValue("second")});

    EXPECT_EQ(proxy->InterfaceName(), "com.example.Listener");
    EXPECT_EQ(proxy->received, (std::vector<std::string>{"first", "second"}));
    // The error names the interface given to the proxy's constructor, not the C++ class.
    EXPECT_EQ(JavaError([&] { proxy->Invoke("onOther"); }), "java.lang.NoSuchMethodError: com.example.Listener.onOther");
}

}  // namespace
