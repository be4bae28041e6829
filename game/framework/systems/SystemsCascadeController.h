#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "platform/engine/Behaviour.h"

namespace Dalvo {

// The scene component that builds one cascade, initializes it and runs it once per tick of the
// kind its updateType names. A derived controller says how the cascade is built and which bus
// and container its systems get. Nothing here catches: an error of a system ends that pass (or
// the initialization or tear-down) at the system and reaches the engine's tick, and the next
// tick starts a fresh pass.
class SystemsCascadeController : public ::Engine::Behaviour {
public:
    enum class UpdateType : std::int32_t { Normal = 0, Fixed = 1, Late = 2 };

    ~SystemsCascadeController() override;

    // Builds the cascade and runs every initialize system in order; IsInitialized turns true
    // only once all of them returned. Does nothing while initialized.
    virtual void Initialize();
    // Runs every tear-down system in order, then releases the cascade. Does nothing while not
    // initialized. Called from a pass, the systems are released once the pass has unwound.
    virtual void Deinitialize();

    bool IsInitialized() const { return isInitialized_; }
    // The built cascade while initialized; none otherwise.
    const SystemsCascadeData* CascadeData() const { return cascadeData.get(); }

    // Which engine tick runs the passes: every frame, every physics step, or every frame after
    // all regular updates (design-time setting).
    UpdateType updateType = UpdateType::Normal;
    // Whether the start of the object initializes the cascade (design-time setting).
    bool initializeOnStart = true;

    HALVORAN_FIELDS(SystemsCascadeController) {
        HALVORAN_FIELD(updateType);
        HALVORAN_FIELD(initializeOnStart);
    }

protected:
    SystemsCascadeController() = default;

    // The start hook: initializes when initializeOnStart asks for it.
    void Start() override;
    // The destruction hook: deinitializes.
    void OnDestroy() override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Builds this controller's cascade with the systems' bus and container.
    virtual std::unique_ptr<SystemsCascadeData> CreateSystems(IEventBus* eventBus, IDIContainer* diContainer) = 0;
    virtual IEventBus* GetEventBus() = 0;
    virtual IDIContainer* GetDiContainer() = 0;

    void SetIsInitialized(bool value) { isInitialized_ = value; }

    // The built cascade while initialized.
    std::unique_ptr<SystemsCascadeData> cascadeData;

    // One pass, as the controller's tick runs it (nothing while not initialized): every execute
    // system by index while the index is below the list's current length (systems added during
    // the pass run in it), then every cleanup system.
    void RunPass();

private:

    bool isInitialized_ = false;
    bool initializing_ = false;
    int passDepth_ = 0;
    // Cascades deinitialized during a pass, released when the pass ends: a system must not be
    // destroyed while its hook is on the stack.
    std::vector<std::unique_ptr<SystemsCascadeData>> retired_;
};

HALVORAN_ENUM(SystemsCascadeController::UpdateType, Normal, Fixed, Late)

}  // namespace Dalvo
