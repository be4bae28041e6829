#include "platform/engine/MainThreadQueue.h"

#include <thread>

namespace Engine {

namespace {

// States of a pending callback that has a key.
constexpr int kPending = 0;
constexpr int kWithdrawn = 1;
constexpr int kTaken = 2;

// The pending callbacks are a chain of nodes pushed at the head with a compare-and-exchange and
// taken whole by a run in one exchange, so no producer ever waits for a lock or for the main
// thread. Nodes are never popped one by one, which keeps the chain free of the ABA problem.
struct Node {
    MainThreadQueue::Callback callback;
    std::shared_ptr<std::atomic<int>> state;  // only for callbacks added with a key
    Node* next = nullptr;
};

std::atomic<Node*> pendingHead{nullptr};
std::atomic<bool> hasRun{false};
std::atomic<std::thread::id> mainThreadId{};

void Push(Node* node) {
    node->next = pendingHead.load(std::memory_order_relaxed);
    while (!pendingHead.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

// Takes the whole chain and turns it round, so that it runs in the order the callbacks were added.
Node* TakeAll() {
    Node* head = pendingHead.exchange(nullptr, std::memory_order_acquire);
    Node* ordered = nullptr;
    while (head) {
        Node* next = head->next;
        head->next = ordered;
        ordered = head;
        head = next;
    }
    return ordered;
}

}  // namespace

void MainThreadQueue::SetMainThread() { mainThreadId.store(std::this_thread::get_id()); }

bool MainThreadQueue::IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

void MainThreadQueue::Post(Callback callback) {
    if (callback) Push(new Node{std::move(callback), nullptr});
}

MainThreadQueue::Key MainThreadQueue::PostWithKey(Callback callback) {
    Key key;
    if (!callback) return key;
    key.state_ = std::make_shared<std::atomic<int>>(kPending);
    Push(new Node{std::move(callback), key.state_});
    return key;
}

bool MainThreadQueue::Withdraw(const Key& key) {
    if (!key.state_) return false;
    int expected = kPending;
    return key.state_->compare_exchange_strong(expected, kWithdrawn);
}

void MainThreadQueue::RunPending(const ErrorHandler& laterErrors) {
    hasRun.store(true);
    std::exception_ptr firstError;
    for (Node* next = TakeAll(); next;) {
        std::unique_ptr<Node> node(next);
        next = node->next;
        if (node->state) {
            int expected = kPending;
            if (!node->state->compare_exchange_strong(expected, kTaken)) continue;
        }
        try {
            node->callback();
        } catch (...) {
            // One failing callback must not drop the work that others queued behind it.
            if (!firstError) firstError = std::current_exception();
            else if (laterErrors) laterErrors(std::current_exception());
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

bool MainThreadQueue::HasRun() { return hasRun.load(); }

}  // namespace Engine
