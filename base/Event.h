#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Halvoran {

// Identifies one subscription. Removal goes by token, never by comparing callables, so two
// subscriptions of equal handlers stay distinct.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

// One subscription that ends by itself: when this object is destroyed, reset or assigned over.
// Every event source hands this one type back; one of another kind (the game's bus) makes it from
// its own remove function. It may outlive its source; there is nothing left to end then. Move-only.
class ScopedSubscription {
public:
    using RemoveFunction = std::function<void()>;

    ScopedSubscription() = default;
    // A subscription on a source that lasts as long as the process; remove ends it.
    explicit ScopedSubscription(RemoveFunction remove) : remove_(std::move(remove)) {}
    // A subscription on a source that may go first: remove runs only while source lives, and
    // the source is kept for the length of the call.
    ScopedSubscription(std::weak_ptr<void> source, RemoveFunction remove)
        : source_(std::move(source)), remove_(std::move(remove)), watchesSource_(true) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : source_(std::move(other.source_)),
          remove_(std::exchange(other.remove_, nullptr)),
          watchesSource_(std::exchange(other.watchesSource_, false)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            remove_ = std::exchange(other.remove_, nullptr);
            watchesSource_ = std::exchange(other.watchesSource_, false);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    // Ends the subscription now; the source's own rules apply during an invocation (for Event,
    // those of Event::Remove).
    void Reset() noexcept {
        const RemoveFunction remove = std::exchange(remove_, nullptr);
        const std::weak_ptr<void> source = std::exchange(source_, {});
        const bool watchesSource = std::exchange(watchesSource_, false);
        if (!remove) return;
        if (!watchesSource) {
            remove();
        } else if (const auto alive = source.lock()) {
            remove();
        }
    }

    // Whether this object still holds a subscription (its source may be gone).
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::weak_ptr<void> source_;
    RemoveFunction remove_;
    bool watchesSource_ = false;
};

// Multicast event. Handlers run in the order they were added. An invocation works on a
// snapshot: a handler removed during the call still runs in that pass, one added does not. The
// snapshot is not a copy: handlers stay in one list, a removal during a pass only marks its
// entry, and the list is compacted when the outermost pass ends, so a warm invocation allocates
// nothing. A handler may invoke the same event again, and may destroy the event's owner: the
// passes still running keep the list until they end. Main-thread only, like the code that
// uses it.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : state_(CopyState(other.state_.get())) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = CopyState(other.state_.get());
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    EventToken Add(Handler handler) {
        if (!handler) return {};
        if (!state_) state_ = std::shared_ptr<State>(new State, Disposer{});
        const EventToken token{++state_->lastId};
        state_->Append(Entry{token.id, Subscribed, std::move(handler)});
        return token;
    }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

    // The same as Add, with a subscription that ends by itself. An empty handler gives an empty
    // subscription.
    [[nodiscard]] ScopedSubscription Subscribe(Handler handler) {
        const EventToken token = Add(std::move(handler));
        if (!token) return {};
        // Small enough for the function's own storage: a subscription allocates nothing more.
        return ScopedSubscription(state_, [state = state_.get(), token] { state->Remove(token); });
    }

    bool Remove(EventToken token) { return state_ && state_->Remove(token); }

    bool operator-=(EventToken token) { return Remove(token); }

    void Clear() {
        if (state_) state_->Clear();
    }

    bool HasHandlers() const { return state_ && state_->live > 0; }
    std::size_t Count() const { return state_ ? state_->live : 0; }

