/*
 * Checks the error policy of Exceptions, which decides whether Throw raises an error or reports it
 * to the WouldThrow handlers and writes a log line. The policy is static state shared by the whole
 * process, so the fixture holds an ErrorPolicyScope that records reports and restores the earlier
 * setting. Tests choose a policy by passing a property tree to Initialize and then call Throw. The
 * state before any Initialize can't be reached that way, so the last test looks at it in a process
 * of its own.
 */
#include "framework/diagnostics/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/properties/PropertyTree.h"
#include "support/LogCapture.h"

using Halvoran::Exceptions;
using namespace ExceptionsTestSupport;
using Strings = std::vector<std::string>;

namespace {

class ExceptionsTest : public ::testing::Test {
protected:
    // Leaves the process's policy as it found it.
    ErrorPolicyScope restore{Exceptions::ThrowsExceptions()};
    TestSupport::LogCapture engineLog;

    Strings Reported() { return restore.reported; }
    // Comes back normally when the policy does not throw, so a test can go on and look at the
    // report and the log.
    static void ThrowArgumentNull() { Exceptions::Throw(Halvoran::ArgumentNullException("key")); }
};

TEST_F(ExceptionsTest, ThePolicyFollowsTheTextOfThrowExceptionsInAnyCase) {
    struct Case {
        const char* text;
        bool throws;
    };
    // Only the word "true" turns throwing on, in any mix of cases. Nothing is trimmed or
    // converted, so " true" with its leading space and "1" both count as false.
    const Case cases[] = {{"true", true},   {"TRUE", true},  {"True", true}, {"false", false},
                          {"False", false}, {"0", false},    {"", false},    {" true", false},
                          {"yes", false},   {"1", false}};
    for (const auto& c : cases) {
        Exceptions::Initialize(DiagnosticsTree(c.text));
        EXPECT_EQ(Exceptions::ThrowsExceptions(), c.throws) << '"' << c.text << '"';
    }
}

TEST_F(ExceptionsTest, ThrowingRethrowsTheErrorsOwnType) {
    // Without a tree the policy becomes throwing, and the same holds further down for a tree that
    // lacks the leaf.
    Exceptions::Initialize(nullptr);
    EXPECT_TRUE(Exceptions::ThrowsExceptions());
    try {
        ThrowArgumentNull();
        ADD_FAILURE() << "no exception";
    } catch (const Halvoran::ArgumentNullException& error) {
        // The parameter name is still there, so the error was not cut down to its base class on
        // the way through Throw.
        EXPECT_EQ(error.ParamName(), "key");
    }
    EXPECT_TRUE(Reported().empty());
    EXPECT_TRUE(engineLog.Entries().empty());

    Exceptions::Initialize(std::make_shared<Halvoran::PropertyTree>());  // a node without the leaf
    EXPECT_THROW(ThrowArgumentNull(), Halvoran::ArgumentNullException);
}

TEST_F(ExceptionsTest, NotThrowingReportsThenWritesTheEngineErrorLine) {
    Exceptions::Initialize(DiagnosticsTree("False"));
    // 99 is a value the handler must overwrite. Ending at 0 means that the log was still empty
    // when the handler ran, so the report comes before the line.
    std::size_t linesWhenReported = 99;
    auto token = Exceptions::WouldThrow().Add([&](const Halvoran::Exception& error) {
        linesWhenReported = engineLog.Entries().size();
        EXPECT_EQ(error.TypeName(), "System.ArgumentNullException");
    });
    ThrowArgumentNull();  // returns: the caller goes on
    // The handler refers to locals of this test and must be gone before they are.
    Exceptions::WouldThrow().Remove(token);
    EXPECT_EQ(linesWhenReported, 0u);
    EXPECT_EQ(Reported(), Strings{"System.ArgumentNullException: Value cannot be null. (Parameter 'key')"});
    EXPECT_EQ(engineLog.Messages(Engine::LogType::Error),
              Strings{"Exception has not been thrown! Value cannot be null. (Parameter 'key')"});
}

TEST_F(ExceptionsTest, AFailingHandlerDoesNotLoseTheErrorLine) {
    Exceptions::Initialize(DiagnosticsTree("false"));
    auto token = Exceptions::WouldThrow().Add(
        [](const Halvoran::Exception&) { throw Halvoran::InvalidOperationException("handler failed"); });
    // The handler's own exception reaches the caller, yet the line about the original error must
    // still be written.
    EXPECT_THROW(ThrowArgumentNull(), Halvoran::InvalidOperationException);
    Exceptions::WouldThrow().Remove(token);
    EXPECT_EQ(engineLog.Count(Engine::LogType::Error, "Exception has not been thrown! Value cannot be null."), 1);
}

TEST_F(ExceptionsTest, ChangesOfTheLeafTakeEffectAtOnceUntilDeinitialized) {
    auto tree = DiagnosticsTree("true");
    Exceptions::Initialize(tree);
    auto leaf = tree->GetProperty("throwExceptions");
    ASSERT_NE(leaf, nullptr);
    leaf->SetValue("false");
    EXPECT_FALSE(Exceptions::ThrowsExceptions());
    ThrowArgumentNull();
    leaf->SetValue("tRuE");
    EXPECT_THROW(ThrowArgumentNull(), Halvoran::ArgumentNullException);

    // The last value followed was "tRuE", so throwing stays on even though the leaf now turns to
    // "false".
    Exceptions::Deinitialize();
    leaf->SetValue("false");
    EXPECT_TRUE(Exceptions::ThrowsExceptions());  // kept, no longer followed

    // A new setting replaces the old one: the old leaf no longer steers the policy.
    auto next = DiagnosticsTree("false");
    Exceptions::Initialize(tree);
    // Both trees say "false" at this point. The old leaf's switch to "true" would therefore be
    // visible if it were still followed.
    Exceptions::Initialize(next);
    leaf->SetValue("true");
    EXPECT_FALSE(Exceptions::ThrowsExceptions());
    next->GetProperty("throwExceptions")->SetValue("TRUE");
    EXPECT_TRUE(Exceptions::ThrowsExceptions());
}

// In a fresh process, before the first start-up configures it, the policy does not throw.
TEST(ExceptionsDeathTest, BeforeTheFirstInitializeTheErrorIsReportedNotThrown) {
    // The threadsafe style starts the test program again for the child, so policies set by earlier
    // tests are not inherited as they would be by a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations and variables in the child don't reach the parent, so the three findings
    // are folded into the exit code: 0 if all of them hold, otherwise 1.
    EXPECT_EXIT(
        {
            TestSupport::LogCapture engineLog;
            int reported = 0;
            Exceptions::WouldThrow().Add([&](const Halvoran::Exception&) { ++reported; });
            bool fresh = !Exceptions::ThrowsExceptions();
            Exceptions::Throw(Halvoran::InvalidOperationException("early"));
            bool logged = engineLog.Count(Engine::LogType::Error, "Exception has not been thrown! early") == 1;
            std::exit(fresh && reported == 1 && logged ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
