#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "ads/impressions/ImpressionRecord.h"

namespace Tarvosk::Quillora {

// The upload queue of impression records, oldest first, kept in the device's preference store
// under "MP_IMP_LIST" as one JSON array (the key is deleted while the queue is empty). Each
// record keeps its JSON text, so writing the whole queue after a change joins texts rather
// than writing every record again.
//
// The queue holds at most MaxRecords: an append beyond that drops the oldest record with a
// warning, so a device that cannot reach the server for months does not grow the store (and
// the time each write takes) without bound. Main thread only.
class ImpressionQueue {
public:
    static constexpr std::string_view PreferenceKey = "MP_IMP_LIST";
    static constexpr std::size_t MaxRecords = 2000;

    class Entry {
    public:
        explicit Entry(ImpressionRecord record);
        const ImpressionRecord& Record() const { return record_; }
        const std::string& Json() const { return json_; }
        void Set(const std::string& key, ImpressionValue value);

    private:
        ImpressionRecord record_;
        std::string json_;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    // Reads the stored queue, replacing what is held. A stored text that is no JSON is logged
    // and gives an empty queue; one that is no array gives an empty queue.
    void Load();

    // Appends the record and writes the queue; with flush, the store is saved to disk before
    // this returns.
    void Append(ImpressionRecord record, bool flush);
    // Removes that entry (when it is still queued) and writes the queue without saving it.
    bool Remove(const EntryPtr& entry);
    // Writes the queue to the store (after an entry was changed in place).
    void Write(bool flush) const;

    EntryPtr Front() const { return entries_.empty() ? nullptr : entries_.front(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const std::deque<EntryPtr>& Entries() const { return entries_; }

private:
    void DropOverflow();

    std::deque<EntryPtr> entries_;
};

}  // namespace Tarvosk::Quillora
