#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Halvoran::CrossPromo {

// The waiting file addresses, keyed by a float priority: the smallest comes out first, equal
// priorities in the order they were queued. A changed priority keeps the entry's place among
// equals. An address waits at most once.
class AssetDownloadQueue {
public:
    // False (nothing changes) when the address already waits.
    bool Enqueue(const std::string& url, float priority);
    bool Contains(const std::string& url) const { return entries_.contains(url); }
    std::optional<float> PriorityOf(const std::string& url) const;
    // False when the address does not wait.
    bool UpdatePriority(const std::string& url, float priority);
    // The address with the smallest priority, removed; none when empty.
    std::optional<std::string> Dequeue();
    void Clear();
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

private:
    using Key = std::pair<float, std::uint64_t>;
    std::map<std::string, Key> entries_;
    std::set<std::pair<Key, std::string>> order_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace Halvoran::CrossPromo
