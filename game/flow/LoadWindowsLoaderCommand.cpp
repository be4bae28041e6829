/*
 * Supplies the loading half of the shared window step, which picks the list through Names and runs
 * Work as a routine.
 */
#include "game/flow/LoadWindowsLoaderCommand.h"

#include "game/data/config/WindowsLoaderConfig.h"
#include "game/ui/UIExtensions.h"

namespace Game {

const std::vector<std::string>& LoadWindowsLoaderCommand::Names(const WindowsLoaderData& entry) const {
    return entry.WindowsToLoad;
}

// The names are taken by value, so they outlive each suspension.
Halvoran::Routine LoadWindowsLoaderCommand::Work(std::vector<std::string> names) {
    for (auto& name : names) {
        if (!ui_->GetWindow(name)) co_await UIExtensions::LoadWindow(*ui_, name);
        ++progress_;
    }
    isReady_ = true;
}

}  // namespace Game
