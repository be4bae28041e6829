/*
 * Supplies the unloading half of the shared window step: Names picks the list and Work goes
 * through it as a routine.
 */
#include "game/flow/UnloadWindowsLoaderCommand.h"

#include "framework/routines/WaitObjects.h"
#include "game/data/config/WindowsLoaderConfig.h"
#include "game/ui/UIExtensions.h"

namespace Game {

const std::vector<std::string>& UnloadWindowsLoaderCommand::Names(const WindowsLoaderData& entry) const {
    return entry.WindowsToUnload;
}

Halvoran::Routine UnloadWindowsLoaderCommand::Work(std::vector<std::string> names) {
    for (auto& name : names) {
        if (const auto window = ui_->GetWindow(name)) {
            UIExtensions::UnloadWindow(*ui_, window);
            // Only a real unload costs a frame: three names with one absent pause twice.
            co_await Halvoran::NextFrame{};
        }
        ++progress_;
    }
    isReady_ = true;
}

}  // namespace Game
