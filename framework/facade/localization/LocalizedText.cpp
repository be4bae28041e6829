#include "framework/facade/localization/LocalizedText.h"

#include <utility>

#include "base/ExceptionTypes.h"

namespace Halvoran::Localization {

LocalizedEntry::LocalizedEntry(std::string key) : localizedStringKey(std::move(key)) {}

LocalizedEntry::LocalizedEntry(std::string text, bool isKey)
    : isValueLocalizedStringKey(isKey) {
    if (isKey)
        localizedStringKey = std::move(text);
    else
        rawString = std::move(text);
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

LocalizedText::LocalizedText(LocalizedEntryPtr entry, std::vector<LocalizedEntryPtr> parameters)
    : localizedEntry(std::move(entry)), localizedTextParams(std::move(parameters)) {
    if (!this->localizedEntry) throw ArgumentNullException("localizedEntry");
}

}  // namespace Halvoran::Localization
