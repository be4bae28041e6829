#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/properties/Semaphore.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Localization {

// One piece of a displayed text: a localization key or a raw string. The flag alone decides
// which of the two counts; setting one kind never clears the other field, so a stored entry
// can be switched back without losing what it held.
class LocalizedEntry {
public:
    // A key entry with no key and no raw text.
    LocalizedEntry() = default;
    explicit LocalizedEntry(std::string localizedStringKey);
    // The text is stored as the key when the flag is set, else as the raw string.
    LocalizedEntry(std::string text, bool isValueLocalizedStringKey);
    LocalizedEntry(const LocalizedEntry&) = default;
    LocalizedEntry& operator=(const LocalizedEntry&) = default;
    virtual ~LocalizedEntry() = default;

    // The former names of the flag and the key.
    bool IsLocaleKey() const { return isValueLocalizedStringKey; }
    void SetIsLocaleKey(bool value) { isValueLocalizedStringKey = value; }
    const std::string& LocaleKey() const { return localizedStringKey; }
    void SetLocaleKey(std::string value) { localizedStringKey = std::move(value); }

    // While the localization service runs, a key entry gives its translation (or the key, or the
    // diagnostic text, when there is none); otherwise the key itself. A raw entry gives its text.
    std::string Value() const;

    bool isValueLocalizedStringKey = true;
    std::string localizedStringKey;
    std::string rawString;

    HALVORAN_FIELDS(LocalizedEntry) {
        HALVORAN_FIELD(isValueLocalizedStringKey);
        HALVORAN_FIELD(localizedStringKey);
        HALVORAN_FIELD(rawString);
    }
};

using LocalizedEntryPtr = std::shared_ptr<LocalizedEntry>;

// A displayed text: a main entry plus indexed parameters (parameter i fills placeholder {i}),
// each a key or a raw string. It computes its string through the localization service and keeps
// it; every change marks it dirty and, outside a batch edit, recomputes it at once, so any number
// of changes inside one batch cost one recomputation and one ValueUpdated. The text owns its
// entries: a copy gets copies of them, and none of the original's subscribers. Main thread only.
class LocalizedText {
public:
    // A fresh key entry with no key, no parameters.
    LocalizedText();
    explicit LocalizedText(std::string localizedStringKey);
    LocalizedText(std::string value, bool isValueLocalizedStringKey);
    LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntryPtr> parameters);
    LocalizedText(std::string value, bool isValueLocalizedStringKey, std::vector<LocalizedEntryPtr> parameters);
    // A missing entry is an ArgumentNullException ("localizedEntry").
    explicit LocalizedText(LocalizedEntryPtr localizedEntry, std::vector<LocalizedEntryPtr> parameters = {});
    LocalizedText(const LocalizedText& other);
    LocalizedText& operator=(const LocalizedText& other);
    virtual ~LocalizedText() = default;

    // Recomputes first when dirty.
    const std::string& Value();
    // The string of the last computation, without computing; none before the first.
    const std::optional<std::string>& ToString() const { return value_; }
    // The value of every parameter, in order. A parameter missing from stored data shows as
    // empty text, with an error.
    std::vector<std::string> Parameters() const;
    bool IsDirty() const { return isDirty_; }

    void SetLocalizedStringKey(std::string localizedStringKey);
    void SetLocaleKey(std::string localizedStringKey) { SetLocalizedStringKey(std::move(localizedStringKey)); }
    void SetRawString(std::string text);
    // A negative index goes to the error policy and stores nothing; an index past the end pads
    // the list with empty key entries.
    void SetLocalizedStringParameter(int index, std::string paramValue);
    void SetLocaleKeyParameter(int index, std::string paramValue) { SetLocalizedStringParameter(index, std::move(paramValue)); }
    void SetRawStringParameter(int index, std::string rawString);

    void MarkDirty();
    void BeginBatchEdit();
    // Releasing with no batch open is the semaphore's own error.
    void EndBatchEdit();

    Event<>& BecameDirty() { return becameDirty_; }
    Event<>& ValueUpdated() { return valueUpdated_; }

    LocalizedEntryPtr localizedEntry;
    std::vector<LocalizedEntryPtr> localizedTextParams;

    HALVORAN_FIELDS(LocalizedText) {
        HALVORAN_FIELD(localizedEntry);
        HALVORAN_FIELD(localizedTextParams);
    }

private:
    void SetParameter(int index, std::string text, bool isKey);
    void UpdateValue();
    const LocalizedEntry& MainEntry() const;

    bool isDirty_ = true;
    Semaphore batchEditingSemaphore_;
    std::optional<std::string> value_;
    Event<> becameDirty_;
    Event<> valueUpdated_;
};

using LocalizedTextPtr = std::shared_ptr<LocalizedText>;

}  // namespace Halvoran::Localization
