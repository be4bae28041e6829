#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/framework/FirstActiveComponent.h"
#include "game/framework/bus/EventCollector.h"
#include "game/framework/bus/IEventBus.h"
#include "platform/engine/Component.h"

namespace Dalvo {

// The bus with its collector, a component of the object that carries it; destroying the object
// deinitializes the bus. It stores a fired event only when the event asks for it
// (StoreInCollector), unless it is set to store every event: a stored event stays until a
// consumer marks it destroyed and the collector is cleaned, so storing by default would keep
// every event that nobody reads for the life of the bus.
class EventBus : public ::Engine::Component, public IEventBus {
public:
    ~EventBus() override;

    void Initialize() override;
    // Drops every listener and every stored event.
    virtual void Deinitialize();

    EventCollector& GetCollector() const { return *collector_; }
    // The collector as the injection container holds it.
    const std::shared_ptr<EventCollector>& CollectorReference() const { return collector_; }

    // Design-time setting: store every fired event, not only those that ask.
    bool StoreAllEventsInCollector() const { return StoresAllEvents(); }
    void SetStoreAllEventsInCollector(bool value) { SetStoresAllEvents(value); }

    // How many listeners T has now (for diagnostics and tests).
    template <typename T>
    std::size_t ListenerCount() const {
        auto* list = FindListeners(Detail::EventSlot<T>());
        return list ? list->Count() : 0;
    }
    // How many listeners every event type has together: what outlives the matches shows here.
    std::size_t ListenerCount() const;

    HALVORAN_FIELDS(EventBus) {
        fields.Add("storeAllEventsInCollector", &EventBus::StoreAllEventsInCollector,
                   &EventBus::SetStoreAllEventsInCollector);
    }

protected:
    EventBus() = default;

    // The destruction hook.
    void OnDestroy() override;

    Detail::ListenerListBase& Listeners(std::size_t slot, MakeListFn make) override;
    void Collect(const std::shared_ptr<EventData>& event) override;

private:
    // By event slot. A list, once made, lives as long as the bus: a fire may be walking it.
    std::vector<std::unique_ptr<Detail::ListenerListBase>> listeners_;
    // What the interface's fire reads of each list, by the same slots.
    std::vector<Detail::ListenerSlot> table_;
    std::shared_ptr<EventCollector> collector_ = std::make_shared<EventCollector>();
};

// The bus of one kind that the application reaches from anywhere: the first one initialized
// becomes the instance, and stays it until it is deinitialized or destroyed. While none is set,
// Instance takes the first active bus of the kind in the loaded scenes.
template <typename TBus>
class EventBusSingleton : public EventBus {
public:
    ~EventBusSingleton() override {
        if (instance == this) instance = nullptr;
    }

    // None while no bus of this kind is initialized or found in the loaded scenes.
    static IEventBus* Instance() {
        if (instance && instance->IsDestroyed()) instance = nullptr;
        if (!instance) instance = FindFirstActiveComponent<TBus>();
        return instance;
    }

    void Initialize() override {
        EventBus::Initialize();
        if (!instance || instance->IsDestroyed()) instance = this;
    }

    void Deinitialize() override {
        EventBus::Deinitialize();
        if (instance == this) instance = nullptr;
    }

protected:
    EventBusSingleton() = default;

private:
    static inline EventBusSingleton* instance = nullptr;
};

// The application's one bus.
class ProjectEventBus final : public EventBusSingleton<ProjectEventBus> {
public:
    ProjectEventBus() = default;
};

}  // namespace Dalvo
