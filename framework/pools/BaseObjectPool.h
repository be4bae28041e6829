#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/pools/IObjectPool.h"

namespace Halvoran {

namespace Detail {

// The empty value of an element type: a null pointer, a handle whose engine object is gone.
template <typename T>
bool IsEmptyElement(const T& element) {
    if constexpr (requires { element == nullptr; })
        return element == nullptr;
    else if constexpr (requires { static_cast<bool>(element); })
        return !static_cast<bool>(element);
    else
        return false;
}

}  // namespace Detail

// The pool's bookkeeping; a pool supplies CreateElement and DestroyElement. Get takes the most
// recently stored element (last in, first out) or makes one; Release stores an element that
// was handed out by this pool, or destroys it when the store is full or the element is gone.
//
// Count follows the elements the pool is responsible for: it grows with each element made and
// shrinks with each one discarded (a gone element found in the store, an element destroyed on
// release), so Active = Count - Inactive is always the number of counted elements in use.
// Clear forgets the stored ones and leaves Count at 0: elements that are out at that moment
// are no longer counted, but they are still taken back, and counted again when stored.
template <typename T>
class BaseObjectPool : public IObjectPool<T> {
public:
    int Count() const override { return count_; }
    int Active() const override { return Count() - Inactive(); }
    int Inactive() const override { return static_cast<int>(stack_.size()); }
    std::uint32_t MaximumInactiveElements() const override { return maximumInactiveElements_; }
    void SetMaximumInactiveElements(std::uint32_t maximum) override { maximumInactiveElements_ = maximum; }

    T Get() override {
        T element{};
        while (true) {
            if (stack_.empty()) {
                element = CreateElement();
                ++count_;
                break;
            }
            element = std::move(stack_.back());
            stack_.pop_back();
            if (!Detail::IsEmptyElement(element)) break;
            --count_;
        }
        objectsInUse_.push_back({element, true});
        OnObjectTaken(element);
        return element;
    }

    // An element that is not out (released twice, or never taken from this pool) is ignored.
    void Release(T element) override {
        auto it = std::find_if(objectsInUse_.begin(), objectsInUse_.end(),
                               [&](const InUse& inUse) { return inUse.element == element; });
        if (it == objectsInUse_.end()) return;
        const bool counted = it->counted;
        objectsInUse_.erase(it);
        const bool storeFull = maximumInactiveElements_ != 0 && stack_.size() >= maximumInactiveElements_;
        if (storeFull || Detail::IsEmptyElement(element)) {
            OnObjectReturned(element);
            DestroyElement(element);
            if (counted) --count_;
            return;
        }
        stack_.push_back(element);
        if (!counted) ++count_;
        OnObjectReturned(element);
    }

    void Clear() override {
        while (!stack_.empty()) {
            T element = std::move(stack_.back());
            stack_.pop_back();
            DestroyElement(element);
        }
        for (auto& inUse : objectsInUse_) inUse.counted = false;
        count_ = 0;
    }

    // Makes elements until the store holds size of them (without OnObjectReturned).
    void Populate(std::uint32_t size) override {
        while (stack_.size() < size) {
            stack_.push_back(CreateElement());
            ++count_;
        }
    }

protected:
    BaseObjectPool() = default;

    virtual T CreateElement() = 0;
    virtual void DestroyElement(T element) = 0;
    virtual void OnObjectTaken(const T& element) { (void)element; }
    virtual void OnObjectReturned(const T& element) { (void)element; }

private:
    struct InUse {
        T element;
        bool counted;  // false for elements that were out when the pool was cleared
    };

    std::vector<T> stack_;
    std::vector<InUse> objectsInUse_;
    int count_ = 0;
    std::uint32_t maximumInactiveElements_ = 0;
};

}  // namespace Halvoran
