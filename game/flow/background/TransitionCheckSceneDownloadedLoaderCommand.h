#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/services/content/RemoteContentDownloadHandler.h"
#include "game/services/content/RemoteContentService.h"

namespace Game {

// The end recipe's check that the arena of the player's venue is there before the lobby is
// rebuilt on it: a bundle arena that is missing is downloaded (a download of it already running
// is followed), and a failed download asks the player to try again; nothing else ends the wait.
// A built-in arena is always there.
class TransitionCheckSceneDownloadedLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "downloading";
    static constexpr const char* FailTitleKey = "error";
    static constexpr const char* FailButtonKey = "download";

    TransitionCheckSceneDownloadedLoaderCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    void PerformStep() override;
    bool IsReady() override { return arenaReady; }
    float GetProgress() override { return arenaReady ? 1.0F : progress; }
    std::string GetDescription() override { return DescriptionKey; }

    // The scene name of the arena the step waits for; empty before the step is performed.
    const std::string& SceneToDownload() const { return sceneToDownload; }

private:
    void DownloadArena();
    void Follow(const RemoteContentService::HandlerPtr& handler);
    void PreviewDownloadCompleted();
    void PreviewDownloadFailed();
    void OnFailButtonPressed(int buttonIndex);

    Dalvo::IDIContainer* diContainer;
    std::shared_ptr<RemoteContentService> remoteBundleService;
    RemoteContentService::HandlerPtr downloadHandler;
    std::string sceneToDownload;
    bool arenaReady = false;
    float progress = 0.0F;
    Halvoran::ScopedSubscription progressChanged_;
    Halvoran::ScopedSubscription completed_;
    Halvoran::ScopedSubscription failed_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