    void Invoke(Args... args) const {
        State* const state = state_.get();
        if (!state || state->live == 0) return;
        if (!state->overflow.empty()) {
            InvokeBlocks(*state, args...);
            return;
        }
        // Only the state is used from here on: a handler may destroy this event. Everything
        // this pass runs is in the first block, which does not move while a pass runs.
        const Pass pass(*state);
        for (std::size_t i = 0; i < pass.size; ++i) {
            Entry& entry = state->entries[i];
            if (entry.removedAt > pass.epoch) entry.handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    // The removal epoch of an entry still subscribed: later than every pass.
    static constexpr std::uint64_t Subscribed = std::numeric_limits<std::uint64_t>::max();

    struct Entry {
        std::uint64_t id;
        // The epoch of the removal, Subscribed until then. A pass runs the entries removed
        // after it began.
        std::uint64_t removedAt;
        Handler handler;
    };

    struct State {
        // Handlers in registration order. Outside invocations they all sit in entries. While a
        // pass runs no entry may move (a running handler lives in one), so a handler added to a
        // full block starts a new block in overflow; the next Add outside a pass merges them.
        std::vector<Entry> entries;
        std::vector<std::vector<Entry>> overflow;
        std::size_t total = 0;  // entries in every block, removed ones included
        std::size_t live = 0;
        std::uint64_t lastId = 0;
        std::uint64_t epoch = 0;
        // Passes running, plus one while settling: nothing is compacted or freed meanwhile.
        int depth = 0;
        bool hasRemoved = false;
        // The event is gone while a pass still runs: the outermost pass frees the state.
        bool orphaned = false;

        std::size_t BlockCount() const { return 1 + overflow.size(); }
        std::vector<Entry>& Block(std::size_t index) { return index == 0 ? entries : overflow[index - 1]; }
        const std::vector<Entry>& Block(std::size_t index) const { return index == 0 ? entries : overflow[index - 1]; }

        void Append(Entry entry) {
            if (depth == 0) {
                MergeOverflow();
                entries.push_back(std::move(entry));
            } else {
                std::vector<Entry>& last = overflow.empty() ? entries : overflow.back();
                if (last.size() < last.capacity()) {
                    last.push_back(std::move(entry));
                } else {
                    std::vector<Entry> block;
                    block.reserve(std::max<std::size_t>(4, total));
                    block.push_back(std::move(entry));
                    overflow.push_back(std::move(block));
                }
            }
            ++total;
            ++live;
        }

        void MergeOverflow() {
            if (overflow.empty()) return;
            entries.reserve(total + 1);
            for (auto& block : overflow) {
                for (auto& entry : block) entries.push_back(std::move(entry));
            }
            overflow.clear();
        }

        Entry* Find(std::uint64_t id) {
            for (std::size_t b = 0; b < BlockCount(); ++b) {
                auto& block = Block(b);
                // Ids grow in registration order, which every block keeps.
                const auto found = std::lower_bound(block.begin(), block.end(), id,
                                                    [](const Entry& e, std::uint64_t key) { return e.id < key; });
                if (found != block.end() && found->id == id) return &*found;
            }
            return nullptr;
        }

        bool Remove(EventToken token) {
            if (!token) return false;
            Entry* entry = Find(token.id);
            if (!entry || entry->removedAt != Subscribed) return false;
            entry->removedAt = ++epoch;
            --live;
            hasRemoved = true;
            if (depth == 0) Settle(this);
            return true;
        }

        void Clear() {
            if (live == 0) return;
            const std::uint64_t removal = ++epoch;
            for (std::size_t b = 0; b < BlockCount(); ++b) {
                for (auto& entry : Block(b)) {
                    if (entry.removedAt == Subscribed) entry.removedAt = removal;
                }
            }
            live = 0;
            hasRemoved = true;
            if (depth == 0) Settle(this);
        }

        // Lets go of removed handlers and compacts the blocks; frees an orphaned state. Runs
        // when no pass is left; out of line, so that a pass stays small.
        [[gnu::noinline]] static void Settle(State* state) noexcept {
            ++state->depth;
            // The removed handlers go first, with every entry still in place: destroying a
            // handler's captures may reach back into this event (add, remove, invoke, even
            // destroy it), and the loop looks again until a round lets nothing go.
            for (bool released = true; released;) {
                released = false;
                for (std::size_t b = 0; b < state->BlockCount(); ++b) {
                    for (std::size_t i = 0; i < state->Block(b).size(); ++i) {
                        Entry& entry = state->Block(b)[i];
                        if (entry.removedAt == Subscribed || !entry.handler) continue;
                        Handler doomed = std::exchange(entry.handler, nullptr);
                        doomed = nullptr;
                        released = true;
                    }
                }
            }
            // Only empty handlers are destroyed from here on.
            state->total = 0;
            for (std::size_t b = 0; b < state->BlockCount(); ++b) {
                auto& block = state->Block(b);
                std::erase_if(block, [](const Entry& entry) { return entry.removedAt != Subscribed; });
                state->total += block.size();
            }
            std::erase_if(state->overflow, [](const std::vector<Entry>& block) { return block.empty(); });
            state->hasRemoved = false;
            if (--state->depth == 0 && state->orphaned) delete state;
        }
    };

    // One invocation's view: the entries present at its start and the removals made before it.
    struct Pass {
        explicit Pass(State& s) : state(s), size(s.total), epoch(s.epoch) { ++s.depth; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass() {
            if (--state.depth == 0 && (state.hasRemoved || state.orphaned)) State::Settle(&state);
        }
        State& state;
        const std::size_t size;
        const std::uint64_t epoch;
    };

    // A pass over several blocks, after handlers were added during an earlier pass; out of line,
    // so that the common pass stays small.
    [[gnu::noinline]] static void InvokeBlocks(State& state, Args&... args) {
        const Pass pass(state);
        std::size_t remaining = pass.size;
        for (std::size_t block = 0; remaining > 0; ++block) {
            const std::size_t count = std::min(remaining, state.Block(block).size());
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = state.Block(block)[i];
                if (entry.removedAt > pass.epoch) entry.handler(args...);
            }
            remaining -= count;
        }
    }

    // Frees the state with its event, unless a pass still runs on it.
    struct Disposer {
        void operator()(State* state) const noexcept {
            if (state->depth > 0)
                state->orphaned = true;
            else
                delete state;
        }
    };

    static std::shared_ptr<State> CopyState(const State* other) {
        if (!other) return nullptr;
        auto copy = std::shared_ptr<State>(new State, Disposer{});
        copy->lastId = other->lastId;
        copy->entries.reserve(other->live);
        for (std::size_t b = 0; b < other->BlockCount(); ++b) {
            for (const auto& entry : other->Block(b)) {
                if (entry.removedAt == Subscribed) copy->entries.push_back(Entry{entry.id, Subscribed, entry.handler});
            }
        }
        copy->total = copy->live = copy->entries.size();
        return copy;
    }

    // Made on first subscription: most events (every configuration leaf has three) never get a
    // handler, so an empty event costs one pointer. Shared only with the weak side of scoped
    // subscriptions, which must not end a handler on a state that is gone.
    std::shared_ptr<State> state_;
};

}  // namespace Halvoran
