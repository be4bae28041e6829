#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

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

    // Listeners of T are called, not those of T's bases; none fires a fresh default T.
    template <typename T>
    void Fire(const std::shared_ptr<T>& eventObj) {
        static_assert(std::is_base_of_v<EventData, T>, "events derive from EventData");
        static_assert(std::is_default_constructible_v<T>, "events are default-constructible");
        if (!eventObj) {
            Fire(std::make_shared<T>());
            return;
        }
        if (eventObj->StoreInCollector || StoresAllEvents()) Collect(eventObj);
        if (auto* list = FindListeners(Detail::EventSlot<T>()))
            static_cast<Detail::ListenerList<T>*>(list)->Invoke(eventObj);
    }

    template <typename T>
    void Fire() {
        Fire(std::make_shared<T>());
    }

protected:
    using MakeListFn = std::unique_ptr<Detail::ListenerListBase> (*)();

    // The listeners of an event type, or null when nobody ever registered for it.
    virtual Detail::ListenerListBase* FindListeners(std::size_t slot) = 0;
    // The listeners of an event type, made with make on first use.
    virtual Detail::ListenerListBase& Listeners(std::size_t slot, MakeListFn make) = 0;
    virtual bool StoresAllEvents() const = 0;
    virtual void Collect(const std::shared_ptr<EventData>& event) = 0;

private:
    template <typename T>
    static std::unique_ptr<Detail::ListenerListBase> MakeList() {
        return std::make_unique<Detail::ListenerList<T>>();
    }
};

}  // namespace Dalvo
