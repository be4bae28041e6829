/*
 * Prepares the lobby along three tracks that finish independently: the character, the arena scene
 * and the balls, each with its own flag that IsReady combines. PerformStep starts them all and
 * returns. The character's build is polled, collected by whichever of IsReady and GetProgress is
 * called first after it is done, while the scene swap goes on through callbacks from unload to
 * load to SceneLoaded. Since either may end first, EnableCharacter can run more than once and
 * places the character anew by the arena then registered.
 */
#include "game/flow/background/TransitionPrepareMenuBackgroundLoaderCommand.h"

#include <utility>

#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/logging/Log.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/background/ArenaBackground.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Game {

namespace {

// Turns the engine's reference into a shared_ptr that shares the object's existing ownership;
// building one from the raw pointer would start a second count and delete the object twice. The
// reference must not be null.
template <typename T>
std::shared_ptr<T> Shared(const ::Engine::Ref<T>& component) {
    return std::static_pointer_cast<T>(component->shared_from_this());
}

}  // namespace

TransitionPrepareMenuBackgroundLoaderCommand::TransitionPrepareMenuBackgroundLoaderCommand(
    Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
    : LoaderStep(bus), diContainer(container) {}

TransitionPrepareMenuBackgroundLoaderCommand::~TransitionPrepareMenuBackgroundLoaderCommand() {
    // cts exists only when a build was started. The factory was given the same source, so
    // cancelling here reaches a build still running when the step goes away.
    if (cts) cts->Cancel();
}

void TransitionPrepareMenuBackgroundLoaderCommand::PerformStep() {
    if (!diContainer) return;
    characterController = diContainer->GetReference<CharacterControllerBase>();
    SetupCharacter();
    SetupMainCamera();
    CheckForNewScene();
    // When a swap has been started the map is not loaded yet, and SceneLoaded sends the balls
    // instead, once the new arena is in.
    if (mapLoaded) SetupBalls();
}

void TransitionPrepareMenuBackgroundLoaderCommand::SetupCharacter() {
    if (characterController)
        EnableCharacter();
    else
        CreateMenuCharacterIfNeeded();
}

void TransitionPrepareMenuBackgroundLoaderCommand::CreateMenuCharacterIfNeeded() {
    const auto configs = diContainer->GetReference<GameplayConfigsProviderService>();
    const auto components = diContainer->GetReference<ComponentsService>();
    const auto inventory = diContainer->GetReference<Halvoran::GameBackend::IInventoryService>();
    // Without either of these no build is possible, so the character counts as loaded and the
    // lobby is not held up. A missing inventory or equipped set is milder: the character is then
    // built from an empty equipment list.
    if (!configs || !components) {
        Halvoran::Log::Error("TransitionPrepareMenuBackgroundLoaderCommand: no gameplay configuration or equipment "
                             "catalogue; the lobby has no character.");
        menuCharacterLoaded = true;
        return;
    }
    const auto* set = inventory ? inventory->GetCurrentEquippedSet() : nullptr;
    auto equipment = set ? components->GetComponents(*set).value_or(CharacterFactory::EquipmentList{})
                         : CharacterFactory::EquipmentList{};
    cts = std::make_shared<CancellationSource>();
    // The factory is a member because it has to outlive this call: GetProgress reads it while the
    // build runs, and it is cleared when the build is collected or the step finishes.
    characterFactory = std::make_unique<CharacterFactory>(*configs);
    characterBuild_ = characterFactory->GetCharacterController(std::move(equipment), cts);
}

void TransitionPrepareMenuBackgroundLoaderCommand::EnableCharacter() {
    // Needs characterController to be set. It serves a character that survived the match, one just
    // built, and one whose arena was swapped afterwards.
    characterController->GetGameObject().SetActive(true);
    // The arena shown now, which a scene swap of this step may have replaced since it began.
    if (const auto holder = diContainer->GetReference<LoadedArenaDataHolder>();
        holder && characterController->charactersParent) {
        characterController->charactersParent->SetPosition(holder->Data.MenuCharacterPosition);
        characterController->charactersParent->SetRotation(::Engine::EulerRotation(holder->Data.MenuCharacterRotation));
    }
    if (const auto& proxy = characterController->CharactersProxy()) proxy->TriggerIdle();
    menuCharacterLoaded = true;
}

void TransitionPrepareMenuBackgroundLoaderCommand::SetupMainCamera() {
    const auto camera = diContainer->GetReference<GameMainCameraController>();
    // The camera is optional, as are the aspect service and its configuration; without the latter
    // two the camera is still enabled but gets no idle animation.
    if (!camera) return;
    camera->Initialize(*diContainer);
    camera->Enable();
    if (const auto aspect = diContainer->GetReference<AspectRatioCameraService>())
        if (const auto& cameraConfig = aspect->GetCameraConfig())
            camera->StartIdleAnimation(glm::vec3(0.0F), cameraConfig->menuPointsData);
}

void TransitionPrepareMenuBackgroundLoaderCommand::CheckForNewScene() {
    const auto arenas = diContainer->GetReference<Services::ArenasManagementService>();
    const auto matchmaking = diContainer->GetReference<Halvoran::GameBackend::IMatchmakingService>();
    const auto* venue = matchmaking ? matchmaking->GetCurrentVenue() : nullptr;
    // Here the arena is looked up by venue number, 0 when there is no venue; further down it is
    // looked up by its id.
    const auto next = arenas ? arenas->GetArenaData(venue ? venue->venueId : 0) : nullptr;
    if (!next) {
        mapLoaded = true;
        return;
    }
    // The stored id names the arena last shown; its scene is what is loaded now.
    const std::string old = arenas->GetLastLoadedArenaId();
    if (old == next->ArenaId) {
        mapLoaded = true;
        return;
    }
    // Unloading goes by scene name while the stored value is an id: "Arena1" has to become
    // "Arena_0". An id without arena data is tried as a scene name itself.
    const auto oldArena = arenas->GetArenaData(old);
    LoadSceneAsync(next, oldArena ? oldArena->SceneName : old);
    arenas->SetLastLoadedArenaId(next->ArenaId);
}

void TransitionPrepareMenuBackgroundLoaderCommand::LoadSceneAsync(std::shared_ptr<const ArenaData> newArenaData,
                                                                  const std::string& oldSceneName) {
    // The load waits for the unload, so the old and the new arena do not stand side by side. Both
    // callbacks hold newArenaData, which keeps the arena's data alive until the load has ended.
    sceneOperation_ = ArenaBackground::UnloadScene(oldSceneName, lifetime_.Guard([this, newArenaData] {
        sceneOperation_ = ArenaBackground::LoadArenaScene(
            *newArenaData, lifetime_.Guard([this, newArenaData](::Engine::Scene* scene) {
                if (scene) SceneLoaded(newArenaData);
            }));
    }));
}

void TransitionPrepareMenuBackgroundLoaderCommand::SceneLoaded(const std::shared_ptr<const ArenaData>& newArenaData) {
    // The old holder leaves the container before the new one enters. This must precede
    // EnableCharacter below, which reads the character's position and rotation from the registered
    // holder.
    diContainer->Unregister<LoadedArenaDataHolder>();
    auto holder = std::make_shared<LoadedArenaDataHolder>();
    holder->Data = *newArenaData;
    diContainer->Register(holder);
    if (const auto camera = diContainer->GetReference<GameMainCameraController>())
        camera->SetClipping(newArenaData->farClipPlane);
    mapLoaded = true;
    // A character already standing follows the arena it now stands in.
    if (menuCharacterLoaded && characterController) EnableCharacter();
    SetupBalls();
}

void TransitionPrepareMenuBackgroundLoaderCommand::SetupBalls() {
    const auto components = diContainer->GetReference<ComponentsService>();
    const auto inventory = diContainer->GetReference<Halvoran::GameBackend::IInventoryService>();
    if (components && inventory && eventBus)
        if (auto spawn = ArenaBackground::EquippedBallsEvent(*components, *inventory)) eventBus->Fire(spawn);
    // Set even when no event was fired: balls that can't be shown are no reason to hold the lobby.
    ballsLoaded = true;
}

bool TransitionPrepareMenuBackgroundLoaderCommand::IsReady() {
    CollectCharacter();
    return menuCharacterLoaded && mapLoaded && ballsLoaded;
}

// The loader asks on every pass; the character's build is collected then.
void TransitionPrepareMenuBackgroundLoaderCommand::CollectCharacter() {
    // characterBuild_ is kept after it is collected, so menuCharacterLoaded is what makes this run
    // once, after success and failure alike.
    if (characterBuild_ && characterBuild_->IsDone() && !menuCharacterLoaded) {
        if (characterBuild_->Succeeded()) {
            auto& object = characterBuild_->Result()->GetGameObject();
            ::Engine::Object::DontDestroyOnLoad(&object);
            // Registered only now that the build has succeeded, so other code does not find a
            // half-made character. The object is first marked to survive scene loads, since the
            // arena swap may still be running.
            characterController = Shared(characterBuild_->Result());
            diContainer->Unregister<CharacterControllerBase>();
            diContainer->Register(characterController);
            characterFactory->Clear();
            EnableCharacter();
        } else {
            Halvoran::Log::Error("TransitionPrepareMenuBackgroundLoaderCommand: the menu character did not build: " +
                                 characterBuild_->Error());
            menuCharacterLoaded = true;
        }
    }
}

float TransitionPrepareMenuBackgroundLoaderCommand::GetProgress() {
    CollectCharacter();
    // Follows the character alone: it can show 1 while the scene is still loading, so IsReady and
    // not this value tells when the step is over.
    if (menuCharacterLoaded) return 1.0F;
    return characterFactory ? characterFactory->GetCurrentProgress() : 0.0F;
}

void TransitionPrepareMenuBackgroundLoaderCommand::FinishStep() {
    LoaderStep::FinishStep();
    // Covers a build that failed or was not collected; after a successful one the factory has been
    // cleared already.
    if (characterFactory) characterFactory->Clear();
}

}  // namespace Game
