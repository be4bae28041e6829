/*
 * Turns a main entry and its indexed parameters, each a localization key or raw text, into one
 * displayed string. Each setter changes an entry in place and then goes through MarkDirty, which
 * recomputes at once unless a batch edit holds the semaphore. UpdateValue does the computing: it
 * resolves the parameters, looks up or formats the main text, stores the result and announces it.
 * Reading through Value recomputes only when the stored string is out of date. Without a running
 * localization service, keys stand in for their translations.
 */
#include "framework/facade/localization/LocalizedText.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"

namespace Halvoran::Localization {

namespace {

// The service texts are computed through: only while the game plays and the service runs.
std::shared_ptr<ILocalizationService> RunningService() {
    if (!Application::ApplicationIsPlaying) return nullptr;
    auto service = ::Core::Localization();
    return service && service->IsInitialized() ? service : nullptr;
}

// Copies each entry, so editing the copy leaves the source alone. Holes stay holes, which keeps
// every later entry at the index of its placeholder.
std::vector<LocalizedEntryPtr> CopiedEntries(const std::vector<LocalizedEntryPtr>& entries) {
    std::vector<LocalizedEntryPtr> copies;
    copies.reserve(entries.size());
    for (const auto& entry : entries) copies.push_back(entry ? std::make_shared<LocalizedEntry>(*entry) : nullptr);
    return copies;
}

// Stands in for a null main entry, so callers need no null check. It reads as a key entry with an
// empty key.
const LocalizedEntry& EmptyEntry() {
    static const LocalizedEntry entry;
    return entry;
}

}  // namespace

LocalizedEntry::LocalizedEntry(std::string key) : localizedStringKey(std::move(key)) {}

LocalizedEntry::LocalizedEntry(std::string text, bool isKey)
    : isValueLocalizedStringKey(isKey) {
    if (isKey)
        localizedStringKey = std::move(text);
    else
        rawString = std::move(text);
}

std::string LocalizedEntry::Value() const {
    if (!isValueLocalizedStringKey) return rawString;
    const auto service = RunningService();
    if (!service) return localizedStringKey;
    std::string text;
    service->TryGetString(localizedStringKey, text);
    return text;
}

LocalizedText::LocalizedText() : localizedEntry(std::make_shared<LocalizedEntry>()) {}

LocalizedText::LocalizedText(std::string localizedStringKey) : LocalizedText(std::move(localizedStringKey), true) {}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey)
    : LocalizedText(std::move(value), isValueLocalizedStringKey, {}) {}

LocalizedText::LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntryPtr> parameters)
    : LocalizedText(std::move(localizedStringKey), true, std::move(parameters)) {}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey,
                             std::vector<LocalizedEntryPtr> parameters)
    : LocalizedText(std::make_shared<LocalizedEntry>(std::move(value), isValueLocalizedStringKey),
                    std::move(parameters)) {}

// Takes the given entries over without copying them. A caller that keeps a pointer and edits an
// entry through it must call MarkDirty for the change to show.
LocalizedText::LocalizedText(LocalizedEntryPtr entry, std::vector<LocalizedEntryPtr> parameters)
    : localizedEntry(std::move(entry)), localizedTextParams(std::move(parameters)) {
    if (!this->localizedEntry) throw ArgumentNullException("localizedEntry");
}

// The cached string and the dirty flag come along, so a copy of an up-to-date text needs no
// recomputation. The semaphore is not copied: a batch open on the source does not hold back the
// copy.
LocalizedText::LocalizedText(const LocalizedText& other)
    : localizedEntry(other.localizedEntry ? std::make_shared<LocalizedEntry>(*other.localizedEntry) : nullptr),
      localizedTextParams(CopiedEntries(other.localizedTextParams)),
      isDirty_(other.isDirty_),
      value_(other.value_) {}

// The target keeps its own subscribers and batch state; MarkDirty tells those subscribers about
// the new content.
LocalizedText& LocalizedText::operator=(const LocalizedText& other) {
    if (this == &other) return *this;
    localizedEntry = other.localizedEntry ? std::make_shared<LocalizedEntry>(*other.localizedEntry) : nullptr;
    localizedTextParams = CopiedEntries(other.localizedTextParams);
    MarkDirty();
    return *this;
}

const LocalizedEntry& LocalizedText::MainEntry() const { return localizedEntry ? *localizedEntry : EmptyEntry(); }

// Recomputes even inside a batch edit. That clears the dirty flag, so EndBatchEdit then recomputes
// only if another change followed.
const std::string& LocalizedText::Value() {
    if (isDirty_ || !value_) UpdateValue();
    return *value_;
}

