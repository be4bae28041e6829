#include "ui/windows/WindowTestSupport.h"

#include <algorithm>

#include "platform/engine/Transform.h"

#include "ui/UiFrameworkSupport.h"

namespace WindowTests {

namespace {

// The pool of one origin: what the fake hands out and takes back.
class FakeWindowPool : public Halvoran::UI::IWindowPool {
public:
    // Holds a reference to the fake that made it, so a pool must not be used after that fake is
    // gone.
    explicit FakeWindowPool(FakeWindowsPools& owner) : owner_(owner) {}
    // Returns a copy of the list, so a caller can go through it while a release takes entries out
    // of the original.
    std::vector<std::shared_ptr<Halvoran::UI::IWindow>> InstancesInUse() const override { return owner_.inUse; }
    std::shared_ptr<Halvoran::UI::IWindow> GetInstance() override { return nullptr; }
    void RemovePool() override {}
    void ReleaseInstance(Halvoran::UI::IWindow&) override {}
    void Populate(std::uint32_t) override {}

private:
    FakeWindowsPools& owner_;
};

}  // namespace

void TestHierarchy::AssignWindow(Halvoran::UI::IWindow& window) {
    assigned.push_back(window.Key());
    // The key is recorded for every window, but just those that are engine components have a
    // transform to put under the root.
    if (auto* component = dynamic_cast<Engine::Component*>(&window))
        component->GetTransform().SetParent(&root->GetTransform(), false);
}

// The origin is not looked at: one list serves every origin. The front instance moves from idle to
// inUse, and an empty idle list gives null, which the tests use to make a pool yield nothing.
std::shared_ptr<Halvoran::UI::IWindow> FakeWindowsPools::GetPooledWindowInstance(Halvoran::UI::IWindow&) {
    if (idle.empty()) return nullptr;
    auto instance = idle.front();
    idle.erase(idle.begin());
    inUse.push_back(instance);
    return instance;
}

void FakeWindowsPools::ReleasePooledWindow(Halvoran::UI::IWindow& window) {
    released.push_back(window.Key());
    // Compares addresses, not keys, so only this very instance leaves the list. A window that is
    // not in use still gets its key recorded.
    std::erase_if(inUse, [&window](const auto& entry) { return entry.get() == &window; });
}

std::shared_ptr<Halvoran::UI::IWindowPool> FakeWindowsPools::GetWindowPool(Halvoran::UI::IWindow&) {
    return std::make_shared<FakeWindowPool>(*this);
}

std::shared_ptr<Halvoran::UI::IWindowPool> FakeWindowsPools::GetOrCreateWindowPool(Halvoran::UI::IWindow& window) {
    origins.push_back(window.Key());
    return GetWindowPool(window);
}

void WindowTest::SetUp() {
    ConfiguredTest::SetUp();
    Engine::PlayerLoop::Reset();
    UiFrameworkSupport::UseSixteenthFrames();
    // Pools clone their origins through the templates' type hook.
    UiFrameworkSupport::RegisterGlobalTypes();
    UiFrameworkSupport::AddUIService<PoolsUIService>(registry_, "Tests.Windows.PoolsUIService");
    pools = std::make_shared<FakeWindowsPools>();
    // The fake must be in the static field before the framework starts, because the service
    // returns whatever that field holds.
    PoolsUIService::pools = pools;
    Ship(R"({"diagnostics": {"throwExceptions": false},
             "servicesFacade": {"initializeCoreAutomatically": false,
                 "servicesConfig": {"uiModuleType": "Tests.Windows.PoolsUIService"}}})");
    scope_ = std::make_unique<CoreTestScope>(&registry_);
    ASSERT_TRUE(UiFrameworkSupport::StartFramework());
    Frames(1);
    // The windows reach the pools of the framework's window service through it.
    hierarchy = std::make_shared<TestHierarchy>(UiTests::MakeWidgetEnvironment(Core::UI(), nullptr, Core::FrameHost()));
    PoolsUIService::registerWindow = [this](const std::shared_ptr<Halvoran::UI::IWindow>& window) {
        if (auto* registered = dynamic_cast<Halvoran::UI::Window*>(window.get())) Register(*registered);
    };
    // Drops the lines of the start, so a test sees its own.
    log_.Clear();
}

void WindowTest::TearDown() {
    // The hierarchy was built on the service and the frame host of the core, so it is released
    // before the core is deinitialized.
    hierarchy.reset();
    if (Core::IsInitialized()) Core::Deinitialize();
    Frames(1);
    scope_.reset();
    PoolsUIService::pools.reset();
    // The callback captures this fixture and would otherwise stay behind in the static field after
    // the fixture is destroyed.
    PoolsUIService::registerWindow = nullptr;
    pools.reset();
    Engine::Time::SetTimeScale(1.0F);
    Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
    Engine::PlayerLoop::Reset();
    ConfiguredTest::TearDown();
}

void WindowTest::Register(Halvoran::UI::Window& window) {
    // A failed assertion leaves this method alone and the caller goes on, so the window is then
    // neither added nor bound.
    ASSERT_TRUE(hierarchy->IsValidWindowKey(window.Key()));
    hierarchy->AddWindow(window);
    window.BindToHierarchy(*hierarchy, 5, false);
    window.TryInitialize();
}

std::vector<std::string> WindowTest::TakeLines(const std::string& containing) {
    std::vector<std::string> lines;
    for (const auto& line : log_.Messages())
        if (line.find(containing) != std::string::npos) lines.push_back(line);
    // Clears the lines that did not match as well, so a caller needing several kinds of line must
    // not fetch them one after the other.
    log_.Clear();
    return lines;
}

std::string WindowTest::FocusedKey() const {
    const auto focused = hierarchy->CurrentFocusedWindow();
    return focused ? focused->Key() : std::string();
}

}  // namespace WindowTests
