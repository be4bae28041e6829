#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/factories/CharacterFactory.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"

namespace Game {

// The lobby's dressing, at the end of a match and of the initial loading: the menu character
// (made in the equipped items when none survived), the menu camera's idle loop, the current
// venue's arena as the background, and the equipped balls on its stand.
class TransitionPrepareMenuBackgroundLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingMap";

    TransitionPrepareMenuBackgroundLoaderCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);
    ~TransitionPrepareMenuBackgroundLoaderCommand() override;

    void PerformStep() override;
    bool IsReady() override;
    // 1 once the character is there; the character factory's progress before.
    float GetProgress() override;
    std::string GetDescription() override { return DescriptionKey; }
    // Clears the character factory.
    void FinishStep() override;

private:
    void SetupCharacter();
    void CreateMenuCharacterIfNeeded();
    void CollectCharacter();
    void EnableCharacter();
    void SetupMainCamera();
    void CheckForNewScene();
    void LoadSceneAsync(std::shared_ptr<const ArenaData> newArenaData, const std::string& oldSceneName);
    void SceneLoaded(const std::shared_ptr<const ArenaData>& newArenaData);
    void SetupBalls();

    Dalvo::IDIContainer* diContainer;
    std::shared_ptr<CharacterControllerBase> characterController;
    std::unique_ptr<CharacterFactory> characterFactory;
    std::shared_ptr<FactoryBuild<CharacterControllerBase>> characterBuild_;
    std::shared_ptr<CancellationSource> cts;
    std::shared_ptr<::Engine::AsyncOperation> sceneOperation_;
    bool menuCharacterLoaded = false;
    bool mapLoaded = false;
    bool ballsLoaded = false;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
