/*
 * Builds the match's context on top of the project's, runs its systems and takes everything apart
 * in a fixed order. The constructor borrows the project's bus; without one it registers nothing,
 * and the null checks in Dispose let such a match end normally. Dispose does its work once,
 * whether called directly or by the destructor.
 */
#include "game/match/context/MatchContext.h"

#include <algorithm>

#include "game/data/matchstate/GameplayMatchData.h"
#include "game/framework/bus/EventBus.h"
#include "platform/engine/Object.h"

namespace Game {

MatchContext::MatchContext(Dalvo::IDIContainer& projectContainer) : container_(projectContainer) {
    // The project cascade registers its bus under its own class in the project's context.
    bus_ = container_.GetReference<Dalvo::ProjectEventBus>();
    if (!bus_) return;
    container_.Register(bus_, Context());
    contexts_ = std::make_shared<GameplayContextsHolder>();
    contexts_->GameContext = Context();
    container_.Register(contexts_, Context());
    // Registered a second time without a context, which is the entry Dispose compares with its own
    // before removing it.
    container_.Register(contexts_);
}

MatchContext::~MatchContext() { Dispose(); }

void MatchContext::Own(::Engine::Ref<::Engine::GameObject> object) {
    if (object) owned_.push_back(std::move(object));
}

void MatchContext::AtEnd(std::function<void()> work) {
    if (work) atEnd_.push_back(std::move(work));
}

void MatchContext::InitializeSystems() {
    for (std::size_t i = 0; i < systems_.InitializeSystems.size(); ++i) systems_.InitializeSystems[i]->Initialize();
}

void MatchContext::RunSystems() {
    if (disposed_) return;
    // The size is read again at each step, so the loop stays in bounds when a system changes the
    // list during the pass.
    for (std::size_t i = 0; i < systems_.ExecuteSystems.size(); ++i) systems_.ExecuteSystems[i]->Execute();
    for (std::size_t i = 0; i < systems_.CleanupSystems.size(); ++i) systems_.CleanupSystems[i]->Execute();
}

void MatchContext::Dispose() {
    if (disposed_) return;
    // Set before the teardown, so a system that calls Dispose again returns at once and Bus()
    // already gives null.
    disposed_ = true;
    for (const auto& system : systems_.TearDownSystems) system->TearDown();
    systems_.Clear();
    if (bus_)
        for (const auto& unregister : listeners_) unregister(*bus_);
    listeners_.clear();
    // Only while the project's context still names this match: a later match may hold it now.
    if (contexts_ && container_.GetReference<GameplayContextsHolder>() == contexts_)
        container_.Unregister<GameplayContextsHolder>();
    container_.ClearContext(Context());
    contexts_.reset();
    // Moved out first, so work that calls AtEnd does not disturb the list being walked.
    auto atEnd = std::move(atEnd_);
    std::for_each(atEnd.rbegin(), atEnd.rend(), [](const auto& work) { work(); });
    for (auto& object : owned_)
        if (object) ::Engine::Object::Destroy(object);
    owned_.clear();
    bus_.reset();
}

}  // namespace Game
