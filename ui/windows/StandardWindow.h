#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "framework/facade/ui/IHistoryTrigger.h"
#include "framework/reflection/FieldList.h"
#include "ui/windows/FocusableWindow.h"

namespace Halvoran::UI {

// A full screen of the back-navigation history: showing it hides the history's top, hiding it
// brings the window below back.
class StandardWindow : public FocusableWindow, public virtual IHistoryTrigger {
public:
    // Template field: this window's hide or show may run at the same time as the other history
    // window's, when that one allows it too.
    bool supportsSimultaneousTransition = false;

    std::int32_t HierarchyPower() const override { return 2; }
    // IHistoryTrigger.
    void ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransitionCallback,
                         std::function<void()> failAction) override;
    void ReactOnHideCall(IHistoryTrigger& prevTopWindow) override;
    bool SupportsSimultaneousTransition() const override { return supportsSimultaneousTransition; }
    bool HidesWhenNextWindowShows() const override { return true; }

    HALVORAN_FIELDS(StandardWindow) { HALVORAN_FIELD(supportsSimultaneousTransition); }

protected:
    void RunExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void ShowFailed(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void ShowSuccessful(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void ExecuteHide(std::shared_ptr<Internal::HideCallArgs> args) override;
    void HideFailed(std::shared_ptr<Internal::HideCallArgs> args) override;
    void HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) override;

private:
    // The wait for the window above to finish hiding before this one is enabled again.
    ScopedSubscription enableAfterHide_;
};

}  // namespace Halvoran::UI
