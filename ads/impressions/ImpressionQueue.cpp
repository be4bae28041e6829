/*
 * Holds the upload queue in memory as shared entries and mirrors it to the preference store as one
 * JSON array. Load rebuilds the entries from the stored text, while Append and Remove change them
 * and then call Write, which joins the JSON text cached in each entry. An entry changed through
 * Set reaches the store with the next Write.
 */
#include "ads/impressions/ImpressionQueue.h"

#include <exception>
#include <utility>
#include <vector>

#include "base/text/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace Tarvosk::Quillora {

ImpressionQueue::Entry::Entry(ImpressionRecord record)
    : record_(std::move(record)), json_(ImpressionRecordToJson(record_)) {}

void ImpressionQueue::Entry::Set(const std::string& key, ImpressionValue value) {
    record_.Set(key, std::move(value));
    json_ = ImpressionRecordToJson(record_);
}

// Clearing comes first, so a missing key or unreadable text leaves an empty queue. Nothing is
// written here: the stored text stays as it was until the next Write.
void ImpressionQueue::Load() {
    entries_.clear();
    if (!Engine::PlayerPrefs::HasKey(PreferenceKey)) return;
    const std::string stored = Engine::PlayerPrefs::GetString(PreferenceKey);
    std::vector<ImpressionRecord> records;
    std::size_t skipped = 0;
    try {
        records = ImpressionRecordsFromJson(stored, skipped);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            std::string("AdImpressionTracker :: DeserializeImpressions :: Can't Deserialize impression list :: ") +
            error.what());
        return;
    }
    if (skipped > 0)
        Engine::Debug::LogWarning(Halvoran::Text::FormatWith(
            "AdImpressionTracker :: DeserializeImpressions :: {0} stored entries are no impression records, skipped",
            skipped));
    for (auto& record : records) entries_.push_back(std::make_shared<Entry>(std::move(record)));
    DropOverflow();
}

void ImpressionQueue::Append(ImpressionRecord record, bool flush) {
    entries_.push_back(std::make_shared<Entry>(std::move(record)));
    DropOverflow();
    Write(flush);
}

// Entries are matched by pointer, not by content, so two records with equal values stay distinct.
bool ImpressionQueue::Remove(const EntryPtr& entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (*it != entry) continue;
        entries_.erase(it);
        Write(false);
        return true;
    }
    return false;
}

void ImpressionQueue::Write(bool flush) const {
    if (entries_.empty()) {
        Engine::PlayerPrefs::DeleteKey(PreferenceKey);
    } else {
        // Two brackets plus one comma per entry, one more than needed: three entries of 10
        // characters reserve 35 and use 34.
        std::size_t length = 2 + entries_.size();
        for (const auto& entry : entries_) length += entry->Json().size();
        std::string json;
        json.reserve(length);
        json += '[';
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            if (index > 0) json += ',';
            json += entries_[index]->Json();
        }
        json += ']';
        Engine::PlayerPrefs::SetString(PreferenceKey, json);
    }
    if (flush) Engine::PlayerPrefs::Save();
}

// With 2003 entries the first 3 go, which are the oldest because Append adds at the back.
void ImpressionQueue::DropOverflow() {
    if (entries_.size() <= MaxRecords) return;
    const std::size_t dropped = entries_.size() - MaxRecords;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(dropped));
    Engine::Debug::LogWarning(Halvoran::Text::FormatWith(
        "AdImpressionTracker :: Queue :: {0} oldest impression records dropped, the queue keeps {1}", dropped,
        MaxRecords));
}

}  // namespace Tarvosk::Quillora
