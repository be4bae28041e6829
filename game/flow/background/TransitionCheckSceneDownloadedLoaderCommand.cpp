/*
 * Holds the loader until the arena of the player's venue is on the device. PerformStep turns the
 * venue into an arena and asks the downloads service about it; a missing one is followed through a
 * handler, either that of a running download or of one started here. From then on the handler's
 * events drive the step: progress feeds GetProgress, completion sets arenaReady, and a failure
 * opens a dialog whose button starts the download again.
 */
#include "game/flow/background/TransitionCheckSceneDownloadedLoaderCommand.h"

#include <algorithm>

#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"

namespace Game {

namespace {

// The first arena of the venue's stake in the standard mode; the last stake for a venue past
// the list, and none without stakes.
std::string VenueArenaId(const GameModesConfigProviderService& gameModes, int venue) {
    const GameMode* mode = gameModes.GetGameMode(GameModeNames::Standard);
    if (!mode || mode->Stakes.empty()) return {};
    // The venue is clamped at both ends: with three stakes, venue 5 gives index 2 and venue -1
    // gives index 0. The empty check above has to come first, since size() - 1 on an empty list
    // would wrap around to a huge index.
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(std::max(venue, 0)), mode->Stakes.size() - 1);
    const auto& arenas = mode->Stakes[index].AvailableArenas;
    return arenas.empty() ? std::string() : arenas.front().ArenaId;
}

}  // namespace

TransitionCheckSceneDownloadedLoaderCommand::TransitionCheckSceneDownloadedLoaderCommand(Dalvo::IEventBus* bus,
                                                                                         Dalvo::IDIContainer* container)
    : LoaderStep(bus), diContainer(container) {}

void TransitionCheckSceneDownloadedLoaderCommand::PerformStep() {
    const auto gameModes = diContainer ? diContainer->GetReference<GameModesConfigProviderService>() : nullptr;
    const auto arenas = diContainer ? diContainer->GetReference<Services::ArenasManagementService>() : nullptr;
    remoteBundleService = diContainer ? diContainer->GetReference<RemoteContentService>() : nullptr;
    // Without a matchmaking service or a current venue the check is made for venue 0.
    int venue = 0;
    if (const auto matchmaking = diContainer ? diContainer->GetReference<Halvoran::GameBackend::IMatchmakingService>()
                                             : nullptr)
        if (const auto* current = matchmaking->GetCurrentVenue()) venue = current->venueId;
    const auto arena = gameModes && arenas ? arenas->GetArenaData(VenueArenaId(*gameModes, venue)) : nullptr;
    // Nothing to check or nothing to fetch with: the lobby loads what it can.
    if (!arena || !remoteBundleService) {
        Halvoran::Log::Warning("TransitionCheckSceneDownloadedLoaderCommand: no venue arena or no downloads service; "
                               "nothing is checked.");
        arenaReady = true;
        return;
    }
    // Downloads are kept by the arena's scene name, which the first arena does not share with
    // its id; the record answers for both kinds of arena.
    sceneToDownload = arena->SceneName;
    arenaReady = remoteBundleService->IsArenaDownloaded(*arena);
    if (arenaReady) return;
    // A download already under way is joined rather than started a second time.
    if (const auto running = remoteBundleService->GetArenaDownloadHandler(*arena))
        Follow(running);
    else
        DownloadArena();
}

void TransitionCheckSceneDownloadedLoaderCommand::DownloadArena() {
    // Also the retry path, so it relies on sceneToDownload and remoteBundleService, both set by
    // PerformStep before any download begins.
    Follow(remoteBundleService->DownloadAsset(sceneToDownload));
}

void TransitionCheckSceneDownloadedLoaderCommand::Follow(const RemoteContentService::HandlerPtr& handler) {
    downloadHandler = handler;
    if (!downloadHandler) return;
    // On a retry these assignments replace the subscriptions to the failed handler. progress is
    // not reset, so the last value stays on show until the new handler reports.
    progressChanged_ = downloadHandler->DownloadProgressChanged().Subscribe([this](float value) { progress = value; });
    completed_ = downloadHandler->DownloadCompleted().Subscribe(
        [this](RemoteContentDownloadHandler&) { PreviewDownloadCompleted(); });
    failed_ = downloadHandler->DownloadFailed().Subscribe([this](RemoteContentDownloadHandler&) { PreviewDownloadFailed(); });
}

void TransitionCheckSceneDownloadedLoaderCommand::PreviewDownloadCompleted() {
    progressChanged_.Reset();
    completed_.Reset();
    arenaReady = true;
}

void TransitionCheckSceneDownloadedLoaderCommand::PreviewDownloadFailed() {
    // The failed attempt is let go completely; a retry subscribes afresh through Follow.
    // arenaReady stays false meanwhile, which keeps the loader on this step.
    progressChanged_.Reset();
    completed_.Reset();
    failed_.Reset();
    const auto ui = diContainer->GetReference<Halvoran::UI::IUIService>();
    const auto dialog = ui ? UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui) : nullptr;
    if (!dialog) {
        Halvoran::Log::Error("TransitionCheckSceneDownloadedLoaderCommand: the download of \"" + sceneToDownload +
                             "\" failed and no dialog can offer it again; the lobby waits.");
        return;
    }
    // The dialog can outlast this step, so its callback, which captures this, goes through the
    // lifetime guard.
    dialog->Show(FailTitleKey, DescriptionKey, {FailButtonKey},
                 lifetime_.Guard([this](std::int32_t index) { OnFailButtonPressed(index); }));
}

// The dialog has a single button, so the index tells nothing.
void TransitionCheckSceneDownloadedLoaderCommand::OnFailButtonPressed(int) { DownloadArena(); }

}  // namespace Game
