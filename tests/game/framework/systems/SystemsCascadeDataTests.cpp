/*
 * Checks how cascade data sorts systems into one list per hook, keeps the order in which they were
 * added, and takes over the systems of another cascade. Probe systems are emplaced, every list is
 * run by hand without a controller, and the log is compared with the expected sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/systems/SystemsCascadeData.h"
#include "game/framework/systems/SystemsTestSupport.h"

namespace SystemsTests {
namespace {

using Dalvo::SystemsCascadeData;

// Calls each list's hook over the whole list, list by list, as a controller would.
Log RunEveryList(SystemsCascadeData& cascade, Log& log) {
    // Clearing first makes each result stand for one run only, even when a test calls this
    // repeatedly with the same log.
    log.clear();
    for (auto& system : cascade.InitializeSystems) system->Initialize();
    for (auto& system : cascade.ExecuteSystems) system->Execute();
    // Cleanup systems are also called through Execute, but on their own interface, so the probe
    // logs "Cleanup" here.
    for (auto& system : cascade.CleanupSystems) system->Execute();
    for (auto& system : cascade.TearDownSystems) system->TearDown();
    return log;
}

TEST(SystemsCascadeDataTest, ASystemGoesIntoTheListOfEachOfItsHooksAtThePositionOfItsAdd) {
    Log log;
    SystemsCascadeData cascade;
    cascade.Emplace<Probe<ExecuteHook>>(log, "A");
    auto b = cascade.Emplace<Probe<InitializeHook, ExecuteHook>>(log, "B");
    cascade.Emplace<Probe<InitializeHook, TearDownHook, CleanupHook>>(log, "C");
    cascade.Emplace<Probe<ExecuteHook, CleanupHook>>(log, "D");
    cascade.Add(b);  // no duplicate check: B runs twice from here on

    // The second Add puts B at the end of both its lists, after C in the initialize list and after
    // D in the execute list. It does not move or replace the first entry.
    EXPECT_EQ(RunEveryList(cascade, log),
              (Log{"B.Initialize", "C.Initialize", "B.Initialize",                 //
                   "A.Execute", "B.Execute", "D.Execute", "B.Execute",             //
                   "C.Cleanup", "D.Cleanup",                                       //
                   "C.TearDown"}));
}

// A sub-cascade fills itself in its constructor, so it can be handed to another cascade as one
// unit.
struct SubSystems : SystemsCascadeData {
    explicit SubSystems(Log& log) {
        Emplace<Probe<InitializeHook, ExecuteHook>>(log, "S1");
        Emplace<Probe<ExecuteHook, TearDownHook>>(log, "S2");
    }
};

TEST(SystemsCascadeDataTest, AddingASubCascadeAppendsItsSystemsAndLeavesItEmpty) {
    Log log;
    SystemsCascadeData cascade;
    cascade.Emplace<Probe<ExecuteHook, TearDownHook>>(log, "A");
    SubSystems sub(log);
    // Held weakly so that the checks below measure the cascade's ownership and not the test's own.
    std::weak_ptr<Dalvo::IExecuteSystem> s1 = sub.ExecuteSystems.front();
    cascade.Add(sub);
    // Z is added after the sub-cascade to show that S1 and S2 took the position of their Add,
    // between A and Z.
    cascade.Emplace<Probe<InitializeHook, ExecuteHook>>(log, "Z");

    EXPECT_TRUE(sub.ExecuteSystems.empty());
    EXPECT_TRUE(sub.InitializeSystems.empty());
    EXPECT_TRUE(sub.TearDownSystems.empty());
    EXPECT_TRUE(sub.CleanupSystems.empty());
    EXPECT_EQ(RunEveryList(cascade, log), (Log{"S1.Initialize", "Z.Initialize",                       //
                                               "A.Execute", "S1.Execute", "S2.Execute", "Z.Execute",  //
                                               "A.TearDown", "S2.TearDown"}));

    // The cascade owns what it took over; clearing it releases the systems.
    EXPECT_FALSE(s1.expired());
    cascade.Clear();
    // Clear must drop S1 from the initialize list as well as the execute list, since one remaining
    // entry would keep it alive.
    EXPECT_TRUE(s1.expired());
    EXPECT_TRUE(RunEveryList(cascade, log).empty());
}

}  // namespace
}  // namespace SystemsTests
