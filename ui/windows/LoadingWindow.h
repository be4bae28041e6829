#pragma once

#include "framework/facade/ui/ILoadingWindow.h"
#include "ui/windows/ModalWindow.h"

namespace Halvoran::UI::PredefinedWindows {

// The framework's loading screen for state switches. It only keeps the progress it is given;
// drawing it is the game's loading screen's business.
class LoadingWindow : public ModalWindow, public virtual ILoadingWindow {
public:
    float LoadingProgress() const override { return loadingProgress_; }
    void SetLoadingProgress(float value) override { loadingProgress_ = value; }

private:
    float loadingProgress_ = 0.0F;
};

}  // namespace Halvoran::UI::PredefinedWindows
