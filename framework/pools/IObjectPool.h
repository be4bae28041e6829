#pragma once

#include <cstdint>

namespace Halvoran {

// A store of elements kept for reuse instead of being created anew. Elements are handles
// (shared pointers, engine handles) and compare as the objects they refer to.
template <typename T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    // Elements the pool made that it still counts: stored ones and handed-out ones.
    virtual int Count() const = 0;
    virtual int Active() const = 0;
    virtual int Inactive() const = 0;
    // How many released elements the store keeps at most; 0: no limit.
    virtual std::uint32_t MaximumInactiveElements() const = 0;
    virtual void SetMaximumInactiveElements(std::uint32_t maximum) = 0;

    virtual T Get() = 0;
    virtual void Release(T element) = 0;
    virtual void Clear() = 0;
    virtual void Populate(std::uint32_t size) = 0;
};

}  // namespace Halvoran
