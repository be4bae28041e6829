#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dalvo {

// Who listens: the object and the handler's name, given by the listener itself. Two
// registrations with the same key are the same listener, which is what lets one unregister.
struct ListenerKey {
    const void* target = nullptr;
    std::string method;

    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

namespace Detail {

// A small dense index per event type, so that a fire finds its listeners without hashing.
std::size_t NextEventSlot();

// Inlined into every fire: past the first call it is one load and a branch.
template <typename T>
[[gnu::always_inline]] inline std::size_t EventSlot() {
    static const std::size_t slot = NextEventSlot();
    return slot;
}

// The error of a fire whose listener list was changed by one of its listeners; kept out of the
// fire's own code.
[[noreturn]] void ThrowCollectionModified();

class ListenerListBase;

// What a fire reads of one event type's listeners, in the bus's table by event slot: where the
// list's current storage begins and ends, and the list itself. The list keeps it up to date, so
// that a fire reaches the first listener in as few steps as a plain loop.
struct ListenerSlot {
    const void* first = nullptr;
    const void* last = nullptr;
    ListenerListBase* list = nullptr;
};

class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    virtual void Clear() = 0;
    virtual std::size_t Count() const = 0;

    // The table entry this list keeps up to date; the bus binds it again when its table moves.
    void BindSlot(ListenerSlot* slot) {
        slot_ = slot;
        slot_->list = this;
        Publish();
    }

protected:
    virtual void Publish() = 0;

    ListenerSlot* slot_ = nullptr;
};

// The listeners of one event type, in registration order. A change made while the list is
// being fired is an error of the fire (it stops before the next listener); the change itself
// stands, and the storage the running fire walks stays alive until the outermost fire ends.
template <typename T>
class ListenerList final : public ListenerListBase {
public:
    using Callback = std::function<void(const std::shared_ptr<T>&)>;

    void Add(ListenerKey key, Callback callback) {
        if (IndexOf(key) != npos) return;
        Change([&](std::vector<Entry>& entries) { entries.push_back(Entry{std::move(key), std::move(callback)}); });
    }

    void Remove(const ListenerKey& key) {
        const auto index = IndexOf(key);
        if (index == npos) return;
        Change([index](std::vector<Entry>& entries) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        });
    }

    void Clear() override {
        Change([](std::vector<Entry>& entries) { entries.clear(); });
    }

    std::size_t Count() const override { return entries_.size(); }

    // first and last are the slot's view of the current storage, read before any listener runs
    // (a listener may make the bus's table move).
    void Invoke(const std::shared_ptr<T>& event, const void* first, const void* last) {
        FiringScope scope(*this);
        const auto version = version_;
        const Entry* at = static_cast<const Entry*>(first);
        const Entry* const end = static_cast<const Entry*>(last);
        for (; at != end; ++at) {
            at->callback(event);
            if (version_ != version) [[unlikely]]
                ThrowCollectionModified();
        }
    }

private:
    struct Entry {
        ListenerKey key;
        Callback callback;
    };

    struct FiringScope {
        explicit FiringScope(ListenerList& list) : list_(list) { ++list_.firing_; }
        ~FiringScope() {
            if (--list_.firing_ == 0 && !list_.retired_.empty()) list_.retired_.clear();
        }
        FiringScope(const FiringScope&) = delete;
        FiringScope& operator=(const FiringScope&) = delete;
        ListenerList& list_;
    };

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t IndexOf(const ListenerKey& key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == key) return i;
        }
        return npos;
    }

    template <typename Edit>
    void Change(Edit edit) {
        if (firing_ > 0) {
            // A fire walks the current storage: keep it, and edit a copy.
            retired_.push_back(std::move(entries_));
            entries_ = retired_.back();
        }
        edit(entries_);
        ++version_;
        Publish();
    }

    void Publish() override {
        if (!slot_) return;
        slot_->first = entries_.data();
        slot_->last = entries_.data() + entries_.size();
    }

    std::vector<Entry> entries_;
    std::vector<std::vector<Entry>> retired_;
    unsigned firing_ = 0;
    unsigned version_ = 0;
};

}  // namespace Detail
}  // namespace Dalvo
