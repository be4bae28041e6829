#pragma once

#include <memory>
#include <string>
#include <vector>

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
// each a key or a raw string. The text owns the entries it is given.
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
    LocalizedText(const LocalizedText&) = default;
    LocalizedText& operator=(const LocalizedText&) = default;
    virtual ~LocalizedText() = default;

    LocalizedEntryPtr localizedEntry;
    std::vector<LocalizedEntryPtr> localizedTextParams;

    HALVORAN_FIELDS(LocalizedText) {
        HALVORAN_FIELD(localizedEntry);
        HALVORAN_FIELD(localizedTextParams);
    }
};

using LocalizedTextPtr = std::shared_ptr<LocalizedText>;

}  // namespace Halvoran::Localization
