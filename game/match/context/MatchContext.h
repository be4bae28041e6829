#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Game {

struct GameplayContextsHolder;

// A match's own injection context under the project's: the match's records, objects and HUD are
// registered in it (a lookup that finds nothing there falls back to the project's context), its
// systems run in it, and everything the match listens to on its bus is the match's. The match
// talks on the project bus, where its balls, pins and aim control fire; it finds that bus in the
// project's context and holds it in its own as the match's bus (Dalvo::IEventBus), so that its
// members take it from there. While the match runs, GameplayContextsHolder in the project's
// context names this context. Dispose (or the destructor) ends the match: its systems and
// handlers first, so nothing of the match reacts any more, then the holder, the context with
// every record, the end work its set-up asked for, and last the scene objects it owns.
class MatchContext {
public:
    // Under the project container's context; the container and the project bus registered in it
    // outlive the match.
    explicit MatchContext(Dalvo::IDIContainer& projectContainer);
    ~MatchContext();
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    // False when the project's context holds no bus to talk on; such a match holds nothing.
    bool HasBus() const { return bus_ != nullptr; }
    bool IsDisposed() const { return disposed_; }

    Dalvo::DIContext Context() const { return Dalvo::DIContext(this); }
    Dalvo::IDIContainer& Container() const { return container_; }
    // The bus the match talks on; none once the match has ended.
    Dalvo::IEventBus* Bus() const { return disposed_ ? nullptr : bus_.get(); }

    // Into the match's context, under exactly T.
    template <typename T>
    void Register(const std::shared_ptr<T>& object) {
        if (!disposed_) container_.Register(object, Context());
    }
    // From the match's context, else from the project's.
    template <typename T>
    std::shared_ptr<T> Get() const {
        return container_.GetReference<T>(Context());
    }

    // A scene object built for the match, destroyed when the match ends.
    void Own(::Engine::Ref<::Engine::GameObject> object);
    // Work the match's set-up needs done at its end (a window to unload), after the systems and
    // the context have gone and before the owned objects are destroyed; last asked, first done.
    void AtEnd(std::function<void()> work);

    // A handler on the match's bus for as long as the match runs.
    template <typename T>
    void Listen(std::string name, Dalvo::IEventBus::Callback<T> callback) {
        if (!bus_ || disposed_) return;
        Dalvo::ListenerKey key{this, std::move(name)};
        bus_->Register<T>(key, std::move(callback));
        listeners_.push_back([key](Dalvo::IEventBus& bus) { bus.Unregister<T>(key); });
    }

    // The match's systems, in the match loop's order.
    Dalvo::SystemsCascadeData& Systems() { return systems_; }
    // Every initialize system, in order.
    void InitializeSystems();
    // One pass of the execute systems, then the cleanup systems.
    void RunSystems();

    void Dispose();

private:
    Dalvo::IDIContainer& container_;
    std::shared_ptr<Dalvo::IEventBus> bus_;
    std::shared_ptr<GameplayContextsHolder> contexts_;
    Dalvo::SystemsCascadeData systems_;
    std::vector<std::function<void(Dalvo::IEventBus&)>> listeners_;
    std::vector<std::function<void()>> atEnd_;
    std::vector<::Engine::Ref<::Engine::GameObject>> owned_;
    bool disposed_ = false;
};

}  // namespace Game
