#pragma once

#include <memory>

#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// What every match system takes from its construction: the container and the match's context,
// where it finds its collaborators when the cascade initializes.
class MatchContextLookup {
protected:
    MatchContextLookup(Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : diContainer_(diContainer), diContext_(diContext) {}

    // From the match's context, else from the project's; none without a container.
    template <typename T>
    std::shared_ptr<T> FromMatch() const {
        return diContainer_ ? diContainer_->GetReference<T>(diContext_) : nullptr;
    }

    Dalvo::IDIContainer* Container() const { return diContainer_; }
    Dalvo::DIContext Context() const { return diContext_; }

private:
    Dalvo::IDIContainer* diContainer_;
    Dalvo::DIContext diContext_;
};

}  // namespace Game
