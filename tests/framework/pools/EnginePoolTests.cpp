/*
 * Checks the pools that recycle engine components and template copies: what Get hands out, what
 * Release stores or destroys, and where copies are placed. The first fixture resets the player
 * loop around each test and uses templates built in code. The second adds a type registry, a
 * template registry and a temporary resource folder, so that pools can load templates from JSON by
 * path. Templates that cannot be used are tried under both a throwing and a reporting error
 * policy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/pools/ComponentObjectPool.h"
#include "framework/pools/TemplateObjectPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

using Engine::GameObject;
using Engine::Ref;
using Strings = std::vector<std::string>;

namespace PoolTests {

class Marker : public Engine::Behaviour, public Engine::ICloneableComponent {
public:
    int value = 0;
    // Puts a new Marker on the copy and carries the value over, which is how a copied template
    // keeps its 7 in the typed pool test.
    void CloneTo(GameObject& copy) const override { copy.AddComponent<Marker>()->value = value; }
};

class Plain : public Engine::Behaviour {};

class EnginePoolTest : public ::testing::Test {
protected:
    // Reset on both sides, so that objects left by another test cannot be found by name here.
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
    TestSupport::LogCapture log;
};

// With room for one inactive element, releasing a stores it and releasing b goes over the limit,
// so b is destroyed. One component then remains on the holder, the pool counts 1, and the next Get
// returns a.
TEST_F(EnginePoolTest, ComponentPoolKeepsItsComponentsOnOneHolderAndDestroysWhatItLetsGo) {
    Halvoran::ComponentObjectPool<Marker> pool;
    auto holder = GameObject::Find("ComponentObjectPool<Marker>Root");
    ASSERT_TRUE(holder);
    pool.SetMaximumInactiveElements(1);
    auto a = pool.Get();
    auto b = pool.Get();
    // Both components sit on the same holder object; the pool adds components to it instead of
    // making an object for each.
    EXPECT_EQ(&a->GetGameObject(), holder.Get());
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 2u);
    pool.Release(a);
    pool.Release(b);
    Engine::PlayerLoop::RunFrame();  // destruction takes effect at the end of the frame
    EXPECT_FALSE(b);
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(EnginePoolTest, AComponentDestroyedWhileStoredIsReplacedByANewOne) {
    Halvoran::ComponentObjectPool<Marker> pool("Markers");
    auto a = pool.Get();
    pool.Release(a);
    // Destroyed behind the pool's back while it is stored. Get must notice the dead reference and
    // make a new component, and the count stays 1 because the dead one no longer counts.
    Engine::Object::DestroyImmediate(a);
    auto fresh = pool.Get();
    EXPECT_TRUE(fresh);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(fresh->GetGameObject().Name(), "Markers");
}

TEST_F(EnginePoolTest, TemplatePoolPlacesCopiesAndRunsItsActionsInOrder) {
    auto prototype = GameObject::Create("Cell");
    prototype->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    prototype->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto parent = GameObject::Create("List");
    parent->GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});
    Strings calls;
    // Each action takes its label by value, as what ends with this call, and the list by
    // reference, so calls must outlive the pool. It does, being declared first.
    auto note = [&calls](const char* what) {
        return [&calls, what](const Ref<GameObject>& object) { calls.push_back(std::string(what) + " " + object->Name()); };
    };
    // The flag asks for the template's scale to be kept. The actions are matched by position:
    // created, destroying, taken, returned.
    Halvoran::TemplateObjectPool<> pool(prototype, parent, true,
                                        {note("created"), note("destroying"), note("taken"), note("returned")});
    pool.SetMaximumInactiveElements(1);
    auto first = pool.Get();
    auto second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    // The second copy is reported as returned before it is destroyed: the limit of 1 is applied
    // after the return action. No further creation appears, as neither Get found a stored copy.
    EXPECT_EQ(calls, (Strings{"created Cell(Clone)", "taken Cell(Clone)", "created Cell(Clone)", "taken Cell(Clone)",
                              "returned Cell(Clone)", "returned Cell(Clone)", "destroying Cell(Clone)"}));
    // Safe to inspect after its release, because first took the only storage place and second was
    // the one destroyed.
    auto& placed = first->GetTransform();
    EXPECT_EQ(placed.Parent(), &parent->GetTransform());
    // The parent stands at (1, 1, 1), so a world position of zero means a local one of (-1, -1,
    // -1). The template's own position of (5, 0, 0) is not used.
    EXPECT_EQ(placed.Position(), glm::vec3(0.0f)) << "made at the origin, kept there under the parent";
    EXPECT_EQ(placed.LocalScale(), glm::vec3(2.0f)) << "the template's scale, as asked";
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(EnginePoolTest, TypedTemplatePoolHandsOutTheCopiesComponents) {
    auto prototype = GameObject::Create("Cell");
    prototype->AddComponent<Marker>()->value = 7;
    std::vector<int> created;
    // A typed pool may be given the component itself; it copies the whole object and hands out the
    // Marker found on the copy. The created action already sees the value 7, so it runs after the
    // cloning.
    Halvoran::TemplateObjectPool<Marker> pool(prototype->GetComponent<Marker>(), false,
                                              {.objectCreated = [&](const Ref<Marker>& m) { created.push_back(m->value); }});
    auto marker = pool.Get();
    ASSERT_TRUE(marker);
    EXPECT_NE(&marker->GetGameObject(), prototype.Get());
    EXPECT_EQ(marker->value, 7);
    EXPECT_EQ(created, std::vector<int>{7});
    pool.Release(marker);
    EXPECT_EQ(pool.Inactive(), 1);
    // The stored copy is reused, not cloned again.
    EXPECT_EQ(pool.Get(), marker);
}

TEST_F(EnginePoolTest, BrokenTemplatesGoToTheErrorPolicy) {
    // While this scope lives, reported errors are thrown; a scope built with false collects them
    // in reported instead.
    ExceptionsTestSupport::ErrorPolicyScope throwing(true);
    EXPECT_THROW(Halvoran::TemplateObjectPool<>(Ref<GameObject>{}, false), Halvoran::ArgumentException);
    auto prototype = GameObject::Create("NoMarker");
    try {
        // The object exists but has no Marker, so the typed pool is refused when it is constructed
        // and not at the first Get.
        Halvoran::TemplateObjectPool<Marker> pool(prototype, false);
        FAIL() << "a template without the component is refused";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "TemplateObjectPool<Marker> requires component of Marker type attached to template. Validate ");
    }
}

TEST_F(EnginePoolTest, WithAPolicyThatDoesNotThrowAPoolWithoutTemplateHandsOutNone) {
    // The constructor returns normally after reporting, which leaves a pool without a template.
    // Get then has to yield an empty reference.
    ExceptionsTestSupport::ErrorPolicyScope logging(false);
    Halvoran::TemplateObjectPool<> pool(Ref<GameObject>{}, false);
    EXPECT_EQ(logging.reported,
              Strings{"System.ArgumentException: TemplateObjectPool requires template that is not a null reference."});
    EXPECT_FALSE(pool.Get());
}

}  // namespace PoolTests

namespace PoolTests {

// Unlike Marker it has no CloneTo: its value is listed as a reflected field, so it can be filled
// from the "fields" of a JSON template.
class Slot : public Engine::Behaviour {
public:
    int value = 0;
    HALVORAN_FIELDS(Slot) { HALVORAN_FIELD(value); }
};

class TemplateResourcePoolTest : public EnginePoolTest {
protected:
    void SetUp() override {
        EnginePoolTest::SetUp();
        templates.emplace(types);
        // The name given here has to match the "type" in the JSON below, or the template's
        // component could not be resolved.
        types.Class<Slot>("Tests.Slot", "Tests").Base<Engine::Behaviour>();
        Engine::Resources::SetRootFolder(folder.Path());
        const auto file = std::filesystem::path(folder.Path()) / "Cells" / "Cell.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a pool loads it. The position, scale, value and child written here are
        // the ones the tests below look for.
        std::ofstream(file) << R"({"objects": [{"name": "Cell", "transform": {"position": [5, 0, 0], "scale": [2, 2, 2]},
            "components": [{"type": "Tests.Slot", "fields": {"value": 7}}], "children": [{"name": "Icon"}]}]})";
        // A template that loads but carries no Slot, for the case where a typed pool must refuse
        // it.
        std::ofstream(std::filesystem::path(folder.Path()) / "Cells" / "Bare.json") << R"({"objects": [{"name": "Bare"}]})";
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the template registry goes first, then the resource root that
        // points into this test's folder, then the base fixture's world.
        templates.reset();
        Engine::Resources::SetRootFolder({});
        EnginePoolTest::TearDown();
    }

    // Declared ahead of templates, which is built from it, so that it is destroyed later.
    Halvoran::Reflection::TypeRegistry types;
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates;
    TestSupport::TempFolder folder;
};

TEST_F(TemplateResourcePoolTest, APoolOfATemplateResourceMakesCopiesOfItsTree) {
    auto parent = GameObject::Create("List");
    parent->GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});
    Halvoran::TemplateObjectPool<> pool("Cells/Cell", parent, true);
    ASSERT_TRUE(pool.TemplateResource());
    auto first = pool.Get();
    auto second = pool.Get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The name is the template's own, without the "(Clone)" that copies of an object built in code
    // receive.
    EXPECT_EQ(first->Name(), "Cell");
    EXPECT_NE(first->GetTransform().Find("Icon"), nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &parent->GetTransform());
    // As with a template built in code, the copy ignores the file's position of (5, 0, 0) and
    // stays at the world origin although the parent is at (1, 1, 1).
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(0.0f)) << "made at the origin, kept there under the parent";
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(2.0f)) << "the template's scale, as asked";
    // Shows that field values from the file reach the copy through the reflected type.
    EXPECT_EQ(first->GetComponent<Slot>()->value, 7);
    pool.Release(first);
    EXPECT_EQ(pool.Get(), first);
}

TEST_F(TemplateResourcePoolTest, ATypedPoolOfATemplateResourceHandsOutTheCopiesComponents) {
    // The path names the whole template; the pool finds the Slot on each copy and hands that out.
    Halvoran::TemplateObjectPool<Slot> pool("Cells/Cell", false);
    auto slot = pool.Get();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->value, 7);
    EXPECT_EQ(slot->GetGameObject().Name(), "Cell");
}

// Two different failures end in the same exception type: "Cells/None" has no file at all, while
// "Cells/Bare" loads but lacks the component that the typed pool needs.
TEST_F(TemplateResourcePoolTest, TemplateResourcesThatCannotServeGoToTheErrorPolicy) {
    ExceptionsTestSupport::ErrorPolicyScope throwing(true);
    try {
        Halvoran::TemplateObjectPool<> pool("Cells/None", false);
        FAIL() << "a template that does not load is refused";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "TemplateObjectPool cannot use its template. Template 'Cells/None': there is no such resource");
    }
    EXPECT_THROW(Halvoran::TemplateObjectPool<Slot>("Cells/Bare", false), Halvoran::ArgumentException);
}

TEST_F(TemplateResourcePoolTest, WithAPolicyThatDoesNotThrowAPoolOfAMissingTemplateHandsOutNone) {
    ExceptionsTestSupport::ErrorPolicyScope logging(false);
    Halvoran::TemplateObjectPool<> pool("Cells/None", false);
    // Exactly one report is expected, from the constructor; the later Get returns an empty
    // reference.
    EXPECT_EQ(logging.reported.size(), 1u);
    EXPECT_FALSE(pool.Get());
}

}  // namespace PoolTests
