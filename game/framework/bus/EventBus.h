#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/framework/bus/EventCollector.h"
#include "game/framework/bus/IEventBus.h"

namespace Dalvo {

// The bus with its collector. It stores a fired event only when the event asks for it
// (StoreInCollector), unless it was set to store every event: a stored event stays until a
// consumer marks it destroyed and the collector is cleaned, so storing by default would keep
// every event that nobody reads for the life of the bus.
class EventBus : public IEventBus {
public:
    ~EventBus() override;

    void Initialize() override;
    // Drops every listener and every stored event.
    virtual void Deinitialize();

    EventCollector& GetCollector() const { return *collector_; }
    // The collector as the injection container holds it.
    const std::shared_ptr<EventCollector>& CollectorReference() const { return collector_; }

    bool StoreAllEventsInCollector() const { return storeAllEventsInCollector_; }
    void SetStoreAllEventsInCollector(bool value) { storeAllEventsInCollector_ = value; }

    // How many listeners T has now (for diagnostics and tests).
    template <typename T>
    std::size_t ListenerCount() {
        auto* list = FindListeners(Detail::EventSlot<T>());
        return list ? list->Count() : 0;
    }

protected:
    EventBus() = default;

    Detail::ListenerListBase* FindListeners(std::size_t slot) override;
    Detail::ListenerListBase& Listeners(std::size_t slot, MakeListFn make) override;
    bool StoresAllEvents() const override { return storeAllEventsInCollector_; }
    void Collect(const std::shared_ptr<EventData>& event) override;

private:
    // By event slot. A list, once made, lives as long as the bus: a fire may be walking it.
    std::vector<std::unique_ptr<Detail::ListenerListBase>> listeners_;
    bool storeAllEventsInCollector_ = false;
    std::shared_ptr<EventCollector> collector_ = std::make_shared<EventCollector>();
};

// The bus of one kind that the application reaches from anywhere: the first one initialized
// becomes the instance, and stays it until it is deinitialized.
template <typename TBus>
class EventBusSingleton : public EventBus {
public:
    ~EventBusSingleton() override {
        if (instance == this) instance = nullptr;
    }

    // None while no bus of this kind is initialized.
    static IEventBus* Instance() { return instance; }

    void Initialize() override {
        EventBus::Initialize();
        if (!instance) instance = this;
    }

    void Deinitialize() override {
        EventBus::Deinitialize();
        if (instance == this) instance = nullptr;
    }

protected:
    EventBusSingleton() = default;

private:
    static inline IEventBus* instance = nullptr;
};

// The application's one bus.
class ProjectEventBus final : public EventBusSingleton<ProjectEventBus> {
public:
    ProjectEventBus() = default;
};

}  // namespace Dalvo
