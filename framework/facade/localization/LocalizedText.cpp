#include "framework/facade/localization/LocalizedText.h"

#include <utility>

#include "base/ExceptionTypes.h"

namespace Halvoran::Localization {

LocalizedEntry::LocalizedEntry(std::string localizedStringKey) : localizedStringKey(std::move(localizedStringKey)) {}

LocalizedEntry::LocalizedEntry(std::string text, bool isValueLocalizedStringKey)
    : isValueLocalizedStringKey(isValueLocalizedStringKey) {
    if (isValueLocalizedStringKey)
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

LocalizedText::LocalizedText(LocalizedEntryPtr localizedEntry, std::vector<LocalizedEntryPtr> parameters)
    : localizedEntry(std::move(localizedEntry)), localizedTextParams(std::move(parameters)) {
    if (!this->localizedEntry) throw ArgumentNullException("localizedEntry");
}

}  // namespace Halvoran::Localization
