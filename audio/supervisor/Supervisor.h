#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

// Watches objects once per frame and runs a callback once a condition about an object has
// become true; the audio system uses it to notice that a sound has ended. One scene component,
// made on first use, that survives scene loads until Deinitialize. Main thread only.
class Supervisor : public ::Engine::Behaviour {
public:
    class IObservationRequest {
    public:
        virtual ~IObservationRequest() = default;
        virtual bool IsCompleted() = 0;
        virtual void ValidateConditionFulfilled() = 0;
    };

    template <typename T>
    class ObservationRequest : public IObservationRequest {
    public:
        ObservationRequest(T observed, std::function<bool(const T&)> validate, std::function<void()> fulfilled)
            : objectToObserve(std::move(observed)),
              validateConditionFulfilled(std::move(fulfilled)),
              validateFunction(std::move(validate)) {}

        // Without a test the request completes at its first check.
        bool IsCompleted() override { return !validateFunction || validateFunction(objectToObserve); }
        void ValidateConditionFulfilled() override {
            if (validateConditionFulfilled) validateConditionFulfilled();
        }

        T objectToObserve;
        std::function<void()> validateConditionFulfilled;
        std::function<bool(const T&)> validateFunction;
    };

    // The single supervisor; made on a new object "Supervisor" that survives scene loads when
    // there is none.
    static ::Engine::Ref<Supervisor> Instance();

    template <typename T>
    static void Observe(T objectToObserve, std::function<bool(const T&)> validateFunction,
                        std::function<void()> validateConditionFulfilled) {
        Instance()->observedObjects_.push_back(std::make_shared<ObservationRequest<T>>(
            std::move(objectToObserve), std::move(validateFunction), std::move(validateConditionFulfilled)));
    }

    // Drops every pending request; their callbacks never run.
    static void StopWatchingAll();
    // Drops the pending requests and destroys the supervisor's object; the next use makes a new one.
    static void Deinitialize();

    // The requests being watched, in the order they were made.
    std::size_t ObservedCount() const { return observedObjects_.size(); }

    void Update() override;

private:
    std::vector<std::shared_ptr<IObservationRequest>> observedObjects_;
    std::vector<std::shared_ptr<IObservationRequest>> removeList_;
};

}  // namespace Halvoran::Audio
