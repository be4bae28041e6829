#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Halvoran::UI::Lists {

// One entry of a list view: any shared object, or none. Entries compare by identity, as the
// views and the selector frame tell entries apart by the object they are, not by value.
class ListEntry {
public:
    ListEntry() = default;
    ListEntry(std::nullptr_t) {}
    template <typename T>
    ListEntry(std::shared_ptr<T> object)
        : object_(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(std::move(object)))),
          type_(typeid(T)) {
        if (!object_) type_ = typeid(void);
    }

    template <typename T, typename... Args>
    static ListEntry Make(Args&&... args) {
        return ListEntry(std::make_shared<T>(std::forward<Args>(args)...));
    }

    explicit operator bool() const { return object_ != nullptr; }
    // The object when it is a T; none otherwise.
    template <typename T>
    std::shared_ptr<T> As() const {
        if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    const void* Address() const { return object_.get(); }

    friend bool operator==(const ListEntry& a, const ListEntry& b) { return a.object_ == b.object_; }
    friend bool operator==(const ListEntry& a, std::nullptr_t) { return !a.object_; }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
};

using EntryList = std::vector<ListEntry>;

}  // namespace Halvoran::UI::Lists