std::vector<std::string> LocalizedText::Parameters() const {
    std::vector<std::string> values;
    values.reserve(localizedTextParams.size());
    for (std::size_t i = 0; i < localizedTextParams.size(); ++i) {
        if (localizedTextParams[i]) {
            values.push_back(localizedTextParams[i]->Value());
            continue;
        }
        // Only stored data can leave a hole here; the text still shows, with that part empty.
        Log::ErrorFormat("Parameter {0} of LocalizedText using localized string key \"{1}\" is missing; it is shown as "
                         "empty text.",
                         static_cast<int>(i), MainEntry().localizedStringKey);
        // Keeps the positions aligned: with a hole at 0, parameter 1 still fills {1}.
        values.emplace_back();
    }
    return values;
}

void LocalizedText::SetLocalizedStringKey(std::string key) {
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    localizedEntry->isValueLocalizedStringKey = true;
    localizedEntry->localizedStringKey = std::move(key);
    MarkDirty();
}

void LocalizedText::SetRawString(std::string text) {
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    localizedEntry->isValueLocalizedStringKey = false;
    localizedEntry->rawString = std::move(text);
    MarkDirty();
}

void LocalizedText::SetLocalizedStringParameter(int index, std::string paramValue) {
    SetParameter(index, std::move(paramValue), true);
    MarkDirty();
}

void LocalizedText::SetRawStringParameter(int index, std::string rawString) {
    SetParameter(index, std::move(rawString), false);
    MarkDirty();
}

void LocalizedText::SetParameter(int index, std::string text, bool isKey) {
    if (index < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0", "index"));
        // When the error policy returns instead of throwing, this keeps a negative index from
        // becoming a huge unsigned one below.
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < localizedTextParams.size()) {
        auto& entry = localizedTextParams[at];
        if (!entry) entry = std::make_shared<LocalizedEntry>();
        entry->isValueLocalizedStringKey = isKey;
        (isKey ? entry->localizedStringKey : entry->rawString) = std::move(text);
        return;
    }
    while (localizedTextParams.size() < at) localizedTextParams.push_back(std::make_shared<LocalizedEntry>());
    // With one parameter stored and index 3, the loop has added empty entries at 1 and 2, so this
    // one lands at 3.
    localizedTextParams.push_back(std::make_shared<LocalizedEntry>(std::move(text), isKey));
}

// The flag is set before the event, so a handler that reads Value gets the new text. The cached
// string follows a language change only after a call to this.
void LocalizedText::MarkDirty() {
    isDirty_ = true;
    becameDirty_.Invoke();
    if (batchEditingSemaphore_.IsUnlocked()) UpdateValue();
}

void LocalizedText::BeginBatchEdit() { batchEditingSemaphore_.Raise(); }

void LocalizedText::EndBatchEdit() {
    batchEditingSemaphore_.Release();
    if (isDirty_ && batchEditingSemaphore_.IsUnlocked()) UpdateValue();
}

void LocalizedText::UpdateValue() {
    const LocalizedEntry& entry = MainEntry();
    const auto service = RunningService();
    if (!service) {
        // Parameters are ignored here: a raw "Hi {0}" is shown with its placeholder.
        value_ = entry.isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString;
    } else {
        const std::vector<std::string> parameters = Parameters();
        if (parameters.empty()) {
            // With no parameters, raw text skips formatting, so its braces stay as written.
            value_ = entry.isValueLocalizedStringKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
        } else {
            try {
                if (entry.isValueLocalizedStringKey) {
                    value_ = service->GetStringFormat(entry.localizedStringKey, parameters);
                } else {
                    const std::vector<Text::FormatArg> args(parameters.begin(), parameters.end());
                    value_ = Text::Format(entry.rawString, args);
                }
            } catch (const FormatException& error) {
                Log::ErrorFormat(
                    "Incorrect parameters count ({0}) in LocalizedText using localized string key \"{1}\". "
                    "FormatException message: {2}",
                    static_cast<int>(parameters.size()), entry.localizedStringKey, error.Message());
                // Falls back to the unformatted text: raw "{0} of {1}" with one parameter is shown
                // exactly so.
                value_ = entry.isValueLocalizedStringKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
            }
        }
    }
    // Cleared before the event: a ValueUpdated handler that reads Value would otherwise start
    // another recomputation, and so on without end.
    isDirty_ = false;
    valueUpdated_.Invoke();
}

}  // namespace Halvoran::Localization
