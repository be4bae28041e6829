#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "game/framework/bus/EventData.h"
#include "game/framework/bus/ListenerList.h"

namespace Dalvo {

// The channel through which systems, commands, loader steps and windows talk. A fire calls every
// listener of the event's exact type at once, in registration order, on the caller's thread;
// a listener's own fires run to completion before the next listener is called.
class IEventBus {
public:
    template <typename T>
    using Callback = std::function<void(const std::shared_ptr<T>&)>;

    virtual ~IEventBus() = default;

    virtual void Initialize() = 0;

    // A key already listening to T is not added again.
    template <typename T>
    void Register(ListenerKey key, Callback<T> callback) {
        static_assert(std::is_base_of_v<EventData, T>, "events derive from EventData");
        auto& list = Listeners(Detail::EventSlot<T>(), &MakeList<T>);
        static_cast<Detail::ListenerList<T>&>(list).Add(std::move(key), std::move(callback));
    }

    template <typename T>
    void Unregister(const ListenerKey& key) {
        if (auto* list = FindListeners(Detail::EventSlot<T>()))
            static_cast<Detail::ListenerList<T>*>(list)->Remove(key);
    }

    // Register, with a subscription that unregisters the key when it ends (not if the bus went
    // first). The subscription owns the key: one for a key already listening would end that one.
    template <typename T>
    [[nodiscard]] Halvoran::ScopedSubscription Subscribe(ListenerKey key, Callback<T> callback) {
        Register<T>(key, std::move(callback));
        return Halvoran::ScopedSubscription(lifetime_.Handle(this),
                                            [this, key = std::move(key)] { Unregister<T>(key); });
    }

    // Listeners of T are called, not those of T's bases; none fires a fresh default T.
    template <typename T>
    void Fire(const std::shared_ptr<T>& eventObj) {
        static_assert(std::is_base_of_v<EventData, T>, "events derive from EventData");
        static_assert(std::is_default_constructible_v<T>, "events are default-constructible");
        if (!eventObj) [[unlikely]] {
            FireDefault<T>();
            return;
        }
        if (storesAllEvents_ || eventObj->StoreInCollector) Store(eventObj);
        const std::size_t slot = Detail::EventSlot<T>();
        if (slot >= listenerCount_) return;
        const Detail::ListenerSlot& listeners = listenerTable_[slot];
        if (listeners.first != listeners.last)
            static_cast<Detail::ListenerList<T>*>(listeners.list)->Invoke(eventObj, listeners.first, listeners.last);
    }

    template <typename T>
    void Fire() {
        FireDefault<T>();
    }

    // Expires with the bus: what registered on it and may outlive it (a system released after
    // its bus) asks this before it unregisters.
    Halvoran::LifetimeToken Lifetime() const { return lifetime_.Token(); }

protected:
    using MakeListFn = std::unique_ptr<Detail::ListenerListBase> (*)();

    // The listeners of an event type, made with make on first use. The bus then publishes its
    // lists with SetListenerTable.
    virtual Detail::ListenerListBase& Listeners(std::size_t slot, MakeListFn make) = 0;
    virtual void Collect(const std::shared_ptr<EventData>& event) = 0;

    // A fire reaches its listeners and the store setting without a virtual call: the bus keeps
    // its table of lists (by event slot, empty where nobody registered) and its setting here.
    void SetListenerTable(const Detail::ListenerSlot* lists, std::size_t count) {
        listenerTable_ = lists;
        listenerCount_ = count;
    }
    void SetStoresAllEvents(bool value) { storesAllEvents_ = value; }
    bool StoresAllEvents() const { return storesAllEvents_; }

    // The listeners of an event type, or null when nobody ever registered for it.
    Detail::ListenerListBase* FindListeners(std::size_t slot) const {
        return slot < listenerCount_ ? listenerTable_[slot].list : nullptr;
    }

private:
    // Kept apart so that the usual fire (an event given, nothing to store) stays small enough to
    // inline.
    template <typename T>
    [[gnu::noinline]] void FireDefault() {
        Fire(std::make_shared<T>());
    }
    template <typename T>
    [[gnu::noinline]] void Store(const std::shared_ptr<T>& eventObj) {
        Collect(eventObj);
    }

    template <typename T>
    static std::unique_ptr<Detail::ListenerListBase> MakeList() {
        return std::make_unique<Detail::ListenerList<T>>();
    }

    const Detail::ListenerSlot* listenerTable_ = nullptr;
    std::size_t listenerCount_ = 0;
    bool storesAllEvents_ = false;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Dalvo
