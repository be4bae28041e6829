#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

// The components of one kind that are running (enabled and active), in the order they started:
// they join in OnEnable and leave in OnDisable. A destroyed one drops out by itself.
template <typename T>
class RunningList {
public:
    void Add(T* item) { items_.push_back(Ref<T>::From(item)); }
    void Remove(const T* item) {
        std::erase_if(items_, [item](const Ref<T>& running) { return !running || running.Get() == item; });
    }
    std::vector<Ref<T>> All() {
        std::erase_if(items_, [](const Ref<T>& running) { return !running; });
        return items_;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace Engine
