/*
 * Answers back requests with a log line alone, and marks each show to skip the queue before
 * ModalWindow handles it.
 */
#include "ui/windows/ActivityWindow.h"

#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::UI::PredefinedWindows {

void ActivityWindow::ProcessBackRequest() { Log::Info(BlockedBackRequestMessage); }

void ActivityWindow::Show(std::shared_ptr<Internal::ShowCallArgs> args) {
    args->SkipQueue = true;
    ModalWindow::Show(std::move(args));
}

}  // namespace Halvoran::UI::PredefinedWindows
