#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "backend/IBackendService.h"
#include "support/FakeBackendServiceBase.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "game/ui/GameWindowTestSupport.h"
#include "ui/service/UiUtils.h"

namespace SystemScreensTests {

// A backend client whose readiness and player the test sets.
class FakeBackendService : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
public:
    static inline bool ready = false;
    static inline std::string playerId;

    bool IsReady() const override { return ready; }
    std::string PlayerId() const override { return playerId; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

inline void RegisterFakeBackend() {
    auto& global = Halvoran::Utility::ReflectionUtility::Registry();
    global.Interface<Halvoran::GameBackend::IBackendService>("Halvoran.GameBackend.IBackendService", "Halvoran.GameBackend")
        .Implements<Halvoran::ICoreService>();
    global.Class<FakeBackendService>("Tests.FakeBackendService", "Tests")
        .Base<Halvoran::CoreService>()
        .Implements<Halvoran::GameBackend::IBackendService>()
        .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
}

// The UI service and the UI extension service over the test's own templates; windows of the
// game's classes are placed from templates written here, their views wired in code.
class SystemScreenTest : public GameWindowTests::GameWindowTest {
protected:
    // The labels and graphics the templates place.
    void AddServices() override {
        Halvoran::Localization::RegisterLocalizationTypes(Halvoran::Utility::ReflectionUtility::Registry());
        GameWindowTest::AddServices();
    }

    void SetUp() override {
        FakeBackendService::ready = false;
        FakeBackendService::playerId.clear();
        GameWindowTest::SetUp();
    }

    void TearDown() override {
        GameWindowTest::TearDown();
        FakeBackendService::ready = false;
        FakeBackendService::playerId.clear();
    }

    // A window of the type from the template text; wire fills the view's references before the
    // window is registered (and so initialized).
    template <typename W>
    std::shared_ptr<W> Place(const std::string& text, const std::function<void(W&, Engine::GameObject&)>& wire = {}) {
        auto parsed = Engine::Templates::Parse("Tests/Placed", text);
        EXPECT_TRUE(parsed) << parsed.error;
        if (!parsed) return nullptr;
        const auto instance = Engine::Templates::Instantiate(*parsed.value);
        const auto window = instance->GetComponent<W>();
        EXPECT_TRUE(window);
        if (!window) return nullptr;
        if (wire) wire(*window, *instance);
        auto shared = std::dynamic_pointer_cast<W>(Halvoran::UI::UiUtils::Shared(window.Get()));
        Core::UI()->RegisterWindow(shared);
        return shared;
    }

    // The component of the object at the path below the root.
    template <typename C>
    static Engine::Ref<C> At(Engine::GameObject& root, std::string_view path) {
        auto* transform = root.GetTransform().Find(path);
        EXPECT_TRUE(transform) << path;
        return transform ? transform->GetGameObject().GetComponent<C>() : Engine::Ref<C>{};
    }
    static Engine::Ref<Engine::GameObject> ObjectAt(Engine::GameObject& root, std::string_view path) {
        auto* transform = root.GetTransform().Find(path);
        EXPECT_TRUE(transform) << path;
        return transform ? Engine::Ref<Engine::GameObject>::From(&transform->GetGameObject())
                         : Engine::Ref<Engine::GameObject>{};
    }

    // A child object with the components given as JSON text.
    static std::string Child(const std::string& name, const std::string& components, const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [)" + components + R"(], "children": [)" + children + "]}";
    }
    static std::string Label(const std::string& key) {
        return R"({"type": "Engine.UI.Text"}, {"type": "Halvoran.Localization.LocalizedUiText",
                   "fields": {"localizedText": {"localizedEntry": {"localizedStringKey": ")" +
               key + R"("}}}})";
    }
    static constexpr const char* Image = R"({"type": "Engine.UI.Image"})";

    // The shipped text of a built-in resource, whatever folder the test reads its own from.
    static std::string Shipped(const std::string& path) {
        const std::string own = Engine::Resources::RootFolder();
        Engine::Resources::SetRootFolder({});
        auto text = Engine::Resources::LoadText(path);
        Engine::Resources::SetRootFolder(own);
        EXPECT_TRUE(text) << path;
        return text ? *text : std::string();
    }
};

// How far a transform has turned about the axis facing the viewer, in degrees.
inline float TurnDegrees(const Engine::Transform& transform) {
    const glm::quat rotation = transform.LocalRotation();
    return glm::degrees(2.0F * std::atan2(rotation.z, rotation.w));
}

}  // namespace SystemScreensTests
