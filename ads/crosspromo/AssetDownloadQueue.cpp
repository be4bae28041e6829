/*
 * Keeps the waiting addresses in two containers that must change together: entries_ finds an
 * address's key, while order_ sorts by priority and then by sequence number, so its first element
 * is the next to leave.
 */
#include "ads/crosspromo/AssetDownloadQueue.h"

namespace Halvoran::CrossPromo {

bool AssetDownloadQueue::Enqueue(const std::string& url, float priority) {
    if (entries_.contains(url)) return false;
    const Key key{priority, nextSequence_++};
    entries_.emplace(url, key);
    order_.emplace(key, url);
    return true;
}

std::optional<float> AssetDownloadQueue::PriorityOf(const std::string& url) const {
    const auto found = entries_.find(url);
    if (found == entries_.end()) return std::nullopt;
    return found->second.first;
}

bool AssetDownloadQueue::UpdatePriority(const std::string& url, float priority) {
    const auto found = entries_.find(url);
    if (found == entries_.end()) return false;
    // Set elements cannot be changed in place, so the entry is removed under its old key before
    // that key changes.
    order_.erase({found->second, url});
    // The sequence stays: among equal priorities the entry keeps the place it was queued at.
    found->second.first = priority;
    order_.emplace(found->second, url);
    return true;
}

std::optional<std::string> AssetDownloadQueue::Dequeue() {
    if (order_.empty()) return std::nullopt;
    auto first = order_.begin();
    // Copied before the erase, which destroys the string it comes from.
    std::string url = first->second;
    order_.erase(first);
    entries_.erase(url);
    return url;
}

void AssetDownloadQueue::Clear() {
    entries_.clear();
    order_.clear();
}

}  // namespace Halvoran::CrossPromo
